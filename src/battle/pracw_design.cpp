/*
 * Builds the battle window and derives the practice window from it. MakePracw lays down the frames
 * first, then the problem, answer, clock, hero, commands and keypad, leaving the changing texts
 * empty for the code that runs the window. Places are in twips, 15 to a pixel, while picture sizes
 * are in pixels. The keypad comes from kCodeKeys, whose order alone decides through KeyPlace where
 * a key stands. MakeRenshuw alters only the name, some captions and the way of closing, so a
 * change of layout shows in both windows.
 */
#include "battle/pracw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

namespace pracw {
// Each entry holds the control's name, its caption and the notation code it types, which may
// differ from the caption: "≦" types "n" and "{" types "[". The entries follow the rows of
// KeyPlace, so a key put in the middle shifts all those after it.
const std::array<Key, 32> kCodeKeys = {{
    {"hiku", "-", "-"},   {"tasu", "+", "+"},   {"cp", "±", "p"},     {"cr", "√", "r"},
    {"bx", "χ", "x"},     {"by", "ｙ", "y"},    {"ca", "ａ", "a"},    {"cb", "ｂ", "b"},    {"cc", "ｃ", "c"},
    {"wa", "=", "="},     {"c7", "7", "7"},     {"c8", "8", "8"},     {"c9", "9", "9"},     {"bs", "BS", "\b"},
    {"dai", "<", "<"},    {"c4", "4", "4"},     {"c5", "5", "5"},     {"c6", "6", "6"},     {"ck", "分数", "k"},
    {"shou", ">", ">"},   {"c1", "1", "1"},     {"c2", "2", "2"},     {"c3", "3", "3"},     {"cj", "乗", "j"},
    {"daiwa", "≦", "n"},  {"C0", "0", "0"},     {"kan", ",", ","},    {"piri", ".", "."},
    {"shouwa", "≧", "m"}, {"ck1", "(", "("},    {"ck2", ")", ")"},    {"kakko", "{", "["},
}};
}  // namespace pracw

namespace {

constexpr Pixel kRed = rgb(255, 0, 0);

Control Text(const char* name, const char* caption, Twips place, double points = 12) {
  Control c = label(name, caption, place, kBlack);
  c.foreColor = kWhite;
  c.font = {kPGothic, points};
  return c;
}

// The width and height are the picture's pixels and must agree with the place: 495 twips make 33
// pixels, 5535 make 369. Change both together.
Control Box(const char* name, Twips place, int w, int h) {
  Control c = pictureBox(name, place, kBlack, w, h);
  c.foreColor = kWhite;
  return c;
}

// A cyan frame drawn as four one-pixel bars, behind the controls it surrounds.
void Frame(Form& f, const std::string& name, Twips t) {
  // The lower and right bars start 15 twips inside the edge, so the frame stays within its
  // rectangle: ProblemFrame, from 690 with height 2325, has its lower bar at 3000 and ends at
  // 3015.
  const Twips bars[] = {{t.left, t.top, t.width, 15},
                        {t.left, t.top + t.height - 15, t.width, 15},
                        {t.left, t.top, 15, t.height},
                        {t.left + t.width - 15, t.top, 15, t.height}};
  for (int i = 0; i < 4; ++i) {
    Control bar;
    // Numbered from 1, so that the bars have names of their own, "ProblemFrame1" to
    // "ProblemFrame4".
    bar.name = name + std::to_string(i + 1);
    bar.kind = ControlKind::Shape;
    bar.place = bars[i];
    bar.backColor = rgb(0, 255, 255);
    f.add(bar);
  }
}

// The keypad's places: five columns, seven rows; a few keys are wider or taller.
Twips KeyPlace(int index) {
  static constexpr int kRowTops[] = {3240, 3720, 4200, 4680, 5160, 5640, 6120};
  // Keys in each row, 32 in all, the size of kCodeKeys. An index of 32 or more would run past this
  // table, so another key needs room here too.
  static constexpr int kRowSizes[] = {4, 5, 5, 5, 5, 4, 4};
  static constexpr int kCols[] = {6240, 6720, 7200, 7680, 8160};
  // Takes whole rows off the index until the rest fits. For "bs", index 13: 13 - 4 = 9, then 9 - 5
  // = 4, which fits row 2, so the key stands at left 8160, top 4200.
  int row = 0, col = index;
  while (col >= kRowSizes[row]) col -= kRowSizes[row++];
  Twips t{kCols[col], kRowTops[row], 375, 375};
  // The key "by" stands two pixels to the right of its column.
  if (row == 1 && col == 1) t.left = 6750;
  return t;
}

}  // namespace

std::unique_ptr<Form> MakePracw() {
  using namespace pracw;
  auto f = dialog("pracw", "モンスターが現れた！", {0, 0, 9000, 7065}, kBlack, Command1);
  f->noCancelBecause = "a battle goes on until it is won, lost or fled";
  f->font = {kPGothic, 12};

  // The frames are added before everything else, which keeps them behind the controls they
  // surround.
  Frame(*f, "ProblemFrame", {120, 690, 5775, 2325});
  Frame(*f, "TimeFrame", {4740, 30, 1155, 615});
  Frame(*f, "HeroFrame", {6000, 120, 2775, 2655});
  Frame(*f, "PromptFrame", {4740, 3120, 1335, 1515});
  Frame(*f, "AnswerFrame", {105, 3465, 4425, 1575});
  Frame(*f, "MessageFrame", {105, 5145, 4575, 1335});

  // The monster and its problem; each part shows either its text or its notation.
  f->add(Box(mp, {240, 60, 495, 495}, 33, 33));
  f->add(Text(Label6, "モンスターが問題を出してきた！！", {840, 240, 3855, 255})).foreColor = kRed;
  f->add(Text(pract1, "", {240, 720, 5535, 615}, 11.25));
  f->add(Box(pracg1, {240, 720, 5535, 735}, 369, 49));
  f->add(Text(pract2, "", {240, 1440, 5535, 1455}, 11.25));
  // Starts at 1590, clear of the first part's picture, which ends at 720 + 735 = 1455.
  f->add(Box(pracg2, {240, 1590, 5535, 1215}, 369, 81));

  // The answer and the monster's reply.
  f->add(Text(kaitou, "解答", {105, 3150, 495, 255}));
  f->add(Box(kaitouw, {210, 3570, 4215, 1335}, 281, 89));
  f->add(Text(msg1, "", {210, 5250, 4335, 435}, 11.25));
  f->add(Text(msg2, "", {210, 5670, 4335, 705}, 11.25));

  // The clock.
  f->add(Text(Label7, "制限時間", {4800, 60, 975, 255}));
  f->add(Text(ato, "", {4800, 360, 1095, 255})).align = Control::Align::Center;

  // The hero. The name has a row of its own, wide enough for eight full-width characters.
  f->add(Box(sp, {6120, 360, 495, 495}, 33, 33));
  f->add(Text("Label1", "主人公", {6720, 150, 855, 255}));
  f->add(Text(sname, "", {6660, 420, 2055, 285}));
  f->add(Text("Label2", "Level", {6960, 840, 855, 255}));
  f->add(Text(level, "", {7980, 840, 540, 255})).align = Control::Align::Right;
  f->add(Text("Label3", "HP", {7200, 1200, 375, 255}));
  f->add(Text(hp, "", {7680, 1200, 795, 255})).align = Control::Align::Right;
  f->add(Text("Label9", "P", {8520, 1200, 240, 255}));
  f->add(Text("Label4", "Gold", {7080, 1560, 555, 255}));
  f->add(Text(gold, "", {7680, 1560, 795, 255})).align = Control::Align::Right;
  f->add(Text("Label8", "G", {8520, 1560, 240, 255}));
  f->add(Text("Label5", "次のレベルまであと", {6360, 2040, 1215, 615}));
  f->add(Text(ex, "", {7680, 2280, 795, 255})).align = Control::Align::Right;
  f->add(Text("Label10", "P", {8520, 2280, 240, 255}));

  // What to do now, and the commands.
  f->add(Text(lmado, "", {4800, 3210, 1215, 1335}, 9.75));
  f->add(button(Command1, "問題と戦う", {4800, 4740, 1275, 375}));
  f->add(button(Command2, "食べ物", {4800, 5220, 1275, 375}));
  f->add(button(Command3, "逃げる", {4800, 5700, 1275, 375}));
  f->add(button(Command4, "Help", {5280, 6180, 795, 375}));

  // The keypad.
  for (std::size_t i = 0; i < kCodeKeys.size(); ++i) {
    const Key& k = kCodeKeys[i];
    Twips t = KeyPlace(int(i));
    const std::string name = k.name;
    // These exceptions go by name and not by index, so they stay with their keys when the table is
    // reordered.
    if (name == "tasu" || name == "dai" || name == "c1" || name == "piri") t.height = 390;
    // 8160 + 615 = 8775, the same right edge as the Enter key and the hero's frame.
    if (name == "bs") t.width = 615;
    if (name == "ck") t.width = 555;
    // add returns the control held by the form, so the font change below reaches the key on the
    // window.
    Control& b = f->add(button(k.name, k.caption, t));
    if (name == "ck") b.font.points = 9.75;
  }
  // Fills the fifth column of the sixth row, which has only four code keys. It types no code and
  // is therefore not in kCodeKeys; code that switches the keypad must handle it separately.
  f->add(button(enter, "Enter", {8160, 5640, 615, 390})).font.points = 9.75;

  Control timer;
  timer.name = Timer1;
  timer.kind = ControlKind::Timer;
  timer.interval = 5000;
  // Starts switched off, so opening the window does not set a clock running; whoever needs it has
  // to enable it.
  timer.enabled = false;
  f->add(timer);
  return f;
}

// The control names stay those of the battle window, so the pracw names find the same controls in
// either form.
std::unique_ptr<Form> MakeRenshuw() {
  using namespace pracw;
  auto f = MakePracw();
  f->name = "renshuw";
  f->caption = "練習";
  // Unlike a battle, a practice may be left at any time: cancelling is the same as Command3, and
  // the reason against it is cleared to match.
  f->cancelButton = Command3;
  f->noCancelBecause.clear();
  (*f)[Command3].caption = "やめる";
  (*f)[Command2].caption = "次の問題";
  return f;
}

}  // namespace nomorika
