// Every window's design checked against the rules every design keeps, and the few places and
// sizes that other parts of the game rely on.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "base/codec.h"
#include "battle/deadw_design.h"
#include "battle/pracw_design.h"
#include "dialogs/clickw_design.h"
#include "dialogs/textw_design.h"
#include "flow/endw_design.h"
#include "flow/okw_design.h"
#include "flow/rpgw_design.h"
#include "flow/settw_design.h"
#include "flow/window_registry.h"
#include "places/convw_design.h"
#include "places/itemw_design.h"
#include "places/monw_design.h"
#include "flow/kirokuw_design.h"
#include "state/main_window_names.h"
#include "state/windows.h"

namespace nomorika {
namespace {

// One window's form together with the names that must be found in it, so that a single loop can
// check the main window and the dialogs alike.
struct Design {
  std::string name;
  std::shared_ptr<Form> form;
  std::vector<std::string> namedByCode;  // the control names the game's code uses
};

// Builds the main window's entry by hand, then walks the registry and joins each row with its
// names from the table. A window added to the registry is therefore checked against the general
// rules without a change here; its names are checked once it has a row in the table.
std::vector<Design> EveryDesign() {
  using namespace rpgw;
  std::vector<Design> out;
  // These are the names used singly; the names that the code keeps in arrays are appended from
  // those arrays below, so the lists cannot drift apart.
  std::vector<std::string> main = {Label3, Label6, Label8, Label10, Label12, Label13, Command7, mapw, Timer1};
  // Viewing the groups as spans gives them one type, so arrays of different lengths can stand in
  // the same list.
  for (auto group : {std::span<const char* const>(kSetupControls), std::span<const char* const>(kMapCommands),
                     std::span<const char* const>(kDirectionButtons), std::span<const char* const>(kStatusLabels),
                     std::span<const char* const>(kLevelOptions)})
    main.insert(main.end(), group.begin(), group.end());
  // The main window is not in the registry, so the loop further down would miss it.
  out.push_back({"Rpgw", std::make_shared<Form>(MakeRpgw()), main});
  const std::map<std::string, std::vector<std::string>> named = {
      {"textw", {textw::mado, textw::hai, textw::iie, textw::push}},
      {"endw", {endw::Option1, endw::Option2, endw::Option3, endw::Command1, endw::Command2}},
      {"clickw", {clickw::Command1}},
      {"itemw", {itemw::List1, itemw::Label1, itemw::Command1, itemw::Command2, itemw::Command3, itemw::Command4, itemw::Command5}},
      {"okw", {okw::Command1, okw::Command2}},
      {"settw", {settw::musicVolume, settw::musicValue, settw::effectsVolume, settw::effectsValue, settw::soundOn, settw::soundOff, settw::timeNormal, settw::timeSlow, settw::timeNone, settw::size1, settw::size2, settw::size3, settw::sizeFull, settw::wordsPlain, settw::wordsKind, settw::closeButton}},
      {"pracw", {pracw::mp, pracw::Label6, pracw::pract1, pracw::pracg1, pracw::pract2, pracw::pracg2, pracw::kaitouw, pracw::msg1, pracw::msg2, pracw::ato, pracw::sname, pracw::sp, pracw::level, pracw::hp, pracw::gold, pracw::ex, pracw::lmado, pracw::Command1, pracw::Command2, pracw::Command3, pracw::Command4, pracw::Timer1, pracw::bs, pracw::enter}},
      {"deadw", {deadw::Picture1, deadw::Label1, deadw::Command1}},
      {"kirokuw", {kirokuw::title, kirokuw::close, kirokuw::units, kirokuw::unitsColumns, kirokuw::chart, kirokuw::chartHead,
                   kirokuw::mistakes, kirokuw::problem1, kirokuw::problem1Text, kirokuw::problem2, kirokuw::problem2Text,
                   kirokuw::typedHead, kirokuw::typed, kirokuw::rightHead, kirokuw::right, kirokuw::remark, kirokuw::reviewed,
                   kirokuw::practise, kirokuw::practiseAll, kirokuw::exportCsv}},
      {"monw", {monw::mado, monw::Command1}},
      {"convw", {convw::mado, convw::Command1, convw::Command2, convw::push, convw::ok, convw::Label1, convw::erabu, convw::List1, convw::kyan}},
  };
  for (const WindowRow& row : WindowRegistry()) {
    // A window without a row, such as renshuw, gets an empty list and passes the check on names
    // with nothing to look up.
    auto it = named.find(row.name);
    out.push_back({row.name, std::shared_ptr<Form>(row.design()), it == named.end() ? std::vector<std::string>{} : it->second});
  }
  return out;
}

// Null counts as no button. A default or cancel name that find does not know thus fails the
// expectation instead of crashing the test.
bool IsButton(const Control* c) {
  return c && (c->kind == ControlKind::Button || c->kind == ControlKind::PictureButton);
}

// Tries the conversion and throws its result away. A CodecError means the text cannot be encoded;
// an exception of another type would pass through and fail the test.
bool EncodesInShiftJis(const std::string& text) {
  try {
    utf8ToCp932(text);
    return true;
  } catch (const CodecError&) {
    return false;
  }
}

TEST(Designs, EveryDesignKeepsTheRules) {
  for (const Design& d : EveryDesign()) {
    SCOPED_TRACE(d.name);
    const Form& f = *d.form;
    // The registry's name for a window and the form's own name are kept in two places and must
    // agree.
    EXPECT_EQ(f.name, d.name);
    EXPECT_GT(f.place.width, 0);
    EXPECT_GT(f.place.height, 0);
    EXPECT_TRUE(EncodesInShiftJis(f.caption)) << f.caption;
    std::set<std::string> names;
    for (const Control& c : f.controls) {
      SCOPED_TRACE(c.name);
      // insert reports false in second when the name is already in the set. Controls are looked up
      // by name, so two with the same name could not be told apart.
      EXPECT_TRUE(names.insert(c.name).second) << "the name is used twice";
      EXPECT_TRUE(EncodesInShiftJis(c.caption)) << c.caption;
      // A timer shows nothing on the screen, so its place is not checked. Its name and caption
      // are, which is why this line comes after those checks.
      if (c.kind == ControlKind::Timer) continue;
      EXPECT_GE(c.place.left, 0);
      EXPECT_GE(c.place.top, 0);
      // Places inside a window count from its own corner. A control may end exactly on the edge:
      // left 100 and width 200 fit a window 300 wide, but not one of 299.
      EXPECT_LE(c.place.left + c.place.width, f.place.width) << "the control reaches out of its window";
      EXPECT_LE(c.place.top + c.place.height, f.place.height) << "the control reaches out of its window";
    }
    // An empty name means there is no such button. A name that is given must belong to a button,
    // not to a label or a list.
    if (!f.defaultButton.empty()) EXPECT_TRUE(IsButton(f.find(f.defaultButton))) << f.defaultButton;
    if (!f.cancelButton.empty()) EXPECT_TRUE(IsButton(f.find(f.cancelButton))) << f.cancelButton;
    // Every dialog names its button for Enter and its way out for Escape and the close box, or
    // says why it has none.
    if (d.name != "Rpgw") {
      // Comparing the two empty() results demands exactly one of the two texts. A button without a
      // reason gives false against true and passes; both filled in, or both left empty, fails.
      EXPECT_NE(f.defaultButton.empty(), f.noDefaultBecause.empty()) << "a default button, or why not";
      EXPECT_NE(f.cancelButton.empty(), f.noCancelBecause.empty()) << "a way out, or why not";
    }
    // A control renamed or dropped in a design shows up here, before the game asks for it at run
    // time.
    for (const std::string& n : d.namedByCode) EXPECT_NE(f.find(n), nullptr) << "the code names " << n;
  }
}

TEST(Designs, EveryDialogIsInTheRegistryAndAnUnknownNameIsAnError) {
  Windows w;
  w.install(WindowRegistry());
  std::vector<std::string> names;
  for (const WindowRow& row : WindowRegistry()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"textw", "itemw", "monw", "pracw", "kirokuw", "renshuw", "endw", "convw", "deadw", "clickw", "okw", "settw"}));  // the order of unloading
  std::unique_ptr<Form> previous;
  EXPECT_EQ(w.load("endw", previous).name, "endw");
  // A known window that has not been loaded gives null, while a name outside the registry throws.
  // A caller can therefore test for null without a misspelt name passing as a closed window.
  EXPECT_EQ(w.loaded("okw"), nullptr);
  EXPECT_THROW(w.load("nosuchw", previous), std::logic_error);
  EXPECT_THROW(w.loaded("nosuchw"), std::logic_error);
}

// The places that the game's own arithmetic relies on: dialogs are placed from their loaded
// size, and the map is drawn cell by cell into its picture.
TEST(Designs, TheSizesThePlacementsAndTheMapRelyOn) {
  Form main = MakeRpgw();
  // The window's size is in twips, while the picture's size below is in pixels, so the two are not
  // to be compared directly.
  EXPECT_EQ(main.place.width, 9660);
  EXPECT_EQ(main.place.height, 7275);
  EXPECT_EQ(main.defaultButton, rpgw::ok);
  EXPECT_TRUE(main.keyPreview);
  EXPECT_EQ(main[rpgw::Text1].maxLength, 8);
  const Control& map = main[rpgw::mapw];
  // This is an ASSERT because the lines after it go through the pointer.
  ASSERT_NE(map.picture, nullptr);
  EXPECT_EQ(map.picture->width(), 641);
  EXPECT_EQ(map.picture->height(), 385);
  EXPECT_EQ(map.picture->background(), rgb(0, 0, 128));
  const struct {
    std::unique_ptr<Form> form;
    int width, height;
    // Windows with a single way on name that button here too: push in textw and Command1 in clickw
    // also serve for Escape.
    const char* cancel;
  } dialogs[] = {{MakeTextw(), 3735, 3330, textw::push}, {MakeEndw(), 2190, 2805, endw::Command2},
                 {MakeOkw(), 2100, 1545, okw::Command2}, {MakeClickw(), 2100, 1065, clickw::Command1}};  // room for "確認" in a title bar
  // The rows own their forms through unique_ptr and cannot be copied, so the loop takes them by
  // reference.
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.form->name);
    EXPECT_EQ(d.form->place.width, d.width);
    EXPECT_EQ(d.form->place.height, d.height);
    EXPECT_EQ(d.form->cancelButton, d.cancel);
    EXPECT_FALSE(d.form->windowMenu);
  }
  auto text = MakeTextw();
  // The message box's picture is measured apart from its window, because text is drawn into the
  // picture.
  EXPECT_EQ((*text)[textw::mado].picture->width(), 225);
  EXPECT_EQ((*text)[textw::mado].picture->height(), 145);
}

}  // namespace
}  // namespace nomorika
