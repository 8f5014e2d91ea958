#include "battle/deadw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeDeadw() {
  auto f = dialog("deadw", "やられたー", {0, 0, 4365, 945}, colors::darkBlue, deadw::Command1);
  f->add(button(deadw::Command1, "OK", {3480, 480, 735, 375}));
  return f;
}

}  // namespace nomorika
