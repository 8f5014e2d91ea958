#include "flow_fixture.h"

namespace nomorika {
namespace {

class SetupTest : public test::FlowTest {
 protected:
  void start() { StartUp(g, dir.dir()); }
  void releaseAnyKey() { releaseKey(w, 'A'); }
};

TEST_F(SetupTest, StartUpListsTheBooksAndSeedsTheProblems) {
  dir.write("DATA2/SAVE3.DAT", "\"ユウ\",5,40,100,20,0,1\n\"1\",1,1,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
  host.randomImpl.values = {0.0, 0.95, 0.5};
  start();
  EXPECT_TRUE(w.shown);
  EXPECT_EQ(w.caption, "ノモリカ");
  ASSERT_EQ(w["List1"].items.size(), 8u);
  EXPECT_EQ(w["List1"].items[0], "未登録");
  EXPECT_EQ(w["List1"].items[2], "ユウ");
  EXPECT_EQ(g.books.slotNames[3], "ユウ");
  EXPECT_EQ(g.pacing.nextProblem[1], 0);
  EXPECT_EQ(g.pacing.nextProblem[2], 9);
  EXPECT_EQ(g.pacing.nextProblem[3], 5);
  EXPECT_FALSE(w["ok"].visible);
  EXPECT_FALSE(w["button1"].enabled);
  EXPECT_FALSE(w["mapw"].visible);
  EXPECT_FALSE(w["Timer1"].enabled);
  EXPECT_EQ(w["Option2"].value, 1);
  EXPECT_EQ(w["HScroll1"].value, 5);
}

TEST_F(SetupTest, ASecondCopyEndsBeforeShowingAnything) {
  host.otherCopy = true;
  try {
    start();
    FAIL();
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_FALSE(w.shown);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SetupTest, BadDataStopsStartUpWithTheFileAndLine) {
  dir.write("DATA2/FOOD.DAT", "\"お茶\",10,5\n\"水\",安い,1\n");
  try {
    start();
    FAIL();
  } catch (const ProgramEnded& e) {
    EXPECT_NE(e.status, 0);
  }
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("FOOD.DAT の 2 行目"), std::string::npos);
  // The setup screen needs no table: it is shown first, the fault found right after.
  EXPECT_TRUE(w.shown);
  EXPECT_EQ(host.soundImpl.count("load"), 0);  // no music begins
}

TEST_F(SetupTest, AMissingBookStopsStartUp) {
  dir.remove("DATA2/SAVE4.DAT");
  EXPECT_THROW(start(), ProgramEnded);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("SAVE4.DAT"), std::string::npos);
}

TEST_F(SetupTest, ListClickPutsTheNameInTheBoxAndShowsOk) {
  start();
  clickListLine(w, "List1", 1);
  EXPECT_EQ(g.books.slotIndex, 2);
  EXPECT_EQ(w["Text1"].text, "未登録");
  EXPECT_TRUE(w["ok"].visible);
  EXPECT_EQ(w.focus, "Text1");
}

TEST_F(SetupTest, OkWithUnregisteredOrNoBookDoesNothing) {
  start();
  w["Text1"].text = "タロウ";
  w.setFocus("ok");
  clickControl(w, "ok");  // hidden until a book is chosen
  EXPECT_TRUE(host.modalShown.empty());
  clickListLine(w, "List1", 0);
  w.setFocus("List1");
  clickControl(w, "ok");
  EXPECT_TRUE(host.modalShown.empty());
  EXPECT_EQ(w.focus, "Text1");
  EXPECT_EQ(host.beeps, 1);  // a refused ＯＫ is heard
  w["Text1"].text.clear();
  pressKey(w, key::Enter);
  EXPECT_TRUE(host.modalShown.empty());
  EXPECT_EQ(host.beeps, 2);
}

// The list puts "未登録" in the box selected, so the pupil's first letter replaces it rather
// than making "未登録はなこ", which could never be confirmed.
TEST_F(SetupTest, TypingReplacesTheNameTheListPutInTheBox) {
  start();
  clickListLine(w, "List1", 2);
  EXPECT_TRUE(w["Text1"].textSelected);
  for (char32_t c : std::u32string(U"はなこ")) typeChar(w, c);
  EXPECT_EQ(w["Text1"].text, "はなこ");
  EXPECT_FALSE(w["Text1"].textSelected);
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  pressKey(w, key::Enter);
  EXPECT_EQ(host.modalShown, std::vector<std::string>{"okw"});
  EXPECT_EQ(host.beeps, 0);
}

struct NameCase {
  std::string typed;
  std::string boxAfter;
};
class NameLengths : public SetupTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameLengths, OddNamesGetABlankThatTheListDoesNotShow) {
  start();
  clickListLine(w, "List1", 4);
  w["Text1"].text = GetParam().typed;
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  pressKey(w, key::Enter);
  EXPECT_EQ(host.modalShown, std::vector<std::string>{"okw"});
  EXPECT_EQ(w["Text1"].text, GetParam().boxAfter);
  EXPECT_EQ(w["List1"].items[4], GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameLengths,
                         ::testing::Values(NameCase{"ケン", "ケン"}, NameCase{"ハルカ", "ハルカ "},
                                           NameCase{"ABCDEFG", "ABCDEFG "}, NameCase{"ABCDEFGH", "ABCDEFGH"},
                                           NameCase{"ｺﾞｰﾙﾄﾞ", "ｺﾞｰﾙﾄﾞ"}));

TEST_F(SetupTest, CancelPutsTheStoredNameBack) {
  dir.write("DATA2/SAVE2.DAT", "\"ユウ\",5,40,100,20,0,1\n\"1\",1,1,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
  start();
  clickListLine(w, "List1", 1);
  w["Text1"].text = "ジロウ";
  host.then("okw", [](Form& f) { clickControl(f, "Command2"); });
  clickControl(w, "ok");
  EXPECT_EQ(w["List1"].items[1], "ユウ");
  EXPECT_EQ(w["Text1"].text, "");
  EXPECT_FALSE(w["ok"].visible);
  EXPECT_EQ(w.focus, "List1");
  EXPECT_FALSE(g.win.loaded("okw")->shown);
}

TEST_F(SetupTest, OkwSitsRightOfCentreAndAbove) {
  start();
  clickListLine(w, "List1", 0);
  w["Text1"].text = "リン";
  Twips seen;
  host.then("okw", [&](Form& f) {
    seen = f.place;
    clickControl(f, "Command2");
  });
  clickControl(w, "ok");
  EXPECT_EQ(seen.width, 2100);
  EXPECT_EQ(seen.height, 1545);
  EXPECT_EQ(seen.left, (9660 - 2100) / 2 + 1100);
  EXPECT_EQ(seen.top, (7275 - 1545) / 2 - 550);
}

TEST_F(SetupTest, ExactlyOneLevelIsChosen) {
  start();
  for (const char* o : {"Option3", "Option1", "Option2"}) {
    clickControl(w, o);
    EXPECT_EQ(w["Option1"].value + w["Option2"].value + w["Option3"].value, 1);
    EXPECT_EQ(w[o].value, 1);
  }
}

// The level shown by the options: 3 上級, 2 中級, 1 初級.
int LevelShown(const Form& w) { return w["Option1"].value ? 3 : w["Option2"].value ? 2 : w["Option3"].value ? 1 : 0; }

TEST_F(SetupTest, ChoosingABookBringsBackTheLevelAndFrequencyItWasPlayedWith) {
  writeBook(3, "ユウ");
  writeBook(4, "ケン");
  dir.writeBytes("DATA2/BOOK3.INI", "level=1\nfrequency=8\n");
  start();
  clickListLine(w, "List1", 2);
  EXPECT_EQ(LevelShown(w), 1);
  EXPECT_EQ(w["Option1"].value + w["Option2"].value + w["Option3"].value, 1);
  EXPECT_EQ(w["HScroll1"].value, 8);
  EXPECT_EQ(w["Text1"].text, "ユウ");
  // Another book that keeps no settings finds the screen as it was before.
  clickListLine(w, "List1", 3);
  EXPECT_EQ(LevelShown(w), 2);
  EXPECT_EQ(w["HScroll1"].value, 5);
  // And back again: the adventure starts with what the book was played with.
  clickListLine(w, "List1", 2);
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  clickControl(w, "ok");
  EXPECT_EQ(g.dirs.monDir, dir.dir() + "MON21/");
  EXPECT_EQ(g.pacing.encounterSteps, 9);
  EXPECT_EQ(g.books.played, (BookSettings{1, 8}));
}

TEST_F(SetupTest, ABookWithoutUsableSettingsKeepsTheScreensOwn) {
  const struct {
    const char* what;
    const char* line;  // the line of the book chosen: 3 is a played book, the others empty
    std::string settings;  // BOOK<n>.INI of that book; empty: none
  } cases[] = {
      {"no settings", "3", ""},
      {"a broken file", "3", std::string("\xff\xfe\0\x01", 4)},
      {"a foreign file", "3", "[display]\nlevel=1\n"},
      {"values out of range", "3", "level=5\nfrequency=12\n"},
      {"an empty book, whatever lies beside it", "5", "level=1\nfrequency=9\n"},
  };
  writeBook(3, "ユウ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* n : {"3", "5"}) dir.remove(std::string("DATA2/BOOK") + n + ".INI");
    if (!c.settings.empty()) dir.writeBytes(std::string("DATA2/BOOK") + c.line + ".INI", c.settings);
    test::ScriptedHost h;
    Game game{h};
    StartUp(game, dir.dir());
    Form& main = game.win.Rpgw;
    clickListLine(main, "List1", std::stoi(c.line) - 1);
    EXPECT_EQ(game.books.slotIndex, std::stoi(c.line));
    EXPECT_EQ(LevelShown(main), 2);
    EXPECT_EQ(main["HScroll1"].value, 5);
    EXPECT_TRUE(h.messages.empty());
  }
}

TEST_F(SetupTest, WhatThePupilChoseHimselfIsNeverUndone) {
  writeBook(3, "ユウ");
  writeBook(4, "ケン");
  dir.writeBytes("DATA2/BOOK3.INI", "level=1\nfrequency=8\n");
  start();
  clickControl(w, "Option1");  // 上級, before any book
  moveScroll(w, "HScroll1", 6);
  clickListLine(w, "List1", 3);  // a book without settings
  EXPECT_EQ(LevelShown(w), 3);
  EXPECT_EQ(w["HScroll1"].value, 6);
  clickListLine(w, "List1", 2);  // the book played at 初級, 8
  EXPECT_EQ(LevelShown(w), 1);
  EXPECT_EQ(w["HScroll1"].value, 8);
  moveScroll(w, "HScroll1", 3);  // the pupil changes his mind about the frequency only
  clickListLine(w, "List1", 3);
  EXPECT_EQ(LevelShown(w), 3);  // what the book put there goes ...
  EXPECT_EQ(w["HScroll1"].value, 3);  // ... what the pupil chose stays
}

TEST_F(SetupTest, TheNameBoxRefusesWhatABookCannotStore) {
  start();
  clickListLine(w, "List1", 0);
  w["Text1"].text.clear();
  w.setFocus("Text1");
  for (char32_t c : std::u32string(U"ア\"イ😀〜ウ¥エオカキクケ")) typeChar(w, c);
  EXPECT_EQ(w["Text1"].text, "アイウエオカキク");
  EXPECT_GE(host.beeps, 4);
}

TEST_F(SetupTest, EndKeyOpensHelpContentsOnceArmed) {
  start();
  pressKey(w, key::End);  // no key was released yet
  EXPECT_TRUE(host.helpCalls.empty());
  releaseAnyKey();
  pressKey(w, key::End);
  pressKey(w, key::End);  // held: acts once
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpCalls[0].first, HelpCommand::Contents);
}

TEST_F(SetupTest, HelpButtonOpensContents) {
  start();
  clickControl(w, "Command7");
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpFiles[0], dir.dir() + "ZOVIRODA.HLP");  // the help file beside the program
  EXPECT_EQ(g.flags.mapPaused, kTrue);
}

// Before an adventure there is nothing to record: the close box ends the program at once.
TEST_F(SetupTest, TheCloseBoxEndsTheProgramWithoutRecording) {
  start();
  std::string before = dir.readBytes("DATA2/SAVE1.DAT");
  ASSERT_TRUE(w.onQueryUnload);
  EXPECT_THROW(w.onQueryUnload(0), ProgramEnded);
  EXPECT_EQ(dir.readBytes("DATA2/SAVE1.DAT"), before);
  EXPECT_NO_THROW(w.onQueryUnload(1));  // the game closing its own window goes ahead
}

}  // namespace
}  // namespace nomorika

namespace nomorika {
namespace {

class StartUpSound : public test::FlowTest {};

TEST_F(StartUpSound, TheOpeningMusicPlaysAndMinimisingSilencesIt) {
  StartUp(g, dir.dir());
  auto& calls = host.soundImpl.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "open");
  EXPECT_EQ(calls[1], "load " + dir.dir() + "MCI/open.wav");
  EXPECT_EQ(calls[2].rfind("play 1 ", 0), 0u);
  EXPECT_EQ(calls[2].substr(calls[2].size() - 3), " -1");
  calls.clear();
  Form& w = g.win.Rpgw;
  w.state = WindowState::Minimized;
  w.onResize();
  EXPECT_EQ(calls, std::vector<std::string>{"halt 1"});
  EXPECT_EQ(w.place.width, 9660);
  calls.clear();
  w.state = WindowState::Normal;
  w.onResize();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rfind("play 1 ", 0), 0u);
}

// The tables, the sound device and the music wait until the setup screen is painted; an
// adventure begun before that reads and opens what it needs, and keeps its own music.
TEST_F(StartUpSound, WhatTheSetupScreenDoesNotShowWaitsForItsFirstPaint) {
  host.holdFirstPaint = true;
  StartUp(g, dir.dir());
  EXPECT_TRUE(g.win.Rpgw.shown);
  EXPECT_FALSE(g.tables.read);
  EXPECT_TRUE(host.soundImpl.calls.empty());
  host.paint();
  EXPECT_TRUE(g.tables.read);
  EXPECT_EQ(host.soundImpl.count("load"), 1);  // the opening music
}

TEST_F(StartUpSound, AnAdventureBegunBeforeThePaintKeepsItsOwnMusic) {
  host.holdFirstPaint = true;
  beginAdventure(0, "ユウ");
  EXPECT_TRUE(g.tables.read);
  EXPECT_GT(g.pictures.tiles.width, 0);
  auto& calls = host.soundImpl.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "open");
  const auto loads = host.soundImpl.count("load");
  host.paint();
  EXPECT_EQ(host.soundImpl.count("load"), loads);  // no opening music over the map
  for (const std::string& c : calls) EXPECT_EQ(c.find("open.wav"), std::string::npos) << c;
}

TEST_F(StartUpSound, WithoutADeviceTheGameSaysSoOnceAndRunsSilently) {
  host.soundImpl.canOpen = false;
  StartUp(g, dir.dir());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "ノモリカ: サウンドは使用できません");
  EXPECT_EQ(g.sound.soundOff, kTrue);
  EXPECT_TRUE(g.win.Rpgw.shown);
  EXPECT_EQ(host.soundImpl.count("load"), 0);
}

}  // namespace
}  // namespace nomorika

namespace nomorika {
namespace {

class StartUpPictures : public test::FlowTest {};

// The setup screen shows the direction buttons alone: the other strips are read when first
// needed, the glyphs then going to the notation renderer.
TEST_F(StartUpPictures, TheSetupScreenReadsOnlyItsOwnStrip) {
  host.images[dir.dir() + "GRA2/glyphs.png"] = Surface(303, 19, kWhite);
  StartUp(g, dir.dir());
  EXPECT_GT(g.pictures.buttons.width, 0);
  EXPECT_EQ(g.pictures.tiles.width, 0);
  EXPECT_EQ(g.notation.canvas.glyphs.width, 0);
  LoadPictures(g);
  EXPECT_EQ(g.notation.canvas.glyphs.width, 303);
  EXPECT_EQ(g.notation.canvas.glyphs.at(5, 5), kWhite);
  EXPECT_GT(g.pictures.tiles.width, 0);
}

}  // namespace
}  // namespace nomorika
