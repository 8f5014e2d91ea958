/*
 * Lays out the learning record window as data only, with places written in pixels of the window's
 * inside and converted to twips by Px. Text, List and the design kit's builders supply the
 * controls, whose captions are fixed headings or start empty.
 */
#include "flow/kirokuw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

namespace {

constexpr Pixel kCyan = rgb(0, 255, 255);

// A place given in pixels of the window's inside.
Twips Px(int left, int top, int width, int height) {
  return {left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel};
}

// Wraps the kit's label for the black window: white by default and in the proportional face, so a
// heading over list columns needs its font changed afterwards.
Control Text(const char* name, const char* caption, Twips place, Pixel color = kWhite, double points = 10.5) {
  Control c = label(name, caption, place, kBlack);
  c.foreColor = color;
  c.font = {kPGothic, points};
  return c;
}

Control List(const char* name, Twips place) {
  Control c;
  c.name = name;
  c.kind = ControlKind::List;
  c.place = place;
  c.backColor = colors::white;
  // A fixed-width face keeps the columns of the rows under their headings.
  c.font = {kGothic, 9.75};
  return c;
}

}  // namespace

std::unique_ptr<Form> MakeKirokuw() {
  using namespace kirokuw;
  // The inside is 690 x 540 pixels; the outer size adds the frame and the caption.
  auto f = dialog("kirokuw", "学習の記録", {0, 0, (690 + 8) * kTwipsPerPixel, (540 + 27) * kTwipsPerPixel}, kBlack, practise);
  // Escape closes the window, while Enter, by the default button given above, starts practising.
  f->cancelButton = close;
  f->font = {kPGothic, 10.5};

  f->add(Text(title, "", Px(10, 8, 570, 22), kWhite, 13.5));
  f->add(button(close, "閉じる", Px(600, 6, 80, 26)));

  f->add(Text(unitsHead, "単元ごとの成績（にがてな単元が上）", Px(10, 38, 510, 18), kCyan));
  Control& columns = f->add(Text(unitsColumns, "", Px(10, 56, 510, 16), kWhite));
  // Has to match the face and size that List sets, or the headings drift away from the columns
  // beneath.
  columns.font = {kGothic, 9.75};
  f->add(List(units, Px(10, 72, 510, 104)));

  f->add(Text(chartHead, "この30日の答え", Px(530, 38, kChartWidth, 18), kCyan));
  // Thirty days at 5 pixels each make the bitmap 150 wide; the last two arguments give its size in
  // pixels.
  f->add(pictureBox(chart, Px(530, 60, kChartWidth, kChartHeight), kBlack, kChartWidth, kChartHeight));
  f->add(Text(chartOld, "30日前", Px(530, 152, 60, 16), kWhite, 9));
  // Its right edge, 630 + 50 = 680, is also the chart's, 530 + 150.
  f->add(Text(chartToday, "今日", Px(630, 152, 50, 16), kWhite, 9)).align = Control::Align::Right;
  f->add(Text(chartKey, "緑は正解、赤はまちがい", Px(530, 168, kChartWidth, 16), kWhite, 9)).align = Control::Align::Center;

  f->add(Text(mistakesHead, "まちがえた問題（新しい順）", Px(10, 186, 670, 18), kCyan));
  f->add(List(mistakes, Px(10, 206, 670, 86)));

  // The chosen mistake: the problem as the battle showed it, each part as text or notation.
  f->add(Text(problem1Text, "", Px(10, 302, 369, 41), kWhite, 11.25));
  // Lies at the same corner as problem1Text, since a part is displayed either as text or as
  // notation.
  f->add(pictureBox(problem1, Px(10, 302, 369, 49), kBlack, 369, 49));
  f->add(Text(problem2Text, "", Px(10, 354, 369, 81), kWhite, 11.25));
  f->add(pictureBox(problem2, Px(10, 354, 369, 81), kBlack, 369, 81));
  f->add(Text(typedHead, "きみの答え", Px(392, 298, 288, 18), kCyan));
  f->add(pictureBox(typed, Px(392, 316, 281, 89), kBlack, 281, 89));
  f->add(Text(rightHead, "正しい答え", Px(392, 408, 288, 18), kCyan));
  f->add(pictureBox(right, Px(392, 426, 281, 89), kBlack, 281, 89));
  f->add(Text(remark, "", Px(10, 440, 372, 40), kWhite, 10.5));
  f->add(Text(reviewed, "", Px(10, 482, 372, 18), rgb(64, 224, 64), 10.5));

  f->add(button(practise, "この問題を練習", Px(10, 506, 130, 28)));
  f->add(button(practiseAll, "まだの問題をぜんぶ練習", Px(146, 506, 180, 28)));
  f->add(button(exportCsv, "書き出す…", Px(580, 506, 100, 28)));
  // Runs after the last add so that it reaches all the picture boxes.
  for (Control& c : f->controls)
    if (c.kind == ControlKind::Picture) c.foreColor = kWhite;
  return f;
}

}  // namespace nomorika
