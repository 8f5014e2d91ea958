#include "flow/okw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeOkw() {
  // Wide enough for a title bar to show its caption beside the window manager's buttons; the
  // buttons stand in the middle.
  auto f = dialog("okw", "確認", {0, 0, 2100, 1545}, colors::teal, okw::Command1);
  f->cancelButton = okw::Command2;
  f->add(button(okw::Command1, "ＯＫ", {615, 120, 735, 375}));
  f->add(button(okw::Command2, "ｷｬﾝｾﾙ", {615, 600, 735, 375}));
  return f;
}

}  // namespace nomorika
