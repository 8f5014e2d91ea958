#include "flow/rpgw_design.h"

#include "platform/design_kit.h"
#include "state/main_window_names.h"

namespace nomorika {

Form MakeRpgw() {
  using namespace rpgw;
  Form f;
  f.name = "Rpgw";
  f.caption = "ノモリカ";
  f.place = {0, 0, 9660, 7275};
  f.backColor = colors::darkBlue;
  f.font = {kGothic, 13.5};
  f.windowMenu = true;
  f.minimizeBox = true;
  f.keyPreview = true;
  f.defaultButton = ok;

  // The status panel and its olive frame lie behind the status labels.
  Control panel;
  panel.name = "StatusPanel";
  panel.kind = ControlKind::Shape;
  panel.place = {120, 5880, 3735, 915};
  panel.backColor = colors::lightYellow;
  f.add(panel);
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

  f.add(label(Label3, "問題のレベル", {3960, 120, 1455, 255}, colors::cyan));
  f.add(option(Option1, "上級", {3240, 480, 855, 375}, colors::silver));
  f.add(option(Option2, "中級", {4320, 480, 855, 375}, colors::silver)).value = 1;
  f.add(option(Option3, "初級", {5400, 480, 855, 375}, colors::silver));
  f.add(label(Label6, "問題の出題数", {4080, 1080, 1455, 255}, colors::cyan));
  f.add(label(Label8, "少ない", {2520, 1440, 735, 255}, colors::cyan));
  Control scroll;
  scroll.name = HScroll1;
  scroll.kind = ControlKind::HScroll;
  scroll.place = {3360, 1440, 2775, 270};
  scroll.minimum = 1;
  scroll.maximum = 9;
  scroll.value = 5;
  f.add(scroll);
  f.add(label(Label10, "多い", {6240, 1440, 615, 255}, colors::cyan));
  f.add(label(Label13, "冒険の書", {1935, 2040, 1095, 255}, colors::cyan));
  // The book list and the name box are wide enough for the longest name, eight full-width
  // characters, at a size a pupil reads easily; the list grows to the left, so the name box and
  // OK keep their places beside it. It is tall enough for eight rows of the font's full line.
  Control list;
  list.name = List1;
  list.kind = ControlKind::List;
  list.place = {1935, 2520, 2040, 2100};
  list.backColor = colors::white;
  list.font = {kPGothic, 12};
  f.add(list);
  f.add(label(Label12, "主人公名", {4200, 2040, 1095, 255}, colors::cyan));
  Control name;
  name.name = Text1;
  name.kind = ControlKind::Text;
  name.place = {4200, 2400, 2040, 405};
  name.maxLength = 8;
  name.backColor = colors::white;
  name.font = {kPGothic, 12};
  f.add(name);
  f.add(button(ok, "OK", {6465, 2400, 735, 375}, false));
  // Below the name box, reached from it by Tab in the order they stand.
  f.add(button(kiroku, "学習の記録", {4200, 4245, 1575, 375}));
  f.add(button(settei, "設定", {5880, 4245, 1095, 375}));
  f.add(button(Command7, "Help", {8640, 5880, 855, 375}));

  // The status line's font holds " 主人公：", a name of eight characters and "  レベル： 30".
  const int statusTops[] = {5910, 6210, 6510};
  for (int i = 0; i < 3; ++i) {
    Control s = label(kStatusLabels[i], "", {120, statusTops[i], 3705, 285}, colors::lightYellow);
    s.font = {kGothic, 9};
    f.add(s);
  }

  const Twips arrowPlaces[] = {{4020, 6120, 495, 495}, {5100, 6120, 495, 495}, {4560, 5820, 495, 495},
                               {4560, 6360, 495, 495}};
  for (int i = 0; i < 4; ++i) {
    Control b = button(kDirectionButtons[i], "", arrowPlaces[i]);
    b.kind = ControlKind::PictureButton;
    b.enabled = false;
    b.clickOnly = true;  // arrows and clicks walk; Enter and Space never do
    b.picture = std::make_shared<Picture>(32, 32, colors::buttonFace);
    f.add(b);
  }

  const char* commandCaptions[] = {"地図", "食べ物", "持ち物", "紋章", "調べる", "終了"};
  const Twips commandPlaces[] = {{7740, 5880, 795, 375}, {6720, 5880, 915, 375}, {6720, 6360, 915, 375},
                                 {5700, 6360, 915, 375}, {5700, 5880, 915, 375}, {8640, 6360, 855, 375}};
  for (int i = 0; i < 6; ++i) f.add(button(kMapCommands[i], commandCaptions[i], commandPlaces[i], false));

  // The map picture fills its box, 641 x 385 pixels, on the window's dark blue; the 20 x 12
  // cells of 32 pixels cover all but its last column and row.
  Control map;
  map.name = mapw;
  map.kind = ControlKind::Picture;
  map.place = {0, 0, 9615, 5775};
  map.visible = false;
  map.backColor = colors::darkBlue;
  map.picture = std::make_shared<Picture>(9615 / kTwipsPerPixel, 5775 / kTwipsPerPixel, colors::darkBlue);
  f.add(map);

  Control timer;
  timer.name = Timer1;
  timer.kind = ControlKind::Timer;
  timer.interval = 1000;
  timer.enabled = false;
  f.add(timer);
  return f;
}

}  // namespace nomorika
