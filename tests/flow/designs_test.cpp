#include "flow/designs.h"

#include <gtest/gtest.h>

namespace nomorika {
namespace {

struct Expect {
  const char* form;
  const char* control;
  ControlKind kind;
  const char* caption;
  Twips place;
  bool visible;
};

Form formNamed(const std::string& name) {
  if (name == "Rpgw") return MakeRpgw();
  if (name == "textw") return *MakeTextw();
  if (name == "endw") return *MakeEndw();
  if (name == "clickw") return *MakeClickw();
  return *MakeOkw();
}

TEST(Designs, EveryControlStandsWhereItsDesignPutsIt) {
  using K = ControlKind;
  const Expect table[] = {
      {"Rpgw", "Label3", K::Label, "問題のレベル", {3960, 120, 1455, 255}, true},
      {"Rpgw", "Option1", K::Option, "上級", {3240, 480, 855, 375}, true},
      {"Rpgw", "Option2", K::Option, "中級", {4320, 480, 855, 375}, true},
      {"Rpgw", "Option3", K::Option, "初級", {5400, 480, 855, 375}, true},
      {"Rpgw", "Label6", K::Label, "問題の出題数", {4080, 1080, 1455, 255}, true},
      {"Rpgw", "Label8", K::Label, "少ない", {2520, 1440, 735, 255}, true},
      {"Rpgw", "HScroll1", K::HScroll, "", {3360, 1440, 2775, 270}, true},
      {"Rpgw", "Label10", K::Label, "多い", {6240, 1440, 615, 255}, true},
      {"Rpgw", "Label13", K::Label, "冒険の書", {2880, 2040, 1095, 255}, true},
      {"Rpgw", "List1", K::List, "", {2880, 2520, 1095, 1950}, true},
      {"Rpgw", "Label12", K::Label, "主人公名", {4200, 2040, 1095, 255}, true},
      {"Rpgw", "Text1", K::Text, "", {4200, 2400, 1095, 405}, true},
      {"Rpgw", "ok", K::Button, "OK", {5520, 2400, 735, 375}, false},
      {"Rpgw", "Command7", K::Button, "Help", {8640, 5880, 855, 375}, true},
      {"Rpgw", "Label1", K::Label, "", {120, 5910, 3705, 285}, true},
      {"Rpgw", "Label2", K::Label, "", {120, 6210, 3705, 285}, true},
      {"Rpgw", "Label4", K::Label, "", {120, 6510, 3705, 285}, true},
      {"Rpgw", "button1", K::PictureButton, "", {4020, 6120, 495, 495}, true},
      {"Rpgw", "button2", K::PictureButton, "", {5100, 6120, 495, 495}, true},
      {"Rpgw", "button3", K::PictureButton, "", {4560, 5820, 495, 495}, true},
      {"Rpgw", "button4", K::PictureButton, "", {4560, 6360, 495, 495}, true},
      {"Rpgw", "Command1", K::Button, "地図", {7740, 5880, 795, 375}, false},
      {"Rpgw", "Command2", K::Button, "食べ物", {6720, 5880, 915, 375}, false},
      {"Rpgw", "Command3", K::Button, "持ち物", {6720, 6360, 915, 375}, false},
      {"Rpgw", "Command4", K::Button, "紋章", {5700, 6360, 915, 375}, false},
      {"Rpgw", "Command5", K::Button, "調べる", {5700, 5880, 915, 375}, false},
      {"Rpgw", "Command6", K::Button, "終了", {8640, 6360, 855, 375}, false},
      {"Rpgw", "mapw", K::Picture, "", {0, 0, 9615, 5775}, false},
      {"Rpgw", "StatusPanel", K::Shape, "", {120, 5880, 3735, 915}, true},
      {"okw", "Command1", K::Button, "ＯＫ", {120, 120, 735, 375}, true},
      {"okw", "Command2", K::Button, "ｷｬﾝｾﾙ", {120, 600, 735, 375}, true},
      {"textw", "mado", K::Picture, "", {120, 120, 3375, 2175}, true},
      {"textw", "hai", K::Button, "はい", {360, 2400, 735, 375}, false},
      {"textw", "iie", K::Button, "いいえ", {1320, 2400, 735, 375}, false},
      {"textw", "push", K::Button, "PUSH", {2400, 2400, 735, 375}, false},
      {"endw", "Option1", K::Option, "記録して終了", {120, 120, 1815, 375}, true},
      {"endw", "Option2", K::Option, "記録だけする", {120, 720, 1815, 375}, true},
      {"endw", "Option3", K::Option, "記録せず終了", {120, 1320, 1815, 375}, true},
      {"endw", "Command1", K::Button, "OK", {120, 1920, 855, 375}, true},
      {"endw", "Command2", K::Button, "ｷｬﾝｾﾙ", {1080, 1920, 855, 375}, true},
      {"clickw", "Command1", K::Button, "OK", {120, 120, 735, 375}, true},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(std::string(e.form) + "." + e.control);
    Form f = formNamed(e.form);
    const Control* c = f.find(e.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, e.kind);
    EXPECT_EQ(c->caption, e.caption);
    EXPECT_EQ(c->place.left, e.place.left);
    EXPECT_EQ(c->place.top, e.place.top);
    EXPECT_EQ(c->place.width, e.place.width);
    EXPECT_EQ(c->place.height, e.place.height);
    EXPECT_EQ(c->visible, e.visible);
  }
}

TEST(Designs, WindowsHaveTheirSizeColourAndDefaultButton) {
  Form main = MakeRpgw();
  EXPECT_EQ(main.place.width, 9660);
  EXPECT_EQ(main.place.height, 7275);
  EXPECT_EQ(main.backColor, rgb(0, 0, 128));
  EXPECT_TRUE(main.minimizeBox);
  EXPECT_TRUE(main.keyPreview);
  EXPECT_EQ(main.defaultButton, "ok");
  EXPECT_EQ(main["Text1"].maxLength, 8);
  EXPECT_EQ(main["HScroll1"].minimum, 1);
  EXPECT_EQ(main["HScroll1"].maximum, 9);
  EXPECT_EQ(main["Timer1"].interval, 1000);
  EXPECT_EQ(main["Label3"].backColor, rgb(0, 255, 255));
  EXPECT_EQ(main["Option1"].backColor, rgb(192, 192, 192));
  EXPECT_EQ(main["Label1"].backColor, rgb(255, 255, 192));
  EXPECT_EQ(main["FrameTop"].backColor, rgb(128, 128, 0));
  EXPECT_EQ(main["FrameLeft"].place.width, 135);
  auto ok = MakeOkw();
  EXPECT_EQ(ok->caption, "確認");
  EXPECT_EQ(ok->backColor, rgb(0, 128, 128));
  EXPECT_EQ(ok->place.width, 1110);
  EXPECT_EQ(ok->place.height, 1545);
  EXPECT_EQ(ok->defaultButton, "Command1");
  EXPECT_FALSE(ok->windowMenu);
}

TEST(Designs, SmallDialogsHaveTheirSizeColourFontsAndDefaultButton) {
  const struct {
    std::unique_ptr<Form> form;
    const char* caption;
    Pixel back;
    int width, height;  // outer size: a frame of 120 twips across and 405 down
    const char* defaultButton;
  } cases[] = {
      {MakeTextw(), "メッセージ", rgb(0, 0, 255), 3615 + 120, 2925 + 405, "push"},
      {MakeEndw(), "終了", rgb(0, 0, 255), 2070 + 120, 2400 + 405, ""},
      {MakeClickw(), "確認", rgb(0, 0, 128), 1100, 1065, "Command1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form->name);
    EXPECT_EQ(c.form->caption, c.caption);
    EXPECT_EQ(c.form->backColor, c.back);
    EXPECT_EQ(c.form->place.width, c.width);
    EXPECT_EQ(c.form->place.height, c.height);
    EXPECT_EQ(c.form->defaultButton, c.defaultButton);
    EXPECT_FALSE(c.form->windowMenu);
  }
  auto text = MakeTextw();
  const Control& mado = (*text)["mado"];
  EXPECT_EQ(mado.backColor, rgb(255, 255, 255));
  ASSERT_NE(mado.picture, nullptr);
  EXPECT_EQ(mado.picture->width(), 3375 / 15);
  EXPECT_EQ(mado.picture->height(), 2175 / 15);
  EXPECT_TRUE(mado.picture->rows().empty());
  EXPECT_EQ(mado.font.points, 12);
  EXPECT_EQ((*text)["hai"].font.points, 12);
  EXPECT_EQ((*text)["iie"].font.points, 9.75);
  EXPECT_EQ((*text)["push"].font.points, 9.75);
  auto end = MakeEndw();
  EXPECT_EQ((*end)["Option1"].value, 1);
  EXPECT_EQ((*end)["Option2"].value, 0);
  EXPECT_EQ((*end)["Option1"].backColor, rgb(192, 192, 192));
  EXPECT_EQ((*end)["Option1"].font.points, 12);
}

}  // namespace
}  // namespace nomorika
