#include "dialogs/clickw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeClickw() {
  // Wide enough for a title bar to show its caption beside the window manager's buttons; the
  // button stands in the middle.
  auto f = dialog("clickw", "確認", {0, 0, 2100, 1065}, colors::darkBlue, clickw::Command1);
  f->cancelButton = clickw::Command1;  // its one button is its only way out
  f->add(button(clickw::Command1, "OK", {615, 120, 735, 375}));
  return f;
}

}  // namespace nomorika
