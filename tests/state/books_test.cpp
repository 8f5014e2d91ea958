/*
 * Records a book with SaveBook, reads it with ReadBook or ReadBookName, and inspects the bytes in
 * DATA2 around those calls. A fixture supplies a game folder and a Game tied to a scripted host,
 * so a test can alter the state, make a write fail, or plant a malformed SAVE or TAKARA file. What
 * was recorded must come back in the state and in an exact byte form. A refused recording must
 * leave the old bytes standing, and a malformed book must end in a DataError. The tables have to
 * be loaded before a book is read, because its numbers are checked against them.
 */
#include "state/books.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "book_calls.h"
#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

// The host is declared before the game because members are built in that order and the game's
// constructor takes the host.
class BooksTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  test::ScriptedHost host;
  Game g{host};
  void SetUp() override {
    // The folder has to be known first: LoadTables reads its files from there.
    g.dirs.appDir = dir.dir();
    LoadTables(g);
  }
  // The values differ from slot to slot, so a swapped field or a shifted row shows up in the
  // comparison.
  void fillState() {
    // The last 0 has no place in the book: the first record ends with the seventh value, here 3.
    g.hero = {"アキ ", 7, 33, 1234, 567, 2, 3, 0};
    g.pos.mapName = "205";
    g.pos.heroX = 20;
    g.pos.heroY = 1;
    g.pos.townMap = "150";
    for (int i = 1; i <= 8; ++i) {
      g.bag.foodBag[i] = i;
      // Food runs 1 to 8 and items 8 to 1, so exchanging the two lines of the file or reversing
      // one of them cannot pass.
      g.bag.itemBag[i] = 9 - i;
    }
    g.bag.crests = {0, 23, 0, 25, 26};
    g.chests.chestCount = 3;
    // Chests count from 1 as well. Each becomes one row of kind, content and state, so this one is
    // written as 1,300,-1.
    g.chests.chestKind[1] = 1, g.chests.chestContent[1] = 300, g.chests.chestState[1] = -1;
    g.chests.chestKind[2] = 2, g.chests.chestContent[2] = 4, g.chests.chestState[2] = 2;
    g.chests.chestKind[3] = 9, g.chests.chestContent[3] = 12, g.chests.chestState[3] = 0;
  }
};

TEST_F(BooksTest, WrittenAndReadBackFieldForField) {
  fillState();
  ASSERT_TRUE(SaveBook(g, "3"));
  // Copies are needed because ReadBook fills the same game that was recorded.
  HeroRecord before = g.hero;
  Bag bagBefore = g.bag;
  Chests chestsBefore = g.chests;
  // Emptied so that values left over from the recording cannot pass for values read from the file.
  g.hero = {};
  g.bag = {};
  g.chests = {};
  EXPECT_EQ(ReadBook(g, "3"), "アキ ");  // the trailing blank of an odd-length name survives
  EXPECT_EQ(g.hero.heroLevel, before.heroLevel);
  EXPECT_EQ(g.hero.heroHp, before.heroHp);
  EXPECT_EQ(g.hero.heroExp, before.heroExp);
  EXPECT_EQ(g.hero.heroGold, before.heroGold);
  EXPECT_EQ(g.hero.travelAbility, 2);
  EXPECT_EQ(g.hero.travelMode, 3);
  EXPECT_EQ(g.pos.mapName, "205");
  EXPECT_EQ(g.pos.heroX, 20);
  EXPECT_EQ(g.pos.heroY, 1);
  EXPECT_EQ(g.pos.townMap, "150");
  EXPECT_EQ(g.bag.foodBag, bagBefore.foodBag);
  EXPECT_EQ(g.bag.itemBag, bagBefore.itemBag);
  EXPECT_EQ(g.bag.crests, bagBefore.crests);
  EXPECT_EQ(g.chests.chestCount, 3);
  EXPECT_EQ(g.chests.chestState, chestsBefore.chestState);
  EXPECT_EQ(g.chests.chestContent, chestsBefore.chestContent);
}

TEST_F(BooksTest, FilesAreQuotedCrLfShiftJis) {
  fillState();
  // Without the quotes around text, this comma would split the name into two fields and shift the
  // numbers after it.
  g.hero.heroName = "A,B";
  ASSERT_TRUE(SaveBook(g, "2"));
  std::string save = dir.readBytes("DATA2/SAVE2.DAT");
  // Text is quoted and numbers are bare. Cutting at the first CR LF also shows that the record
  // ends in that pair.
  EXPECT_EQ(save.substr(0, save.find("\r\n")), "\"A,B\",7,33,1234,567,2,3");
  // The leading CR LF ties the match to the start of a line, so the four remaining records must
  // follow in this order.
  EXPECT_NE(save.find("\r\n\"205\",20,1,\"150\"\r\n1,2,3,4,5,6,7,8\r\n8,7,6,5,4,3,2,1\r\n23,0,25,26\r\n"),
            std::string::npos);
  // The file has no count of its own: three chests are simply three rows.
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA2.DAT"), "1,300,-1\r\n2,4,2\r\n9,12,0\r\n");
  g.hero.heroName.clear();
  EXPECT_EQ(ReadBook(g, "2"), "A,B");
  EXPECT_EQ(ReadBookName(g, 2), "A,B");
}

TEST_F(BooksTest, AnEmptyChestFileReadsAsNoChestsAndIsWrittenBackEmpty) {
  // The number of rows is the number of chests, so a file of zero bytes is valid and means none.
  EXPECT_EQ(ReadBook(g, "4"), "");
  EXPECT_EQ(g.chests.chestCount, 0);
  ASSERT_TRUE(SaveBook(g, "4"));
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA4.DAT"), "");
}

TEST_F(BooksTest, RecordingBookFiveLeavesTheTemplateUnchanged) {
  std::string save0 = dir.readBytes("DATA2/SAVE0.DAT"), chests0 = dir.readBytes("DATA2/TAKARA0.DAT");
  // Book 0 is the template of a new adventure: it is read into the game and then recorded under
  // another number.
  ReadBook(g, "0");
  g.hero.heroName = "ミナ";
  g.hero.heroGold = 999;
  ASSERT_TRUE(SaveBook(g, "5"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE0.DAT"), save0);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA0.DAT"), chests0);
  EXPECT_EQ(ReadBookName(g, 5), "ミナ");
  // The two chests came from the template and were not changed, so book 5 must get the same chest
  // bytes.
  EXPECT_EQ(g.chests.chestCount, 2);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA5.DAT"), chests0);
}

TEST_F(BooksTest, AFailedWriteLeavesTheOldBookAndTellsThePlayer) {
  fillState();
  ASSERT_TRUE(SaveBook(g, "6"));
  std::string oldSave = dir.readBytes("DATA2/SAVE6.DAT"), oldChests = dir.readBytes("DATA2/TAKARA6.DAT");
  // Something not ours where the new chest file would be created makes the write fail halfway.
  std::filesystem::create_directory(dir.path("DATA2/" + chestTempName(6)));
  // Both halves of the book would now come out different, gold 1 in SAVE6 and no rows in TAKARA6,
  // so replacing either file would be noticed.
  g.hero.heroGold = 1;
  g.chests.chestCount = 0;
  EXPECT_FALSE(SaveBook(g, "6"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE6.DAT"), oldSave);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA6.DAT"), oldChests);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("記録されていません"), std::string::npos);
  // Neither the half-made save file nor the commit note may stay beside the old pair.
  EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/" + saveTempName(6))));
  EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/" + commitNoteName(6))));
}

// Several error numbers share one reason: three mean the folder refuses, two that the disk is
// full, and EILSEQ that a character cannot be stored. Others, 0 included, get the general
// sentence.
TEST(NotRecordedMessage, SaysWhyInWordsAPupilKnows) {
  const struct {
    int err;
    const char* why;
  } cases[] = {{EACCES, "フォルダに書き込めません。"}, {EPERM, "フォルダに書き込めません。"},
               {EROFS, "フォルダに書き込めません。"},   {ENOSPC, "ディスクがいっぱいです。"},
               {EDQUOT, "ディスクがいっぱいです。"},   {EILSEQ, "冒険の書に書けない文字があります。"},
               {EIO, "ファイルを書き込むときに問題が起きました。"},
               {0, "ファイルを書き込むときに問題が起きました。"}};
  for (const auto& c : cases)
    EXPECT_EQ(NotRecordedMessage(c.err), std::string("冒険の書に記録できませんでした。\n") + c.why + "\n今回の冒険は記録されていません。")
        << c.err;
}

// A read-only folder refuses every file the recording makes; a full disk refuses to take the
// bytes. Either way the pupil hears why, standard error keeps its line, and the book stands.
TEST_F(BooksTest, AFailedRecordingTellsThePupilWhy) {
  fillState();
  ASSERT_TRUE(SaveBook(g, "6"));
  const std::string oldSave = dir.readBytes("DATA2/SAVE6.DAT"), oldChests = dir.readBytes("DATA2/TAKARA6.DAT");
  test::BookCalls probe;
  // A run without failures lists the calls a recording makes. It records the same state again, so
  // the bytes kept above still match.
  ASSERT_TRUE(SaveBook(g, "6", probe));
  // Turns a call's name into its position counted from 1, which is how BookCalls numbers the call
  // to fail: a name found at index 0 gives 1. Looking it up keeps the cases valid when calls are
  // added before it.
  auto firstCall = [&](const std::string& name) {
    const auto at = std::find(probe.names.begin(), probe.names.end(), name);
    EXPECT_NE(at, probe.names.end()) << name;
    return int(at - probe.names.begin()) + 1;
  };
  const struct {
    const char* what;
    test::BookCalls::Mode mode;
    int at, err;
    const char* told;
  } cases[] = {
      {"a read-only folder", test::BookCalls::Mode::FailFromThereOn, firstCall("open SAVE6.DAT.tmp"), EROFS, "フォルダに書き込めません。"},
      {"a folder of another user", test::BookCalls::Mode::FailFromThereOn, firstCall("open SAVE6.DAT.tmp"), EACCES,
       "フォルダに書き込めません。"},
      {"a full disk", test::BookCalls::Mode::FailOnce, firstCall("write"), ENOSPC, "ディスクがいっぱいです。"},
      {"a full disk found at the flush", test::BookCalls::Mode::FailOnce, firstCall("fsync"), ENOSPC, "ディスクがいっぱいです。"},
      {"a failing disk", test::BookCalls::Mode::FailOnce, firstCall("write"), EIO, "ファイルを書き込むときに問題が起きました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up in the host, so without this the count of one below would fail from the
    // second case on.
    host.messages.clear();
    // Differs from the recorded 567, so a save file that was replaced after all would not match
    // the old bytes.
    g.hero.heroGold = 1;
    test::BookCalls failing(c.mode, c.at);
    failing.error = c.err;
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call alone, and the capture must be ended before the
    // next case starts another.
    EXPECT_FALSE(SaveBook(g, "6", failing));
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "ノモリカ: " + NotRecordedMessage(c.err));
    // The line above compares with the function's own answer; this one checks the reason against
    // text written out in the table.
    EXPECT_NE(host.messages[0].find(c.told), std::string::npos);
    EXPECT_NE(host.messages[0].find("今回の冒険は記録されていません"), std::string::npos);
    EXPECT_NE(stderrText.find("could not record book 6"), std::string::npos) << stderrText;
    // Standard error carries the system's wording of the same error, while the player gets the
    // plain sentence.
    EXPECT_NE(stderrText.find(std::strerror(c.err)), std::string::npos) << stderrText;
    EXPECT_EQ(dir.readBytes("DATA2/SAVE6.DAT"), oldSave);
    EXPECT_EQ(dir.readBytes("DATA2/TAKARA6.DAT"), oldChests);
  }
}

// The emoji has no Shift_JIS form, so the recording is refused and the save file keeps its bytes.
TEST_F(BooksTest, ANameTheCodePageCannotHoldIsNotRecorded) {
  fillState();
  std::string old = dir.readBytes("DATA2/SAVE1.DAT");
  g.hero.heroName = "😀";
  EXPECT_FALSE(SaveBook(g, "1"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE1.DAT"), old);
}

struct BadBook {
  std::string save;
  // The line the error must name; 0 stands for a file that ends before all five records are there.
  int line;
};
class BadBooks : public BooksTest, public ::testing::WithParamInterface<BadBook> {};

TEST_P(BadBooks, AreDataErrors) {
  // Just the save file is replaced; the chest file of book 7 stays as the fixture made it.
  dir.write("DATA2/SAVE7.DAT", GetParam().save);
  try {
    ReadBook(g, "7");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "SAVE7.DAT");
    EXPECT_EQ(e.line, GetParam().line);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadBooks,
                         ::testing::Values(BadBook{"\"a\",1,20,0,50,0,1\n\"101\",10,6,\"101\"\n", 0},
                                           BadBook{"\"a\",x,20,0,50,0,1\n\"101\",10,6,\"101\"\n0\n0\n0\n", 1},
                                           BadBook{"\"a\",1,20,0,50,0,1\n\"101\",21,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 2},
                                           BadBook{"\"a\",1,20,0,50,0,1\n\"101\",1,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,99\n0,0,0,0\n", 4},
                                           // A name the book could not record again (a carriage return inside it).
                                           BadBook{"Ha\rna,1,20,0,50,0,1\n\"101\",1,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 1},
                                           // A map named by anything but a number is named where the book says it.
                                           BadBook{"\"a\",1,20,0,50,0,1\n\"../x\",1,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 2},
                                           BadBook{"\"a\",1,20,0,50,0,1\n\"101\",1,6,\"\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 2}));

// Numbers the game later uses as indexes are checked when the book is read, so a bad book
// stops the start of the adventure naming its file and line, and never reaches a table.
struct BookNumberCase {
  const char* what;
  const char* file;  // "SAVE" or "TAKARA"
  std::string text;  // the whole file; the other file of the book stays well formed
  int line;          // 0: the book reads
  std::string fault;  // the start of what the message expects
};

// Builds the text of a save file and writes nothing: the position and empty bags are fixed, so a
// case varies just the hero record or the crests.
std::string Save(const std::string& hero, const std::string& crests = "0,0,0,0") {
  return hero + "\n\"101\",10,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n" + crests + "\n";
}

TEST_F(BooksTest, NumbersUsedAsIndexesAreCheckedWhenTheBookIsRead) {
  // A table of twelve levels: the book's level must be one of them.
  std::string levels;
  // Level k gets the row 20 + k, then 0 for the first level and 10 * k after it: level 3 is 23,30
  // and level 12 is 32,120. The first number is the highest HP of that level, hence the limits 23
  // and 32 in the cases.
  for (int k = 1; k <= 12; ++k) levels += std::to_string(20 + k) + "," + std::to_string(k == 1 ? 0 : 10 * k) + "\n";
  dir.write("DATA2/LEVEL.DAT", levels);
  // SetUp already loaded the fixture's own table, so the new one counts only after loading again.
  LoadTables(g);
  // Level 3 with HP 20 lies within the limit of 23, so a case that keeps this hero can fail only
  // through the number it changes.
  const std::string hero = "\"a\",3,20,0,50,0,1";
  const std::vector<BookNumberCase> cases = {
      {"crests in their own slots", "SAVE", Save(hero, "23,24,25,26"), 0, ""},
      {"crest 23 in the second slot", "SAVE", Save(hero, "0,23,0,0"), 5, "2 番目の項目（紋章の道具の番号）は 0 か 24 ですが、「23」"},
      {"crest 27 in the fourth slot", "SAVE", Save(hero, "0,0,0,27"), 5, "4 番目の項目（紋章の道具の番号）は 0 か 26 ですが、「27」"},
      {"an item number as a crest", "SAVE", Save(hero, "5,0,0,0"), 5, "1 番目の項目（紋章の道具の番号）は 0 か 23 ですが、「5」"},
      {"travel ability 3", "SAVE", Save("\"a\",3,20,0,50,3,1"), 0, ""},
      {"travel ability 4", "SAVE", Save("\"a\",3,20,0,50,4,1"), 1, "6 番目の項目（移動の能力）には 0 から 3 までの整数"},
      {"travel ability -1", "SAVE", Save("\"a\",3,20,0,50,-1,1"), 1, "6 番目の項目（移動の能力）には 0 から 3 までの整数"},
      {"the last level of the table", "SAVE", Save("\"a\",12,20,0,50,0,1"), 0, ""},
      {"HP 0", "SAVE", Save("\"a\",3,0,0,50,0,1"), 0, ""},
      {"HP at the level's maximum", "SAVE", Save("\"a\",3,23,0,50,0,1"), 0, ""},
      {"HP one above the level's maximum", "SAVE", Save("\"a\",3,24,0,50,0,1"), 1,
       "3 番目の項目（レベル 3 の体力）には 0 から 23 までの整数が必要ですが、「24」"},
      {"HP -1", "SAVE", Save("\"a\",12,-1,0,50,0,1"), 1, "3 番目の項目（レベル 12 の体力）には 0 から 32 までの整数"},
      {"a level past the table", "SAVE", Save("\"a\",13,20,0,50,0,1"), 1, "2 番目の項目（レベル）には 1 から 12 までの整数"},
      {"level 0", "SAVE", Save("\"a\",0,20,0,50,0,1"), 1, "2 番目の項目（レベル）には 1 から 12 までの整数"},
      {"an item number 32", "SAVE", "\"a\",3,20,0,50,0,1\n\"101\",10,6,\"101\"\n0,0,0,0,0,0,0,0\n1,32,0,0,0,0,0,0\n0,0,0,0\n", 4,
       "2 番目の項目（道具の番号）には 0 から 31 までの整数"},
      {"a food number -1", "SAVE", "\"a\",3,20,0,50,0,1\n\"101\",10,6,\"101\"\n0,0,-1,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 3,
       "3 番目の項目（食べ物の番号）には 0 から 31 までの整数"},
      {"a map named by a path", "SAVE", "\"a\",3,20,0,50,0,1\n\"../1\",10,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n", 2,
       "1 番目の項目（地図の番号）は数字だけで書きます"},
      {"every kind of chest at its limits", "TAKARA", "1,0,-1\n2,1,4\n2,31,0\n3,1,0\n3,31,2\n9,-5,0\n2,25,1\n", 0, ""},
      {"chest kind 4", "TAKARA", "1,10,0\n4,1,0\n", 2, "1 番目の項目（宝箱の種類）は 1（お金）、2（道具）、3（食べ物）、9（モンスター）のどれかですが、「4」"},
      {"chest kind 0", "TAKARA", "0,1,0\n", 1, "1 番目の項目（宝箱の種類）は"},
      {"an item chest holding item 0", "TAKARA", "1,10,0\n1,10,0\n2,0,0\n", 3, "2 番目の項目（宝箱の道具の番号）には 1 から 31 までの整数"},
      {"an item chest holding item 32", "TAKARA", "2,32,0\n", 1, "2 番目の項目（宝箱の道具の番号）には 1 から 31 までの整数"},
      {"a food chest holding food 32", "TAKARA", "3,32,0\n", 1, "2 番目の項目（宝箱の食べ物の番号）には 1 から 31 までの整数"},
      {"a gold chest of -1 gold", "TAKARA", "1,-1,0\n", 1, "2 番目の項目（宝箱のお金）には 0 から 32767 までの整数"},
      {"chest state 5", "TAKARA", "1,10,5\n", 1, "3 番目の項目（宝箱の状態）には -1 から 4 までの整数"},
      {"chest state -2", "TAKARA", "9,0,-2\n", 1, "3 番目の項目（宝箱の状態）には -1 から 4 までの整数"},
  };
  for (const BookNumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool save = std::string(c.file) == "SAVE";
    // Both files are written anew for each case, so a bad one from the case before cannot cause
    // this one's error.
    dir.write("DATA2/SAVE7.DAT", save ? c.text : Save(hero));
    dir.write("DATA2/TAKARA7.DAT", save ? "" : c.text);
    // Here 0 means that the book reads, unlike in BadBook, where it is a line number to expect.
    if (c.line == 0) {
      EXPECT_NO_THROW(ReadBook(g, "7"));
      continue;
    }
    try {
      ReadBook(g, "7");
      // ADD_FAILURE notes the miss and lets the remaining cases run, where FAIL would leave the
      // test.
      ADD_FAILURE() << "read without an error";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file, std::string(c.file) + "7.DAT");
      EXPECT_EQ(e.line, c.line);
      // A starts-with check: rfind from position 0 can match only at the beginning. The rest of
      // the message, such as the value found, may follow.
      EXPECT_EQ(e.expected.rfind(c.fault, 0), 0u) << e.expected;
      EXPECT_EQ(std::string(e.what()), e.file + " の " + std::to_string(c.line) + " 行目: " + e.expected);
    }
  }
  // What a book accepted is what the game holds.
  dir.write("DATA2/SAVE7.DAT", Save("\"a\",12,20,0,50,3,1", "23,0,0,26"));
  dir.write("DATA2/TAKARA7.DAT", "9,-5,4\n2,25,-1\n");
  ReadBook(g, "7");
  EXPECT_EQ(g.hero.heroLevel, 12);
  EXPECT_EQ(g.hero.travelAbility, 3);
  // The four crests of the file land in slots 1 to 4 and slot 0 stays 0.
  EXPECT_EQ(g.bag.crests, (std::array<int, 5>{0, 23, 0, 0, 26}));
  EXPECT_EQ(g.chests.chestCount, 2);
  EXPECT_EQ(g.chests.chestKind[1], 9);
  // Monster chests may hold negative content, while a gold chest with -1 is refused above.
  EXPECT_EQ(g.chests.chestContent[1], -5);
  EXPECT_EQ(g.chests.chestState[1], 4);
  EXPECT_EQ(g.chests.chestContent[2], 25);
  EXPECT_EQ(g.chests.chestState[2], -1);
}

TEST_F(BooksTest, MoreThanAHundredChestsIsADataError) {
  std::string rows;
  // Each row is a valid gold chest, so the count of 101 is the only thing that can raise the
  // error.
  for (int i = 0; i < 101; ++i) rows += "1,1,0\n";
  dir.write("DATA2/TAKARA1.DAT", rows);
  EXPECT_THROW(ReadBook(g, "1"), DataError);
}

}  // namespace
}  // namespace nomorika
