#include "flow/okw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeOkw() {
  auto f = dialog("okw", "確認", {0, 0, 1110, 1545}, colors::teal, okw::Command1);
  f->cancelButton = okw::Command2;
  f->add(button(okw::Command1, "ＯＫ", {120, 120, 735, 375}));
  f->add(button(okw::Command2, "ｷｬﾝｾﾙ", {120, 600, 735, 375}));
  return f;
}

}  // namespace nomorika
