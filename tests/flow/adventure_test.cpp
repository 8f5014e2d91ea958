#include "flow_fixture.h"

namespace nomorika {
namespace {

class AdventureTest : public test::FlowTest {};

TEST_F(AdventureTest, ScrollBarSetsHowOftenProblemsCome) {
  const struct {
    // The rows lie on steps = 25 - 2 × scroll: 1 gives 23, 5 gives 15 and 9 gives 7. A higher
    // setting therefore brings problems sooner.
    int scroll, steps;
  } cases[] = {{1, 23}, {5, 15}, {9, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scroll);
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 0, "ユウ", "Option2", c.scroll);
    EXPECT_EQ(game.pacing.encounterSteps, c.steps);
  }
}

TEST_F(AdventureTest, LevelChoosesTheMonsterFolder) {
  const struct {
    const char* option;
    // The folder's last digit runs against the option's number: Option1 leads to MON23 and Option3
    // to MON21.
    const char* folder;
  } cases[] = {{"Option1", "MON23/"}, {"Option2", "MON22/"}, {"Option3", "MON21/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 0, "ユウ", c.option);
    EXPECT_EQ(game.dirs.monDir, dir.dir() + c.folder);
  }
}

TEST_F(AdventureTest, MonsterFolderIsFoundWhateverItsCase) {
  std::filesystem::rename(dir.path("MON21"), dir.path("mon21"));  // its monsters go along
  beginAdventure(0, "ユウ", "Option3");
  // The path must carry the name as it stands on the disk, because a file system that minds case
  // would not find MON21 here.
  EXPECT_EQ(g.dirs.monDir, dir.dir() + "mon21/");
}

// The map's strips are read when the adventure starts; a missing one is reported then, with the
// message start-up gave before, and the program ends.
TEST_F(AdventureTest, AMissingMapStripIsReportedWhenTheAdventureStarts) {
  // With anyImage off the host no longer supplies a picture for whatever is asked. The buttons are
  // given by hand so that the first picture missed is tiles.png.
  host.anyImage = false;
  host.images[dir.dir() + "GRA2/buttons.png"] = Surface(128, 32);
  try {
    beginAdventure(0, "ユウ");
    // FAIL leaves the test at once, so the checks on the message are not run when the start
    // wrongly succeeds.
    FAIL() << "the adventure started without its tiles";
  } catch (const ProgramEnded& e) {
    EXPECT_NE(e.status, 0);
  }
  ASSERT_EQ(host.messages.size(), 1u);
  // The message is checked in three parts, the general line, the file name and the cause, so the
  // folder's path in it does not matter.
  EXPECT_NE(host.messages[0].find("ゲームのデータに誤りがあります。"), std::string::npos);
  EXPECT_NE(host.messages[0].find("tiles.png"), std::string::npos);
  EXPECT_NE(host.messages[0].find("ファイルが見つかりません。"), std::string::npos);
}

TEST_F(AdventureTest, NewAdventureStartsFromTheTemplateWithTheTypedName) {
  beginAdventure(0, "ハルカ");
  // The odd-length name carries the blank the setup screen gave it.
  EXPECT_EQ(g.hero.heroName, "ハルカ ");
  EXPECT_EQ(g.hero.heroLevel, 1);
  EXPECT_EQ(g.hero.heroGold, 50);
  // savedGold holds the gold as of the last recording; with nothing recorded yet it equals what
  // the template gives.
  EXPECT_EQ(g.hero.savedGold, 50);
  EXPECT_EQ(g.pos.mapName, "101");
  EXPECT_EQ(g.bag.foodBag[1], 1);  // the template's first food
  EXPECT_EQ(g.books.slotIndex, 1);
}

TEST_F(AdventureTest, ExistingBookKeepsItsStoredName) {
  writeBook(3, "ユウ", "101", 345);
  // The typed name differs from the stored one on purpose, so the check on heroName shows which of
  // the two was used.
  beginAdventure(2, "ジロウ");
  EXPECT_EQ(g.hero.heroName, "ユウ");
  EXPECT_EQ(g.hero.heroLevel, 5);
  EXPECT_EQ(g.hero.heroGold, 345);
  EXPECT_EQ(g.hero.savedGold, 345);
  EXPECT_EQ(g.pos.heroX, 3);
  EXPECT_EQ(g.pos.heroY, 4);
}

TEST_F(AdventureTest, MapScreenReplacesTheSetupScreen) {
  writeBook(2, "ユウ");
  beginAdventure(1, "ユウ");
  // The confirming dialog stays loaded after it closes, so it is looked up and found hidden.
  EXPECT_FALSE(g.win.loaded("okw")->shown);
  for (const char* c : {"ok", "Option1", "Option2", "Option3", "HScroll1", "Label3", "Label8", "Label6", "Label10",
                        "Label12", "Label13", "Text1", "List1"}) {
    EXPECT_FALSE(w[c].visible) << c;
  }
  for (const char* c : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "mapw"})
    EXPECT_TRUE(w[c].visible) << c;
  for (const char* b : {"button1", "button2", "button3", "button4"}) EXPECT_TRUE(w[b].enabled) << b;
  EXPECT_EQ(w.focus, "button1");
  // The previous position begins on the hero's own square, 3 and 4 as the fixture's book has it,
  // since no step has been taken.
  EXPECT_EQ(g.pos.prevX, 3);
  EXPECT_EQ(g.pos.prevY, 4);
  EXPECT_EQ(w["Label1"].caption, " 主人公：ユウ  レベル： 5");
  EXPECT_EQ(w["Label2"].caption, " 体力 ：40/52 所持金：100G");
  EXPECT_EQ(w.caption, "ノモリカ２  ：テストの町");
  // The marks are indexed by x first and then y, so [3][4] is the square of heroX 3 and heroY 4.
  EXPECT_EQ(g.map.heroMark[3][4], 1);
}

TEST_F(AdventureTest, CaptionNamesTheHeroWhereTheTitleHasAnAsterisk) {
  // A name of odd length is stored with one blank after it; the caption shows it without.
  const struct {
    const char* typed;
    const char* caption;
    const char* stored;
  } cases[] = {{"ユウ", "ノモリカ２  ：ユウの家", "ユウ"}, {"ハルカ", "ノモリカ２  ：ハルカの家", "ハルカ "}};
  writeMap("101", "*の家");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    writeBook(2, c.stored);  // as the game records it
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 1, c.typed);
    EXPECT_EQ(game.hero.heroName, c.stored);
    EXPECT_EQ(game.win.Rpgw.caption, c.caption);
  }
}

TEST_F(AdventureTest, TownMapFollowsAStartInATown) {
  const struct {
    const char* map;
    // Starting on map 150 makes 150 the town map, while starting on 50 leaves it at 101. The third
    // row alone could not tell these two apart.
    const char* townMap;
  } cases[] = {{"150", "150"}, {"50", "101"}, {"101", "101"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    writeBook(4, "ユウ", c.map);
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 3, "ユウ");
    EXPECT_EQ(game.pos.mapName, c.map);
    EXPECT_EQ(game.pos.townMap, c.townMap);
  }
}

TEST_F(AdventureTest, AnUnreadableBookStopsTheStart) {
  writeBook(5, "ユウ");
  // The whole book is written first and then its main file is replaced, so the one fault is the x
  // standing where the hero's column should be a number.
  dir.write("DATA2/SAVE5.DAT", "\"ユウ\",5,40,100,20,0,1\n\"101\",x,4,\"101\"\n");
  // The steps are spelled out so that EXPECT_THROW covers the ok click alone: the setup screen
  // must open, and the line be chosen, although the book is bad.
  StartUp(g, dir.dir());
  clickListLine(w, "List1", 4);
  // The answer is queued before the click because the dialog opens and is answered while the click
  // is still being handled.
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  EXPECT_THROW(clickControl(w, "ok"), ProgramEnded);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("SAVE5.DAT"), std::string::npos);
  EXPECT_FALSE(w["button1"].enabled);
}

// The master's words and the people's last lines are read when the adventure starts: a fault
// in them stops the start, naming the file and line, before a single step is played.
TEST_F(AdventureTest, BadFinaleFilesStopTheStartBeforeAnyPlay) {
  // Nine words are the least allowed. Adding six makes fifteen, one above the limit of fourteen,
  // and the case of eight lies one below the minimum.
  const std::string nine = "\"一\"\n\"二\"\n\"三\"\n\"四\"\n\"五\"\n\"六\"\n\"七\"\n\"八\"\n\"九\"\n";
  const struct {
    const char* what;
    const char* file;
    std::string text;  // UTF-8 lines; empty: the file is missing
    const char* told;
  } cases[] = {
      {"eight words", "lastmesg.txt", "\"一\"\n\"二\"\n\"三\"\n\"四\"\n\"五\"\n\"六\"\n\"七\"\n\"八\"\n",
       "lastmesg.txt: 導師の言葉は 9 個から 14 個まで必要ですが、8 個しかありません。"},
      {"fifteen words", "lastmesg.txt", nine + "\"十\"\n\"十一\"\n\"十二\"\n\"十三\"\n\"十四\"\n\"十五\"\n",
       "lastmesg.txt の 15 行目: 導師の言葉は 14 個までですが、これは 15 個目です。"},
      {"a stray quote", "lastmesg.txt", "\"一\"\n\"二\"\n三\"の\n" + nine, "lastmesg.txt の 3 行目: "},
      {"a missing speech", "lastmesg.txt", "", "lastmesg.txt: ファイルが見つからないか、読み込めません。"},
      {"a fifth person", "MESSAGE.DAT", "\"a\",\"b\"\n\"c\",\"d\"\n\"e\",\"f\"\n\"g\",\"h\"\n\"i\",\"j\"\n",
       "MESSAGE.DAT の 5 行目: 人々の言葉は 1 人 2 行で 4 人までですが、これは 5 人目です。"},
      {"a text left open", "MESSAGE.DAT", "\"a\",\"b\"\n\"c\n", "MESSAGE.DAT の 2 行目: "},
      {"missing lines of the ending", "MESSAGE.DAT", "", "MESSAGE.DAT: ファイルが見つからないか、読み込めません。"},
  };
  writeBook(2, "ユウ");
  // The good bytes are kept because each case spoils one of the two files. Both are put back at
  // the start of a pass, so a fault or a removal from the case before cannot cause the next
  // message.
  const std::string speech = dir.readBytes("DATA2/lastmesg.txt"), talk = dir.readBytes("DATA2/MESSAGE.DAT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.writeBytes("DATA2/lastmesg.txt", speech);
    dir.writeBytes("DATA2/MESSAGE.DAT", talk);
    const std::string path = std::string("DATA2/") + c.file;
    if (c.text.empty()) dir.remove(path);
    else dir.write(path, c.text);
    test::ScriptedHost h;
    Game game{h};
    int status = 0;
    try {
      begin(h, game, 1, "ユウ");
      // ADD_FAILURE does not leave the test, so status stays 0, the checks below still run and the
      // remaining cases get their turn unless an ASSERT fails.
      ADD_FAILURE() << "the adventure started";
    } catch (const ProgramEnded& e) {
      status = e.status;
    }
    EXPECT_NE(status, 0);
    ASSERT_EQ(h.messages.size(), 1u);
    // Part of the message is enough: for the stray quote and the open text the table fixes the
    // file and the line and leaves the rest of the wording free.
    EXPECT_NE(h.messages[0].find(c.told), std::string::npos) << h.messages[0];
    Form& main = game.win.Rpgw;
    EXPECT_FALSE(main["mapw"].visible);
    EXPECT_FALSE(main["button1"].enabled);
    EXPECT_FALSE(main["Timer1"].enabled);
    // The flag must stay false even when lastmesg.txt was good and the fault is in MESSAGE.DAT.
    EXPECT_FALSE(game.places.finaleTextsRead);
  }
}

TEST_F(AdventureTest, TheFinaleFilesAreReadAtTheStartForTheEnd) {
  // The second line holds two texts, so eight lines give nine words and just reach the minimum:
  // texts are counted, not lines.
  dir.write("DATA2/lastmesg.txt", "\"よく来た、*\"\n\"一\",\"二\"\n\"三\"\n\"四\"\n\"五\"\n\"見事\"\n\"さらば\"\n\"おわり\"\n");
  dir.write("DATA2/MESSAGE.DAT", "\"ありがとう\",\"またね\"\n");
  beginAdventure(0, "ハルカ");
  EXPECT_TRUE(g.places.finaleTextsRead);
  // The asterisk is kept as written although the name is already known at this point.
  EXPECT_EQ(g.places.masterWords,
            (std::vector<std::string>{"よく来た、*", "一", "二", "三", "四", "五", "見事", "さらば", "おわり"}));
  EXPECT_EQ(g.places.endingLines, (std::vector<std::string>{"ありがとう", "またね"}));
}

}  // namespace
}  // namespace nomorika
