#include "places/itemw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeItemw() {
  using namespace itemw;
  // The list and the picked row are wide enough for the longest names carried, eight
  // full-width characters, so the window is 360 twips wider than its buttons alone need.
  // Enter is OK once an action is chosen (the focus leads there row by row); Escape ｷｬﾝｾﾙ.
  auto f = dialog("itemw", "鞄の中", {0, 0, 3000, 3630}, colors::blue, Command4);
  f->cancelButton = Command5;
  Control list;
  list.name = List1;
  list.kind = ControlKind::List;
  list.place = {1080, 960, 1680, 1830};
  list.backColor = colors::white;
  list.font = {kPGothic, 9.75};
  f->add(list);
  Control& picked = f->add(label(Label1, "", {1080, 240, 1680, 375}, colors::white));
  picked.font.points = 9.75;
  f->add(button(Command1, "", {120, 120, 855, 495}, false));
  f->add(button(Command2, "捨てる", {120, 840, 855, 495}, false));
  f->add(button(Command4, "OK", {120, 1560, 855, 375}, false));
  f->add(button(Command3, "選ぶ", {120, 2160, 855, 375}));
  f->add(button(Command5, "ｷｬﾝｾﾙ", {120, 2760, 855, 375}));
  return f;
}

}  // namespace nomorika
