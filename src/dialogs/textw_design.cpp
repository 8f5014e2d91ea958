#include "dialogs/textw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeTextw() {
  // An inside of 3615 x 2925 in its frame.
  auto f = dialog("textw", "メッセージ", {0, 0, 3735, 3330}, colors::blue, textw::push);
  // Escape and the close box page on as PUSH does; a question (PUSH hidden) must be answered.
  f->cancelButton = textw::push;
  f->add(pictureBox(textw::mado, {120, 120, 3375, 2175}, colors::white)).font = {kPGothic, 12};
  f->add(button(textw::hai, "はい", {360, 2400, 735, 375}, false));
  f->add(button(textw::iie, "いいえ", {1320, 2400, 735, 375}, false)).font.points = 9.75;
  f->add(button(textw::push, "PUSH", {2400, 2400, 735, 375}, false)).font.points = 9.75;
  return f;
}

}  // namespace nomorika
