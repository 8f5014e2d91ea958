/*
 * Runs LoadTables on a game folder that each test may first alter, then checks either the rows
 * left in g.tables or the DataError thrown. The fixture sets only the application folder, so the
 * data folder and the table paths have to come out of the load itself. Changes to files must
 * therefore come before the call to LoadTables. Refusals are driven by two parameter lists: one
 * writes its table content inline, the other reads stored fuzz inputs from the source tree. Both
 * compare the file name, the line number and a part of the message.
 */
#include "state/tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  // The order of these members matters: g is built from host, so host has to be declared before
  // it.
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

// Row n of mapxy.dat gives the cell for the code on row n of mapban.dat. Here code 31 gets column
// 4, row 2, and code 5 gets column 7, row 1.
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

// An empty file is accepted, while a missing one is a data error, as the "<missing>" case of
// BadTables shows.
TEST_F(TablesTest, AnEmptyFoodFileLeavesEveryRowEmpty) {
  dir.write("DATA2/FOOD.DAT", "");
  LoadTables(g);
  EXPECT_EQ(g.tables.foodName[1], "");
  EXPECT_EQ(g.tables.foodPrice[1], 0);
}

TEST_F(TablesTest, NamesAreMatchedWithoutRegardToCase) {
  // Both the folder and the file change case, so the lookup has to ignore case at each step of the
  // path.
  std::filesystem::rename(dir.path("DATA2"), dir.path("data2"));
  std::filesystem::rename(dir.path("data2/FOOD.DAT"), dir.path("data2/Food.dat"));
  LoadTables(g);
  EXPECT_EQ(g.tables.foodName[2], "ジュース");
}

struct BadTable {
  const char* file;
  std::string content;
  int line;
  const char* says = "";  // a part of the message, when the case is about its wording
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
    // The error names the file without its folder, so "DATA2/FOOD.DAT" is cut after the slash to
    // "FOOD.DAT".
    EXPECT_EQ(std::string(c.file).substr(std::string(c.file).find('/') + 1), e.file);
    EXPECT_EQ(e.line, c.line);
    // An empty `says` is found at position 0 of any string, so cases that leave it out check only
    // file and line.
    EXPECT_NE(e.expected.find(c.says), std::string::npos) << e.what();
  }
}

// Repeats one valid row n times, so that a case can fill a table exactly or run one row past its
// end.
std::string rows(int n, const std::string& row) {
  std::string s;
  for (int i = 0; i < n; ++i) s += row + "\n";
  return s;
}

// The cases built with rows() hold one row more than fits, and the surplus row is the line
// reported: 31 items, 50 levels, 100 tile codes, 50 figures, 65 monsters and 41 glyphs are the
// most accepted. Code 121 is refused, while 120 still loads in the test of the last cells.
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

// Every strip cell lies inside its strip's grid: tiles 16 x 4, figures 16 x 2, monsters 16 x 4,
// glyphs 37 x 1. A cell outside, or a number no cell can have, names the range that fits.
INSTANTIATE_TEST_SUITE_P(
    CellsOutsideTheirStrips, BadTables,
    ::testing::Values(
        BadTable{"GRA2/mapxy.dat", "0,0\n16,0\n", 2, "（タイルの画像の中の列）には 0 から 15 までの整数が必要ですが、「16」"},
        BadTable{"GRA2/mapxy.dat", "15,4\n", 1, "（タイルの画像の中の行）には 0 から 3 までの整数が必要ですが、「4」"},
        BadTable{"GRA2/mapxy.dat", "-1,0\n", 1, "0 から 15 まで"},
        BadTable{"GRA2/ch1xy.dat", "15,1\n16,1\n", 2, "（人物の画像の中の列）には 0 から 15 まで"},
        BadTable{"GRA2/ch1xy.dat", "0,2\n", 1, "（人物の画像の中の行）には 0 から 1 までの整数が必要ですが、「2」"},
        BadTable{"GRA2/ch1xy.dat", "99999999999,0\n", 1, "0 から 15 までの整数が必要ですが、「99999999999」"},
        BadTable{"GRA2/ch1xy.dat", "1,x\n", 1, "0 から 1 までの整数が必要ですが、「x」"},
        BadTable{"GRA2/ch1xy.dat", "3\n", 1, "2 番目の項目（人物の画像の中の行）が必要ですが"},
        BadTable{"GRA2/moncxy.dat", rows(64, "15,3") + "0,4\n", 65, "（モンスターの画像の中の行）には 0 から 3 まで"},
        BadTable{"GRA2/moncxy.dat", "16,0\n", 1, "0 から 15 まで"},
        BadTable{"GRA2/numxy.dat", "36,0\n37,0\n", 2, "（数式の文字の画像の中の列）には 0 から 36 までの整数が必要ですが、「37」"},
        BadTable{"GRA2/numxy.dat", "0,1\n", 1, "（数式の文字の画像の中の行）には 0 から 0 まで"},
        BadTable{"GRA2/numxy.dat", "-2147483648,0\n", 1, "0 から 36 まで"}));

// The accepting side of the range checks, with each table but the tiles also filled to its last
// row. Figures and monsters count from 1, so their last rows are 50 and 65; glyphs count from 0,
// so the 41st row is glyph 40.
TEST_F(TablesTest, CellsOnTheLastColumnAndRowOfEachStripAreRead) {
  dir.write("GRA2/mapban.dat", "120\n");
  dir.write("GRA2/mapxy.dat", "15,3\n");
  dir.write("GRA2/ch1xy.dat", rows(50, "15,1"));
  dir.write("GRA2/moncxy.dat", rows(65, "15,3"));
  dir.write("GRA2/numxy.dat", rows(41, "36,0"));
  LoadTables(g);
  EXPECT_EQ(g.tables.tileCol[120], kTileStripCols - 1);
  EXPECT_EQ(g.tables.tileRow[120], kTileStripRows - 1);
  EXPECT_EQ(g.tables.figureCol[50], kFigureStripCols - 1);
  EXPECT_EQ(g.tables.figureRow[50], kFigureStripRows - 1);
  EXPECT_EQ(g.tables.monsterTileCol[65], kMonsterStripCols - 1);
  EXPECT_EQ(g.tables.monsterTileRow[65], kMonsterStripRows - 1);
  EXPECT_EQ(g.tables.glyphCol[40], kGlyphStripCols - 1);
  EXPECT_EQ(g.tables.glyphRow[40], 0);
}

// Inputs the fuzzer found, kept with the fuzz target's first byte (which table the rest is):
// each is refused with the file and line of its first cell outside the strip.
struct FoundInput {
  // The name of the stored input under fuzz/regressions/tables.
  const char* name;
  // Given without the GRA2/ folder, so it can be compared with the error's file name as it stands.
  const char* file;
  int line;
  const char* found;
};

class FoundTables : public TablesTest, public ::testing::WithParamInterface<FoundInput> {};

TEST_P(FoundTables, AreDataErrorsNamingFileAndLine) {
  const FoundInput& c = GetParam();
  std::ifstream in(std::string(NOMORIKA_SOURCE_DIR "/fuzz/regressions/tables/") + c.name, std::ios::binary);
  ASSERT_TRUE(in) << c.name;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // substr(1) throws on an empty string, so an empty input has to stop the test here.
  ASSERT_FALSE(bytes.empty());
  dir.writeBytes(std::string("GRA2/") + c.file, bytes.substr(1));
  try {
    LoadTables(g);
    FAIL() << "no data error for " << c.name;
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.line, c.line);
    // The quotation marks pin the whole number: a search for 「12」 does not match a message that
    // quotes 「120」.
    EXPECT_NE(e.expected.find(std::string("「") + c.found + "」"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(std::string(c.file) + " の " + std::to_string(c.line) + " 行目"),
              std::string::npos)
        << e.what();
  }
}

// These numbers fit in a 32-bit int, so reading them as integers succeeds and only the range check
// can refuse them, unlike 99999999999 in the list above. Values on both sides of zero try both
// ends of the range.
INSTANTIATE_TEST_SUITE_P(Fuzzer, FoundTables,
                         ::testing::Values(FoundInput{"coords-ch1xy-overflow", "ch1xy.dat", 1, "67108864"},
                                           FoundInput{"coords-ch1xy-blit-overflow", "ch1xy.dat", 1, "-67108863"},
                                           FoundInput{"coords-ch1xy-row-overflow.fuzzer-found", "ch1xy.dat", 19, "12"},
                                           FoundInput{"coords-numxy-overflow", "numxy.dat", 1, "268435456"},
                                           FoundInput{"coords-numxy-blit-overflow", "numxy.dat", 2, "-268435455"}));

}  // namespace
}  // namespace nomorika
