// The form model's event routing, which the real windows and the tests share.
#include <gtest/gtest.h>

#include "base/datafile.h"
#include "platform/design_kit.h"
#include "platform/form.h"

namespace nomorika {
namespace {

// A dialog with two buttons that count their clicks.
struct Counted {
  std::unique_ptr<Form> f = dialog("testw", "テスト", {0, 0, 3000, 2000}, colors::blue, "");
  int yes = 0, no = 0;
  Counted(const char* defaultButton, const char* cancelButton) {
    f->defaultButton = defaultButton;
    f->cancelButton = cancelButton;
    f->add(button("yes", "はい", {120, 120, 735, 375})).onClick = [this] { ++yes; };
    f->add(button("no", "いいえ", {960, 120, 735, 375})).onClick = [this] { ++no; };
    Control box;
    box.name = "box";
    box.kind = ControlKind::Text;
    f->add(box);
  }
};

TEST(FormKeys, EnterClicksTheFocusedButtonElseTheDefaultAndEscapeOnlyACancelButton) {
  const struct {
    const char* defaultButton;
    const char* cancelButton;
    const char* focus;
    int key;
    bool used;
    int yes, no;
  } cases[] = {
      {"", "", "no", key::Enter, true, 0, 1},      // no default button: the focused one
      {"yes", "", "no", key::Enter, true, 0, 1},   // a focused button comes before the default
      {"yes", "", "box", key::Enter, true, 1, 0},  // elsewhere the default button
      {"", "", "box", key::Enter, false, 0, 0},
      {"", "no", "yes", key::Escape, true, 0, 1},  // Escape clicks the cancel button
      {"yes", "", "yes", key::Escape, false, 0, 0},  // and nothing without one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.defaultButton) + "/" + c.cancelButton + "/" + c.focus + "/" + std::to_string(c.key));
    Counted t(c.defaultButton, c.cancelButton);
    t.f->setFocus(c.focus);
    EXPECT_EQ(pressKey(*t.f, c.key), c.used);
    EXPECT_EQ(t.yes, c.yes);
    EXPECT_EQ(t.no, c.no);
  }
}

TEST(FormDispatch, ADataErrorInAnyHandlerReachesTheFormsReport) {
  Counted t("yes", "");
  std::vector<std::string> reported;
  t.f->onDataError = [&](const DataError& e) { reported.push_back(e.file); };
  auto bad = [] { throw DataError("MAP7.DAT", 3, "壊れています。"); };
  (*t.f)["yes"].onClick = bad;
  (*t.f)["box"].onChange = bad;
  t.f->onKeyDown = [&](int code, int) {
    if (code == 'Z') bad();
    return false;
  };
  t.f->keyPreview = true;
  clickControl(*t.f, "yes");
  editText(*t.f, "box", "x");
  EXPECT_TRUE(pressKey(*t.f, 'Z'));  // used up by the report
  EXPECT_EQ(reported, (std::vector<std::string>{"MAP7.DAT", "MAP7.DAT", "MAP7.DAT"}));

  t.f->onDataError = nullptr;  // without a report the error goes on to the caller
  EXPECT_THROW(clickControl(*t.f, "yes"), DataError);
}

}  // namespace
}  // namespace nomorika
