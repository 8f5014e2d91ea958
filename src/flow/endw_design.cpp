#include "flow/endw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeEndw() {
  // An inside of 2070 x 2400 in its frame.
  // Enter is ＯＫ with the chosen option, Escape ｷｬﾝｾﾙ.
  auto f = dialog("endw", "終了", {0, 0, 2190, 2805}, colors::blue, endw::Command1);
  f->cancelButton = endw::Command2;
  f->add(option(endw::Option1, "記録して終了", {120, 120, 1815, 375}, colors::silver)).value = 1;
  f->add(option(endw::Option2, "記録だけする", {120, 720, 1815, 375}, colors::silver));
  f->add(option(endw::Option3, "記録せず終了", {120, 1320, 1815, 375}, colors::silver));
  f->add(button(endw::Command1, "OK", {120, 1920, 855, 375}));
  f->add(button(endw::Command2, "ｷｬﾝｾﾙ", {1080, 1920, 855, 375}));
  return f;
}

}  // namespace nomorika
