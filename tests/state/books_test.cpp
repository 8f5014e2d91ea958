#include "state/books.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

class BooksTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  test::ScriptedHost host;
  Game g{host};
  void SetUp() override {
    g.dirs.appDir = dir.dir();
    LoadTables(g);
  }
  void fillState() {
    g.hero = {"アキ ", 7, 33, 1234, 567, 2, 3, 0};
    g.pos.mapName = "205";
    g.pos.heroX = 20;
    g.pos.heroY = 1;
    g.pos.townMap = "150";
    for (int i = 1; i <= 8; ++i) {
      g.bag.foodBag[i] = i;
      g.bag.itemBag[i] = 9 - i;
    }
    g.bag.crests = {0, 23, 0, 25, 26};
    g.chests.chestCount = 3;
    g.chests.chestKind[1] = 1, g.chests.chestContent[1] = 300, g.chests.chestState[1] = -1;
    g.chests.chestKind[2] = 2, g.chests.chestContent[2] = 4, g.chests.chestState[2] = 2;
    g.chests.chestKind[3] = 4, g.chests.chestContent[3] = 12, g.chests.chestState[3] = 0;
  }
};

TEST_F(BooksTest, WrittenAndReadBackFieldForField) {
  fillState();
  ASSERT_TRUE(SaveBook(g, "3"));
  HeroRecord before = g.hero;
  Bag bagBefore = g.bag;
  Chests chestsBefore = g.chests;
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
  g.hero.heroName = "A,B";
  ASSERT_TRUE(SaveBook(g, "2"));
  std::string save = dir.readBytes("DATA2/SAVE2.DAT");
  EXPECT_EQ(save.substr(0, save.find("\r\n")), "\"A,B\",7,33,1234,567,2,3");
  EXPECT_NE(save.find("\r\n\"205\",20,1,\"150\"\r\n1,2,3,4,5,6,7,8\r\n8,7,6,5,4,3,2,1\r\n23,0,25,26\r\n"),
            std::string::npos);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA2.DAT"), "1,300,-1\r\n2,4,2\r\n4,12,0\r\n");
  g.hero.heroName.clear();
  EXPECT_EQ(ReadBook(g, "2"), "A,B");
  EXPECT_EQ(ReadBookName(g, 2), "A,B");
}

TEST_F(BooksTest, AnEmptyChestFileReadsAsNoChestsAndIsWrittenBackEmpty) {
  EXPECT_EQ(ReadBook(g, "4"), "");
  EXPECT_EQ(g.chests.chestCount, 0);
  ASSERT_TRUE(SaveBook(g, "4"));
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA4.DAT"), "");
}

TEST_F(BooksTest, RecordingBookFiveLeavesTheTemplateUnchanged) {
  std::string save0 = dir.readBytes("DATA2/SAVE0.DAT"), chests0 = dir.readBytes("DATA2/TAKARA0.DAT");
  ReadBook(g, "0");
  g.hero.heroName = "ミナ";
  g.hero.heroGold = 999;
  ASSERT_TRUE(SaveBook(g, "5"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE0.DAT"), save0);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA0.DAT"), chests0);
  EXPECT_EQ(ReadBookName(g, 5), "ミナ");
  EXPECT_EQ(g.chests.chestCount, 2);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA5.DAT"), chests0);
}

TEST_F(BooksTest, AFailedWriteLeavesTheOldBookAndTellsThePlayer) {
  fillState();
  ASSERT_TRUE(SaveBook(g, "6"));
  std::string oldSave = dir.readBytes("DATA2/SAVE6.DAT"), oldChests = dir.readBytes("DATA2/TAKARA6.DAT");
  // Something not ours where the new chest file would be created makes the write fail halfway.
  std::filesystem::create_directory(dir.path("DATA2/" + chestTempName(6)));
  g.hero.heroGold = 1;
  g.chests.chestCount = 0;
  EXPECT_FALSE(SaveBook(g, "6"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE6.DAT"), oldSave);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA6.DAT"), oldChests);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("記録されていません"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/" + saveTempName(6))));
  EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/" + commitNoteName(6))));
}

TEST_F(BooksTest, ANameTheCodePageCannotHoldIsNotRecorded) {
  fillState();
  std::string old = dir.readBytes("DATA2/SAVE1.DAT");
  g.hero.heroName = "😀";
  EXPECT_FALSE(SaveBook(g, "1"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE1.DAT"), old);
}

struct BadBook {
  std::string save;
  int line;
};
class BadBooks : public BooksTest, public ::testing::WithParamInterface<BadBook> {};

TEST_P(BadBooks, AreDataErrors) {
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

TEST_F(BooksTest, MoreThanAHundredChestsIsADataError) {
  std::string rows;
  for (int i = 0; i < 101; ++i) rows += "1,1,0\n";
  dir.write("DATA2/TAKARA1.DAT", rows);
  EXPECT_THROW(ReadBook(g, "1"), DataError);
}

}  // namespace
}  // namespace nomorika
