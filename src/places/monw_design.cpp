#include "places/monw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeMonw() {
  constexpr Pixel kPeach = rgb(255, 224, 192);
  auto f = dialog("monw", "紋章", {0, 0, 1305, 2450}, kPeach, monw::Command1);
  f->cancelButton = monw::Command1;  // Push is both ways out of the crest window
  f->add(pictureBox(monw::mado, {120, 30, 1095, 1455}, kPeach)).font = {kPGothic, 12};
  f->add(button(monw::Command1, "Push", {240, 1560, 735, 375}));
  return f;
}

}  // namespace nomorika
