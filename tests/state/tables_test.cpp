#include "state/tables.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  test::ScriptedHost host;
  Game g{host};
  void SetUp() override { g.dirs.appDir = dir.dir(); }
};

TEST_F(TablesTest, ReadsEveryTableIntoItsRows) {
  LoadTables(g);
  EXPECT_EQ(g.dirs.dataDir, dir.dir() + "DATA2/");
  EXPECT_EQ(g.dirs.helpFile, dir.dir() + "ZOVIRODA.HLP");
  EXPECT_EQ(g.tables.foodName[1], "お茶");
  EXPECT_EQ(g.tables.foodPrice[3], 30);
  EXPECT_EQ(g.tables.foodHeal[2], 12);
  EXPECT_EQ(g.tables.itemName[4], "宝箱の鍵");
  EXPECT_EQ(g.tables.levelMaxHp[1], 20);
  EXPECT_EQ(g.tables.levelExp[30], 9000);
  // The first record of numxy.dat is glyph 0; the first of moncxy.dat is monster picture 1.
  EXPECT_EQ(g.tables.glyphCol[0], 0);
  EXPECT_EQ(g.tables.glyphCol[36], 36);
  EXPECT_EQ(g.tables.monsterTileCol[1], 0);
  EXPECT_EQ(g.tables.monsterTileCol[10], 9);
  EXPECT_EQ(g.tables.figureRow[1], 1);
}

TEST_F(TablesTest, TileCellsFollowTheCodesOfMapban) {
  dir.write("GRA2/mapban.dat", "31\n5\n98\n");
  dir.write("GRA2/mapxy.dat", "4,2\n7,1\n");  // shorter than mapban: code 98 stays at (0, 0)
  LoadTables(g);
  EXPECT_EQ(g.tables.tileCol[31], 4);
  EXPECT_EQ(g.tables.tileRow[31], 2);
  EXPECT_EQ(g.tables.tileCol[5], 7);
  EXPECT_EQ(g.tables.tileCol[98], 0);
  EXPECT_EQ(g.tables.tileRow[98], 0);
}

TEST_F(TablesTest, AnEmptyFoodFileLeavesEveryRowEmpty) {
  dir.write("DATA2/FOOD.DAT", "");
  LoadTables(g);
  EXPECT_EQ(g.tables.foodName[1], "");
  EXPECT_EQ(g.tables.foodPrice[1], 0);
}

TEST_F(TablesTest, NamesAreMatchedWithoutRegardToCase) {
  std::filesystem::rename(dir.path("DATA2"), dir.path("data2"));
  std::filesystem::rename(dir.path("data2/FOOD.DAT"), dir.path("data2/Food.dat"));
  LoadTables(g);
  EXPECT_EQ(g.tables.foodName[2], "ジュース");
}

struct BadTable {
  const char* file;
  std::string content;
  int line;
};

class BadTables : public TablesTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTables, AreDataErrorsNamingFileAndLine) {
  const BadTable& c = GetParam();
  if (c.content == "<missing>") dir.remove(c.file);
  else dir.write(c.file, c.content);
  try {
    LoadTables(g);
    FAIL() << "no data error for " << c.file;
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(c.file).substr(std::string(c.file).find('/') + 1), e.file);
    EXPECT_EQ(e.line, c.line);
  }
}

std::string rows(int n, const std::string& row) {
  std::string s;
  for (int i = 0; i < n; ++i) s += row + "\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTables,
                         ::testing::Values(BadTable{"DATA2/FOOD.DAT", "\"パン\",30,20\n\"水\",abc,1\n", 2},
                                           BadTable{"DATA2/FOOD.DAT", "<missing>", 0},
                                           BadTable{"DATA2/FOOD.DAT", "\"パン\",30\n", 1},
                                           BadTable{"DATA2/ITEM.DAT", rows(32, "\"x\""), 32},
                                           BadTable{"DATA2/LEVEL.DAT", rows(51, "10,10"), 51},
                                           BadTable{"GRA2/mapban.dat", "5\n121\n", 2},
                                           BadTable{"GRA2/mapban.dat", rows(101, "1"), 101},
                                           BadTable{"GRA2/ch1xy.dat", rows(51, "1,1"), 51},
                                           BadTable{"GRA2/moncxy.dat", rows(66, "1,1"), 66},
                                           BadTable{"GRA2/numxy.dat", rows(42, "1,1"), 42}));

}  // namespace
}  // namespace nomorika
