#include "places/itemw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeItemw() {
  auto f = dialog("itemw", "持ち物", {0, 0, 4365, 945}, colors::darkBlue, itemw::Command1);
  f->add(button(itemw::Command1, "OK", {3480, 480, 735, 375}));
  return f;
}

}  // namespace nomorika
