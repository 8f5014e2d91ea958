#include <gtest/gtest.h>

#include "flow/main_window.h"
#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map_world_fixture.h"

namespace nomorika {
namespace {

using test::MapPlan;
using V = std::vector<std::string>;

class MapKeysTest : public test::MapWorldTest {
 protected:
  MapKeysTest() {
    writeMap("40", MapPlan{});
    startOn("40", 10, 6);
  }
  // A key pressed and released.
  bool press(int code) {
    bool used = pressKey(w, code);
    releaseKey(w, code);
    return used;
  }
  // The modal windows a command opens (the world map opens the help viewer instead).
  static V opened(const std::string& place) {
    if (place == "FoodMenu" || place == "ItemMenu") return {"itemw"};
    if (place == "CrestWindow") return {"monw"};
    if (place == "Investigate key") return {"textw"};
    return {};
  }
  // Queues what the pupil does in the window the command opens: the bag is cancelled, the
  // crest window pushed away, the message read and pushed away. What the window showed is
  // kept in `seen`; the return value is what it must show.
  std::string LeaveTheWindowOf(const std::string& place) {
    if (place == "FoodMenu" || place == "ItemMenu") {
      host.then("itemw", [this](Form& f) {
        seen = f["Command1"].caption;
        clickControl(f, "Command5");  // ｷｬﾝｾﾙ
      });
      return place == "FoodMenu" ? "食べる" : "使う";
    }
    if (place == "CrestWindow") {
      host.then("monw", [this](Form& f) {
        seen = f.caption;
        clickControl(f, "Command1");
      });
      return "紋章";
    }
    if (place == "Investigate key") {
      host.then("textw", [this](Form& f) {
        for (const std::string& r : f["mado"].picture->rows()) seen += r;
        while (f.shown) clickControl(f, "push");
      });
      return "ここには何もありません。";
    }
    return "";
  }
  std::string seen;
};

TEST_F(MapKeysTest, NothingHappensBeforeAKeyHasBeenReleased) {
  mapMode();
  EXPECT_FALSE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 10);
}

TEST_F(MapKeysTest, AHeldKeyActsOnce) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(pressKey(w, key::Right));
  EXPECT_FALSE(pressKey(w, key::Right));  // auto-repeat while held
  EXPECT_FALSE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 11);
  releaseKey(w, key::Right);
  EXPECT_TRUE(press(key::Right));
  EXPECT_EQ(g.pos.heroX, 12);
}

struct ArrowCase {
  int code;
  int dx, dy, dir;
};

class ArrowKeyTest : public MapKeysTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, StepsAsItsButton) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(press(GetParam().code));
  EXPECT_EQ(g.pos.heroX, 10 + GetParam().dx);
  EXPECT_EQ(g.pos.heroY, 6 + GetParam().dy);
  EXPECT_EQ(g.pos.heroDir, GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowKeyTest,
                         ::testing::Values(ArrowCase{key::Left, -1, 0, 1}, ArrowCase{key::Right, 1, 0, 2},
                                           ArrowCase{key::Up, 0, -1, 3}, ArrowCase{key::Down, 0, 1, 0}));

struct LetterCase {
  int code;
  std::string place;  // what the key opened; "help 1002" for the world map
};

class LetterKeyTest : public MapKeysTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterKeyTest, OpensItsCommandOnTheMapScreenOnly) {
  const LetterCase& c = GetParam();
  g.flags.keyArmed = kTrue;
  g.flags.mapPaused = kFalse;
  EXPECT_FALSE(press(c.code));  // the setup screen: the commands are hidden
  EXPECT_EQ(g.flags.mapPaused, kFalse);
  EXPECT_TRUE(host.helpCalls.empty());

  mapMode();
  w.setFocus("Command5");
  const std::string shown = LeaveTheWindowOf(c.place);
  EXPECT_TRUE(press(c.code));
  EXPECT_TRUE(host.script.empty());
  EXPECT_EQ(host.modalShown, opened(c.place));
  EXPECT_EQ(seen, shown);
  EXPECT_EQ(g.flags.mapPaused, kTrue);  // the people stop walking while the command runs
  EXPECT_EQ(g.flags.commandBusy, 0);
  if (c.place == "help 1002") {
    ASSERT_EQ(host.helpCalls.size(), 1u);
    EXPECT_EQ(host.helpCalls[0], std::make_pair(HelpCommand::Context, 1002));
  } else {
    EXPECT_TRUE(host.helpCalls.empty());
  }
  EXPECT_EQ(w.focus, "Command5");  // keys leave the focus where it was
  EXPECT_EQ(g.pos.heroX, 10);
  EXPECT_EQ(g.map.stepCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterKeyTest,
    ::testing::Values(LetterCase{'M', "help 1002"}, LetterCase{'m', "help 1002"}, LetterCase{211, "help 1002"},
                      LetterCase{'B', "CrestWindow"}, LetterCase{'b', "CrestWindow"}, LetterCase{186, "CrestWindow"},
                      LetterCase{'F', "FoodMenu"}, LetterCase{'f', "FoodMenu"}, LetterCase{202, "FoodMenu"},
                      LetterCase{'I', "ItemMenu"}, LetterCase{'i', "ItemMenu"}, LetterCase{198, "ItemMenu"},
                      LetterCase{'S', "Investigate key"}, LetterCase{'s', "Investigate key"},
                      LetterCase{196, "Investigate key"}));

TEST_F(MapKeysTest, OnTheSetupScreenOnlyTheEndKeyActs) {
  for (int code : {key::Left, key::Right, key::Up, key::Down, int('M'), int('Q'), int('q'), 192, int('B'), int('F'),
                   int('I'), int('S')}) {
    g.flags.keyArmed = kTrue;
    EXPECT_FALSE(press(code)) << code;
  }
  EXPECT_EQ(g.pos.heroX, 10);
  EXPECT_EQ(g.pos.heroY, 6);
  EXPECT_TRUE(host.helpCalls.empty());
  EXPECT_TRUE(host.modalShown.empty());
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(press(key::End));
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpCalls[0].first, HelpCommand::Contents);
  EXPECT_EQ(g.flags.mapPaused, kTrue);
}

TEST_F(MapKeysTest, UnboundKeysDoNothingButStillNeedARelease) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_FALSE(pressKey(w, 'Z'));
  EXPECT_FALSE(pressKey(w, key::Right));  // no release in between
  EXPECT_EQ(g.pos.heroX, 10);
}

// The command buttons of the map screen: the people stop, no monster can come meanwhile, and
// the focus goes back to the first direction button.
TEST_F(MapKeysTest, TheCommandButtonsRunTheirCommandAndGiveTheFocusBack) {
  mapMode();
  for (const char* b : {"Command2", "Command3", "Command4", "Command5"}) {
    SCOPED_TRACE(b);
    g.flags.mapPaused = kFalse;
    w.setFocus(b);
    const std::string place = std::string(b) == "Command2"   ? "FoodMenu"
                              : std::string(b) == "Command3" ? "ItemMenu"
                              : std::string(b) == "Command4" ? "CrestWindow"
                                                             : "Investigate key";
    seen.clear();
    host.modalShown.clear();
    const std::string shown = LeaveTheWindowOf(place);
    clickControl(w, b);
    EXPECT_TRUE(host.script.empty());
    EXPECT_EQ(host.modalShown, opened(place));
    EXPECT_EQ(seen, shown);
    EXPECT_EQ(g.flags.mapPaused, kTrue);
    EXPECT_EQ(g.flags.commandBusy, 0);
    EXPECT_EQ(w.focus, "button1");
  }
  w.setFocus("Command1");
  clickControl(w, "Command1");
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpCalls[0], std::make_pair(HelpCommand::Context, 1002));
  EXPECT_EQ(w.focus, "button1");
}

// A key that opened a dialog never sees its own release, which goes to the dialog: when the
// dialog has closed, the next key acts at once.
TEST_F(MapKeysTest, TheFirstKeyAfterADialogActs) {
  mapMode();
  g.flags.keyArmed = kTrue;
  host.then("endw", [](Form& f) { pressKey(f, key::Escape); });
  EXPECT_TRUE(pressKey(w, 'Q'));  // released inside the dialog
  EXPECT_TRUE(host.script.empty());
  EXPECT_TRUE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 11);
}

// Back from the help window, or any window that took a key's release, the main window's
// first key acts: it is armed when the window gets the keyboard back.
TEST_F(MapKeysTest, TheFirstKeyAfterTheHelpWindowActs) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(pressKey(w, key::End));  // released in the help window
  ASSERT_EQ(host.helpCalls.size(), 1u);
  activateForm(w);
  EXPECT_TRUE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 11);
}

// Paging through messages with Enter, or a tap of Space, never walks the hero from the
// direction button that holds the focus; the arrows and clicks still walk.
TEST_F(MapKeysTest, EnterAndSpaceOnADirectionButtonDoNotWalk) {
  mapMode();
  for (int code : {key::Enter, key::Space}) {
    SCOPED_TRACE(code);
    w.setFocus("button1");
    g.flags.keyArmed = kTrue;
    EXPECT_TRUE(pressKey(w, code));
    releaseKey(w, code);
    EXPECT_EQ(g.pos.heroX, 10);
    EXPECT_EQ(g.pos.heroY, 6);
  }
  EXPECT_TRUE(press(key::Left));
  EXPECT_EQ(g.pos.heroX, 9);
  clickControl(w, "button2");
  EXPECT_EQ(g.pos.heroX, 10);
}

}  // namespace
}  // namespace nomorika
