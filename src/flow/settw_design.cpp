/*
 * Lays out the settings window as rows with a label on the left and a scroll bar or options on the
 * right. MakeSettw hands the finished form to its caller without handlers. The values set here are
 * only starting values: the code in flow/settings.cpp overwrites them from the current settings
 * and attaches the handlers.
 */
#include "flow/settw_design.h"

#include "platform/design_kit.h"

namespace nomorika {

namespace {

// One row: its name on the left, its controls from kFirst to the right.
constexpr int kLabelLeft = 240, kLabelWidth = 1695, kFirst = 2040;

// The bar counts steps from 0 to kVolumeSteps, not percent, so whoever reads or sets its value
// must convert.
Control VolumeBar(const char* name, int top) {
  Control c;
  c.name = name;
  c.kind = ControlKind::HScroll;
  c.place = {kFirst, top, 3600, 270};
  c.minimum = 0;
  c.maximum = settw::kVolumeSteps;
  c.value = settw::kVolumeSteps;
  return c;
}

}  // namespace

std::unique_ptr<Form> MakeSettw() {
  using namespace settw;
  // Enter and Escape both close it: every choice has already taken effect.
  auto f = dialog("settw", "設定", {0, 0, 6840, 4080}, colors::teal, closeButton);
  f->cancelButton = closeButton;
  const Pixel back = colors::teal;
  const Pixel choice = colors::silver;

  f->add(label(musicLabel, "音楽の音量", {kLabelLeft, 240, kLabelWidth, 255}, back));
  f->add(VolumeBar(musicVolume, 240));
  // The bar ends at 2040 + 3600 = 5640, so the value starts 120 to its right. The caption stays
  // empty until the settings are shown.
  f->add(label(musicValue, "", {5760, 240, 720, 255}, back)).align = Control::Align::Right;
  f->add(label(effectsLabel, "効果音の音量", {kLabelLeft, 660, kLabelWidth, 255}, back));
  f->add(VolumeBar(effectsVolume, 660));
  f->add(label(effectsValue, "", {5760, 660, 720, 255}, back)).align = Control::Align::Right;

  // Labels sit 60 lower than their options, half of 375 - 255, which centres them on the row.
  f->add(label("soundLabel", "音", {kLabelLeft, 1140, kLabelWidth, 255}, back));
  f->add(option(soundOn, "音を出す", {kFirst, 1080, 1335, 375}, choice)).value = 1;
  f->add(option(soundOff, "消音（F9）", {3480, 1080, 1695, 375}, choice));

  f->add(label("timeLabel", "考える時間", {kLabelLeft, 1620, kLabelWidth, 255}, back));
  f->add(option(timeNormal, "ふつう", {kFirst, 1560, 1095, 375}, choice)).value = 1;
  f->add(option(timeSlow, "ゆっくり", {3240, 1560, 1215, 375}, choice));
  // This row reaches furthest right, to 4560 + 1935 = 6495 of the form's 6840.
  f->add(option(timeNone, "時間制限なし", {4560, 1560, 1935, 375}, choice));

  f->add(label("sizeLabel", "画面の大きさ", {kLabelLeft, 2100, kLabelWidth, 255}, back));
  f->add(option(size1, "1×", {kFirst, 2040, 855, 375}, choice)).value = 1;
  f->add(option(size2, "2×", {3000, 2040, 855, 375}, choice));
  f->add(option(size3, "3×", {3960, 2040, 855, 375}, choice));
  f->add(option(sizeFull, "全画面", {4920, 2040, 1335, 375}, choice));

  f->add(label("wordsLabel", "ことば", {kLabelLeft, 2580, kLabelWidth, 255}, back));
  f->add(option(wordsPlain, "ふつう", {kFirst, 2520, 1095, 375}, choice)).value = 1;
  f->add(option(wordsKind, "やさしいことば", {3240, 2520, 2295, 375}, choice));

  f->add(button(closeButton, "閉じる", {2880, 3120, 1095, 375}));
  return f;
}

}  // namespace nomorika
