/*
 * Builds the main window and four dialogs as data, with no behaviour attached. The small builders
 * fill in what controls of one kind share, and each Make function adds the results to a fresh
 * form, which it returns by value or as an owning pointer. The order of adding matters, since a
 * control added earlier lies behind later ones. Other code finds controls by their name strings,
 * so a name changed here must change there too. Places are in twips, bitmaps in pixels.
 */
#include "flow/designs.h"

namespace nomorika {

Control button(const char* name, const char* caption, Twips place, bool visible) {
  Control c;
  c.name = name;
  c.kind = ControlKind::Button;
  c.caption = caption;
  c.place = place;
  c.visible = visible;
  c.backColor = colors::buttonFace;
  c.font = {kPGothic, 12};
  return c;
}

Control label(const char* name, const char* caption, Twips place, Pixel back) {
  Control c;
  c.name = name;
  c.kind = ControlKind::Label;
  c.caption = caption;
  c.place = place;
  c.backColor = back;
  c.font = {kPGothic, 12};
  return c;
}

// Starts as a label and changes only the kind, so a change to label's font or colours reaches the
// options too.
Control option(const char* name, const char* caption, Twips place, Pixel back) {
  Control c = label(name, caption, place, back);
  c.kind = ControlKind::Option;
  return c;
}

namespace {

// A fixed dialog without a window menu; `place` is its outer size at load.
std::unique_ptr<Form> dialog(const char* name, const char* caption, Twips place, Pixel back,
                             const char* defaultButton) {
  // Left and top hardly matter here, because OpenDialog replaces both when it centres the window.
  // Width and height do, as the centring is computed from them.
  auto f = std::make_unique<Form>();
  f->name = name;
  f->caption = caption;
  f->place = place;
  f->backColor = back;
  f->defaultButton = defaultButton;
  return f;
}

}  // namespace

Form MakeRpgw() {
  Form f;
  f.name = "Rpgw";
  f.caption = "ノモリカ";
  f.place = {0, 0, 9660, 7275};
  f.backColor = colors::darkBlue;
  f.font = {kGothic, 13.5};
  f.windowMenu = true;
  f.minimizeBox = true;
  f.keyPreview = true;
  f.defaultButton = "ok";

  // The status panel and its olive frame lie behind the status labels.
  Control panel;
  panel.name = "StatusPanel";
  panel.kind = ControlKind::Shape;
  panel.place = {120, 5880, 3735, 915};
  panel.backColor = colors::lightYellow;
  f.add(panel);
  // Each bar is 135 thick and lies inside the panel's edges: the right one starts at 120 + 3735 -
  // 135 = 3720 and the bottom one at 5880 + 915 - 135 = 6660.
  const Twips bars[] = {{120, 5880, 3735, 135}, {120, 5880, 135, 915}, {120 + 3735 - 135, 5880, 135, 915},
                        {120, 5880 + 915 - 135, 3735, 135}};
  const char* barNames[] = {"FrameTop", "FrameLeft", "FrameRight", "FrameBottom"};
  for (int i = 0; i < 4; ++i) {
    Control bar = panel;
    bar.name = barNames[i];
    bar.place = bars[i];
    bar.backColor = colors::olive;
    f.add(bar);
  }

  f.add(label("Label3", "問題のレベル", {3960, 120, 1455, 255}, colors::cyan));
  f.add(option("Option1", "上級", {3240, 480, 855, 375}, colors::silver));
  // `add` returns the control held by the form, so setting its value here preselects the middle
  // level.
  f.add(option("Option2", "中級", {4320, 480, 855, 375}, colors::silver)).value = 1;
  f.add(option("Option3", "初級", {5400, 480, 855, 375}, colors::silver));
  f.add(label("Label6", "問題の出題数", {4080, 1080, 1455, 255}, colors::cyan));
  f.add(label("Label8", "少ない", {2520, 1440, 735, 255}, colors::cyan));
  Control scroll;
  scroll.name = "HScroll1";
  scroll.kind = ControlKind::HScroll;
  scroll.place = {3360, 1440, 2775, 270};
  // EncounterSteps in adventure.cpp turns this value into steps between problems, 5 + 2 * (10 -
  // value): 1 gives 23, the initial 5 gives 15 and 9 gives 7.
  scroll.minimum = 1;
  scroll.maximum = 9;
  scroll.value = 5;
  f.add(scroll);
  f.add(label("Label10", "多い", {6240, 1440, 615, 255}, colors::cyan));
  f.add(label("Label13", "冒険の書", {2880, 2040, 1095, 255}, colors::cyan));
  Control list;
  list.name = "List1";
  list.kind = ControlKind::List;
  list.place = {2880, 2520, 1095, 1950};
  list.backColor = rgb(255, 255, 255);
  list.font = {kPGothic, 12};
  f.add(list);
  f.add(label("Label12", "主人公名", {4200, 2040, 1095, 255}, colors::cyan));
  Control name;
  name.name = "Text1";
  name.kind = ControlKind::Text;
  name.place = {4200, 2400, 1095, 405};
  name.maxLength = 8;
  name.backColor = rgb(255, 255, 255);
  name.font = {kPGothic, 12};
  f.add(name);
  f.add(button("ok", "OK", {5520, 2400, 735, 375}, false));
  f.add(button("Command7", "Help", {8640, 5880, 855, 375}));

  const char* statusNames[] = {"Label1", "Label2", "Label4"};
  const int statusTops[] = {5910, 6210, 6510};
  for (int i = 0; i < 3; ++i) {
    Control s = label(statusNames[i], "", {120, statusTops[i], 3705, 285}, colors::lightYellow);
    s.font = {kGothic, 12};
    f.add(s);
  }

  // The order is left, right, up, down, as the places show; MapKeyDown's arrow table and the tiles
  // cut in ShowDirectionPictures follow the same index.
  const char* arrowNames[] = {"button1", "button2", "button3", "button4"};
  const Twips arrowPlaces[] = {{4020, 6120, 495, 495}, {5100, 6120, 495, 495}, {4560, 5820, 495, 495},
                               {4560, 6360, 495, 495}};
  for (int i = 0; i < 4; ++i) {
    Control b = button(arrowNames[i], "", arrowPlaces[i]);
    b.kind = ControlKind::PictureButton;
    // Disabled until OkwOk has loaded the map; HelpButton also reads button1's state to tell
    // whether an adventure runs.
    b.enabled = false;
    // Made inside the loop so that each button has its own bitmap instead of sharing one.
    b.picture = std::make_shared<Picture>(32, 32, colors::buttonFace);
    f.add(b);
  }

  // Name, caption and place are matched by index, so the three tables must keep the same order and
  // length.
  const char* commandNames[] = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"};
  const char* commandCaptions[] = {"地図", "食べ物", "持ち物", "紋章", "調べる", "終了"};
  const Twips commandPlaces[] = {{7740, 5880, 795, 375}, {6720, 5880, 915, 375}, {6720, 6360, 915, 375},
                                 {5700, 6360, 915, 375}, {5700, 5880, 915, 375}, {8640, 6360, 855, 375}};
  for (int i = 0; i < 6; ++i) f.add(button(commandNames[i], commandCaptions[i], commandPlaces[i], false));

  Control map;
  map.name = "mapw";
  map.kind = ControlKind::Picture;
  map.place = {0, 0, 9615, 5775};
  map.visible = false;
  map.picture = std::make_shared<Picture>(640, 384, kBlack);
  f.add(map);

  Control timer;
  timer.name = "Timer1";
  timer.kind = ControlKind::Timer;
  timer.interval = 1000;
  timer.enabled = false;
  f.add(timer);
  return f;
}

std::unique_ptr<Form> MakeOkw() {
  auto f = dialog("okw", "確認", {0, 0, 1110, 1545}, colors::teal, "Command1");
  f->add(button("Command1", "ＯＫ", {120, 120, 735, 375}));
  f->add(button("Command2", "ｷｬﾝｾﾙ", {120, 600, 735, 375}));
  return f;
}

std::unique_ptr<Form> MakeTextw() {
  // An inside of 3615 x 2925 in its frame.
  auto f = dialog("textw", "メッセージ", {0, 0, 3735, 3330}, colors::blue, "push");
  Control mado;
  mado.name = "mado";
  mado.kind = ControlKind::Picture;
  mado.place = {120, 120, 3375, 2175};
  mado.backColor = colors::white;
  mado.font = {kPGothic, 12};
  // The place is in twips but the bitmap is in pixels, hence the division.
  mado.picture = std::make_shared<Picture>(3375 / kTwipsPerPixel, 2175 / kTwipsPerPixel, colors::white);
  f->add(mado);
  // All three start hidden: ShowMessage reveals push, while a question reveals hai and iie, and
  // answering swaps these for push.
  f->add(button("hai", "はい", {360, 2400, 735, 375}, false));
  f->add(button("iie", "いいえ", {1320, 2400, 735, 375}, false)).font.points = 9.75;
  f->add(button("push", "PUSH", {2400, 2400, 735, 375}, false)).font.points = 9.75;
  return f;
}

std::unique_ptr<Form> MakeEndw() {
  // An inside of 2070 x 2400 in its frame.
  auto f = dialog("endw", "終了", {0, 0, 2190, 2805}, colors::blue, "");
  // Preselected, so OK has a choice to act on from the start.
  f->add(option("Option1", "記録して終了", {120, 120, 1815, 375}, colors::silver)).value = 1;
  f->add(option("Option2", "記録だけする", {120, 720, 1815, 375}, colors::silver));
  f->add(option("Option3", "記録せず終了", {120, 1320, 1815, 375}, colors::silver));
  f->add(button("Command1", "OK", {120, 1920, 855, 375}));
  f->add(button("Command2", "ｷｬﾝｾﾙ", {1080, 1920, 855, 375}));
  return f;
}

std::unique_ptr<Form> MakeClickw() {
  auto f = dialog("clickw", "確認", {0, 0, 1100, 1065}, colors::darkBlue, "Command1");
  f->add(button("Command1", "OK", {120, 120, 735, 375}));
  return f;
}

}  // namespace nomorika
