/*
 * Builds the defeat dialog with an empty line and no click handler; HeroDefeated supplies the
 * caption, the portrait and the closing action when it opens the dialog.
 */
#include "battle/deadw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeDeadw() {
  constexpr Pixel kRed = rgb(255, 0, 0);
  auto f = dialog("deadw", "やられたー", {0, 0, 4365, 945}, kRed, deadw::Command1);
  f->noCancelBecause = "the defeat must be seen: Enter or Push closes it";
  f->add(pictureBox(deadw::Picture1, {0, 0, 495, 495}, kRed));
  // Wide enough for an eight-character name and its line.
  Control& line = f->add(label(deadw::Label1, "", {600, 120, 3735, 255}, kRed));
  // White keeps the line readable on the red ground.
  line.foreColor = kWhite;
  line.font = {kPGothic, 9.75};
  f->add(button(deadw::Command1, "Push", {3480, 480, 735, 375}));
  return f;
}

}  // namespace nomorika
