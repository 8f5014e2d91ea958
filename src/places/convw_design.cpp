#include "places/convw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

std::unique_ptr<Form> MakeConvw() {
  using namespace convw;
  // An inside of 3510 x 4260 in its frame: the list and the chosen row are set in a
  // monospaced font so the prices stand in one column, and are wide enough for a name of
  // eight full-width characters, the price and "G".
  auto f = dialog("convw", "コンビニエンスストアー", {0, 0, 3630, 4665}, colors::blue, "");
  f->noDefaultBecause = "its buttons change with every step of a sale; each step puts the focus on the button Enter should press";
  f->cancelButton = kyan;
  Control words;
  words.name = mado;
  words.kind = ControlKind::Picture;
  words.place = {120, 120, 3255, 855};
  words.backColor = colors::white;
  words.font = {kPGothic, 12};
  words.picture = std::make_shared<Picture>(3255 / kTwipsPerPixel, 855 / kTwipsPerPixel, colors::white);
  f->add(words);
  f->add(button(Command1, "はい", {120, 1080, 735, 375}));
  f->add(button(Command2, "いいえ", {960, 1080, 735, 375}));
  f->add(button(push, "Push", {1920, 1080, 615, 375}, false));
  f->add(button(ok, "買う", {120, 1560, 855, 375}, false));
  Control& chosen = f->add(label(Label1, "", {1080, 1560, 2295, 375}, colors::white));
  chosen.visible = false;
  chosen.font = {kGothic, 9.75};
  f->add(button(erabu, "選ぶ", {120, 2160, 855, 375}, false));
  Control list;
  list.name = List1;
  list.kind = ControlKind::List;
  list.place = {1080, 2040, 2295, 1785};
  list.backColor = colors::white;
  list.font = {kGothic, 9.75};
  list.enabled = false;
  f->add(list);
  f->add(button(kyan, "ｷｬﾝｾﾙ", {120, 3720, 855, 375}));
  return f;
}

}  // namespace nomorika
