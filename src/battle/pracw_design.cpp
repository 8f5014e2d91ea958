#include "battle/pracw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakePracw() {
  auto f = dialog("pracw", "モンスターが現れた！", {0, 0, 4365, 945}, colors::darkBlue, pracw::Command1);
  f->add(button(pracw::Command1, "OK", {3480, 480, 735, 375}));
  return f;
}

}  // namespace nomorika
