/*
 * Turns MapPlan values into map files in a test directory, loads them with LoadMap and compares
 * the tables in g.map with what the text said. Faulty files must instead end in a DataError that
 * carries the file name, the line and a message naming the field. The cell helpers are also tested
 * on bare strings, without a file. The last test runs LoadMap over the real game maps, so the
 * grammar cannot become stricter than the data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map_world_fixture.h"
#include "base/datafile.h"

namespace nomorika {
namespace {

using test::MapPlan;
using test::Path;
using test::Stand;

class MapFileTest : public test::MapWorldTest {};

TEST_F(MapFileTest, ReadsHeaderCellsEntriesChestsAndEvents) {
  MapPlan s;
  // Blanks around header numbers are dropped, while a blank inside a cell row is refused. The
  // order is east, west, north, south.
  s.neighbours = "12, 13,14 ,15";
  // The quotes keep the comma inside the title; without them it would end the field.
  s.title = "\"*の家, 二階\"";
  s.exit = "3,4";
  s.encounter = "1, 7,8,\"9\",10";
  // A row may be a sketch: # becomes 88, E becomes 41, and cells left out become 1, as in column
  // 20 of row 12.
  s.grid = {"#..................#", ".E"};
  s.entries = {"2,2,201,5,6"};
  s.chests = {"4,5,17", "6,7,100"};
  s.firstEvent = "1,\"宿屋\",\"20\"";
  s.firstPath = Stand(10, 3);
  s.store = "2,1,2,3,0,0,0,0,31";
  s.storePath = Stand(12, 3);
  s.events = {{"3,こんにちは, ようこそ", Path({{5, 8}, {6, 8}, {7, 8}})}};
  writeMap("101", s);

  LoadMap(g, "101");
  const MapState& m = g.map;
  EXPECT_EQ(m.eastMap, 12);
  EXPECT_EQ(m.westMap, 13);
  EXPECT_EQ(m.northMap, 14);
  EXPECT_EQ(m.southMap, 15);
  EXPECT_EQ(m.mapTitle, "*の家, 二階");
  EXPECT_EQ(m.exitX, 3);
  EXPECT_EQ(m.exitY, 4);
  EXPECT_EQ(m.encounterFlag, 1);
  EXPECT_EQ(m.areaMonsters[1], "7");
  EXPECT_EQ(m.areaMonsters[3], "9");
  EXPECT_EQ(m.areaMonsters[4], "10");
  EXPECT_EQ(m.mapCell[1][1], "88");
  EXPECT_EQ(m.mapCell[20][1], "88");
  EXPECT_EQ(m.mapCell[2][2], "41");
  EXPECT_EQ(m.mapCell[20][12], "1");
  EXPECT_EQ(m.entryAt[2][2], 1);
  EXPECT_EQ(m.entryMap[1], 201);
  EXPECT_EQ(m.entryToX[1], 5);
  EXPECT_EQ(m.entryToY[1], 6);
  // There are four entry records. The three unused ones share cell 0,0, where the later record
  // overwrites the earlier, so 4 remains.
  EXPECT_EQ(m.entryAt[0][0], 4);  // the filler records name the cell outside the map
  EXPECT_EQ(m.chestAt[4][5], 17);
  EXPECT_EQ(m.chestAt[6][7], 100);
  EXPECT_EQ(m.eventKind[1], "1");
  EXPECT_EQ(m.eventText[1][1], "宿屋");
  EXPECT_EQ(m.eventText[2][1], "20");
  EXPECT_EQ(m.eventKind[2], "2");
  EXPECT_EQ(m.eventText[1][2], "");  // the store record leaves its slot's texts alone
  EXPECT_EQ(m.storeStock[1], 1);
  EXPECT_EQ(m.storeStock[8], 31);
  EXPECT_EQ(m.eventKind[3], "3");
  EXPECT_EQ(m.eventText[1][3], "こんにちは");
  EXPECT_EQ(m.eventText[2][3], "ようこそ");
  // Path tables are indexed by waypoint, then event. A path has eight waypoints; the plan gives
  // three, and the eighth still has row 8.
  EXPECT_EQ(m.eventPathX[3][3], 7);
  EXPECT_EQ(m.eventPathY[8][3], 8);
  EXPECT_EQ(m.eventAt[10][3], 1);
  EXPECT_EQ(m.eventAt[12][3], 2);
  // An event is marked on its first waypoint alone, so 6,8 further along the path stays 0.
  EXPECT_EQ(m.eventAt[5][8], 3);
  EXPECT_EQ(m.eventAt[6][8], 0);
  EXPECT_EQ(m.eventKind[4], "");
  EXPECT_EQ(g.flags.mapAnimating, 1);
}

// A cell is a plain number, whole or with a decimal part; anything else would be read by a
// lenient rule of its own, so it is refused like the data checker refuses it.
TEST_F(MapFileTest, CellsAreWrittenAsPlainNumbers) {
  // Eighteen ones leave columns 19 and 20 to the tested text. In "1,5,6" the comma separates
  // fields, giving 21 of them rather than a decimal 5.6.
  const std::string ones = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,";
  for (const std::string bad : {"1,5,6", "1,\"7\"", "1, 12", "1,40 ", "1,-1", "1,1e2", "1,.5"}) {
    SCOPED_TRACE(bad);
    MapPlan s;
    s.grid = {"", ones + bad};
    writeMap("5", s);
    try {
      LoadMap(g, "5");
      // A non-fatal failure, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.line, 6);
      EXPECT_NE(std::string(e.what()).find("タイルの番号"), std::string::npos) << e.what();
    }
  }
  MapPlan s;
  s.grid = {"", ones + "1,82.6"};
  writeMap("5", s);
  LoadMap(g, "5");
  // The cell keeps its text as written. TileAt rounds it to 83, while CellValueAt still gives
  // 82.6.
  EXPECT_EQ(g.map.mapCell[20][2], "82.6");
  EXPECT_EQ(TileAt(g, 20, 2), 83);
  EXPECT_DOUBLE_EQ(CellValueAt(g, 20, 2), 82.6);
}

// The two numbers come from different ends of the text. The tile is the leading number, with
// blanks before it skipped, and the digit is the last character, or 0 if that is no digit. So "12
// " gives tile 12 but digit 0, and "5,6" gives 5 and 6.
struct CellCase {
  const char* text;
  int tile;
  int digit;
};

class CellTextTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTextTest, TileCodeAndCellDigit) {
  EXPECT_EQ(TileCodeOf(GetParam().text), GetParam().tile);
  EXPECT_EQ(CellDigitOf(GetParam().text), GetParam().digit);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellTextTest,
                         ::testing::Values(CellCase{"12", 12, 2}, CellCase{"32", 32, 2}, CellCase{"85", 85, 5},
                                           CellCase{"40", 40, 0}, CellCase{"", 0, 0}, CellCase{"abc", 0, 0},
                                           CellCase{"  7", 7, 7}, CellCase{"12 ", 12, 0}, CellCase{"5,6", 5, 6},
                                           CellCase{"3x", 3, 0}, CellCase{"草", 0, 0},
                                           // A decimal cell shows the tile of its value rounded, halves to even.
                                           CellCase{"82.6", 83, 6}, CellCase{"82.5", 82, 5}, CellCase{"83.5", 84, 5},
                                           CellCase{"7.", 7, 0}));

// A first record of kind 0 takes no slot but leaves its texts in slot 1. The store then fills slot
// 1 instead of slot 2 and, since it writes no texts itself, keeps those.
TEST_F(MapFileTest, AKindZeroFirstRecordLeavesItsTextsToTheStoreClerk) {
  MapPlan s;
  s.firstEvent = "0,\"いらっしゃい\",\"コンビニ\"";
  s.store = "2,1,0,0,0,0,0,0,0";
  s.storePath = Stand(7, 7);
  writeMap("150", s);
  LoadMap(g, "150");
  EXPECT_EQ(g.map.eventKind[1], "2");
  EXPECT_EQ(g.map.eventText[1][1], "いらっしゃい");
  EXPECT_EQ(g.map.eventText[2][1], "コンビニ");
  EXPECT_EQ(g.map.eventAt[7][7], 1);
  EXPECT_EQ(g.map.eventKind[2], "");
}

TEST_F(MapFileTest, TwoEventsOnOneFirstWaypointLeaveTheLaterOne) {
  MapPlan s;
  s.firstEvent = "3,\"a\",\"b\"";
  s.firstPath = Stand(4, 4);
  s.events = {{"4,\"c\",\"d\"", Stand(4, 4)}};
  writeMap("20", s);
  LoadMap(g, "20");
  EXPECT_EQ(g.map.eventAt[4][4], 2);
}

TEST_F(MapFileTest, AMapWithoutEventsIsNotAnimated) {
  writeMap("21", MapPlan{});
  // Set to 1 beforehand, so the -1 below can only come from the load.
  g.flags.mapAnimating = 1;
  LoadMap(g, "21");
  EXPECT_EQ(g.flags.mapAnimating, -1);
  EXPECT_EQ(g.map.eventKind[1], "");
}

TEST_F(MapFileTest, LoadingClearsTheMarksOfTheMapBefore) {
  writeMap("22", MapPlan{});
  g.map.heroMark[5][5] = 1;
  g.map.eventAt[6][6] = 2;
  g.map.chestAt[7][7] = 3;
  LoadMap(g, "22");
  EXPECT_EQ(g.map.heroMark[5][5], 0);
  EXPECT_EQ(g.map.eventAt[6][6], 0);
  EXPECT_EQ(g.map.chestAt[7][7], 0);
}

struct BadMap {
  const char* what;
  std::string name;
  std::string text;  // empty: no file
  int line;
  const char* mentions;
};

// Swaps one line, counted from 1, and keeps its newline so that later line numbers hold. The line
// must exist and end in a newline: a failed find plus 1 wraps to 0 and would start again at the
// top.
std::string WithLine(int line, const std::string& replacement) {
  std::string t = test::MapText(MapPlan{});
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = t.find('\n', start) + 1;
  std::size_t end = t.find('\n', start);
  return t.substr(0, start) + replacement + t.substr(end);
}

std::string Cut(int lines) {
  std::string t = test::MapText(MapPlan{});
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) end = t.find('\n', end) + 1;
  return t.substr(0, end);
}

class BadMapTest : public test::MapWorldTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(BadMapTest, IsADataErrorNamingFileAndLine) {
  const BadMap& b = GetParam();
  if (!b.text.empty()) dir.write("MAP2/MAP" + b.name + ".DAT", b.text);
  try {
    LoadMap(g, b.name);
    FAIL() << b.what;
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "MAP" + b.name + ".DAT") << b.what;
    EXPECT_EQ(e.line, b.line) << b.what << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << b.what << ": " << e.what();
  }
}

// Nineteen ones put the given text in column 20, so the row has the right length and only the
// value can be wrong.
std::string Row(const std::string& last) {
  std::string r;
  for (int x = 1; x < 20; ++x) r += "1,";
  return r + last;
}

// The line numbers follow the file layout: 1 to 4 header, 5 to 16 grid, 17 to 20 entries, 21 to 26
// chests, then pairs of a record and its path. Four pairs fill 27 to 34, so a fifth record is
// refused at 35, even with kind 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadMapTest,
    ::testing::Values(
        BadMap{"missing file", "77", "", 0, "見つからない"},
        BadMap{"a name that is not a number", "../x", "", 0, "数字だけ"},
        BadMap{"a signed name", "-5", "", 0, "数字だけ"},
        BadMap{"a short cell row", "30", WithLine(7, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), 7, "20 個のマス"},
        BadMap{"a tile code above 120", "30", WithLine(5, Row("121")), 5, "タイルの番号"},
        BadMap{"a negative tile code", "30", WithLine(16, Row("-1")), 16, "タイルの番号"},
        BadMap{"a chest number above 100", "30", WithLine(21, "3,3,101"), 21, "宝箱の番号"},
        BadMap{"an entry cell outside the tables", "30", WithLine(17, "21,3,5,1,1"), 17, "入口の列"},
        BadMap{"an arrival row outside the tables", "30", WithLine(3, "5,13"), 3, "到着するマスの行"},
        BadMap{"a path outside the tables", "30", WithLine(28, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,13"), 28, "道順の行"},
        BadMap{"a neighbour that is not a map number", "30", WithLine(1, "1,-2,0,0"), 1, "西隣"},
        BadMap{"a monster file that is not a number", "30", WithLine(4, "1,1,..\\x,3,4"), 4, "問題ファイルの番号"},
        BadMap{"an event kind above the figures", "30", WithLine(27, "19,\"a\",\"b\""), 27, "出来事の種類"},
        BadMap{"a food number above the table", "30", WithLine(29, "2,1,2,3,4,5,6,7,32"), 29, "食べ物の番号"},
        BadMap{"a file ending before the store's path", "30", Cut(29), 30, "店の道順"},
        BadMap{"a number field with letters", "30", WithLine(17, "1,x,0,0,0"), 17, "入口の行"},
        BadMap{"an arrival cell with a row of 0", "30", WithLine(3, "10,0"), 3, "到着するマス"},
        BadMap{"an entry's arrival cell with a column of 0", "30", WithLine(17, "3,3,5,0,4"), 17, "入口から到着するマス"},
        BadMap{"a neighbours record with a fifth field", "30", WithLine(1, "0,0,0,0,0"), 1, "4 個の項目"},
        BadMap{"a chest record with two fields", "30", WithLine(21, "3,3"), 21, "3 個の項目"},
        BadMap{"a path with fifteen numbers", "30", WithLine(28, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), 28, "16 個の項目"},
        BadMap{"a monster 35 on a map with encounters", "30", WithLine(4, "1,1,2,35,4"), 4, "1 から 34"},
        BadMap{"an event kind with letters", "30", WithLine(27, "3x,\"a\",\"b\""), 27, "出来事の種類"},
        BadMap{"a bad number names its own field", "30", WithLine(17, "1,2,3,4,x"), 17, "5 番目の項目"},
        BadMap{"a record after the fourth event", "30",
               Cut(26) + "3,a,b\n" + Stand(1, 1) + "\n3,0,0,0,0,0,0,0,0\n" + Stand(2, 1) + "\n3,a,b\n" + Stand(3, 1) +
                   "\n3,a,b\n" + Stand(4, 1) + "\n0,a,b\n" + Stand(0, 0) + "\n",
               35, "四つ目の出来事"}));

// The maps the game ships with follow the same grammar.
TEST_F(MapFileTest, EveryShippedMapLoads) {
  namespace fs = std::filesystem;
  g.dirs.mapDir = std::string(NOMORIKA_GAME_DIR) + "/MAP2/";
  int maps = 0;
  for (const auto& e : fs::directory_iterator(g.dirs.mapDir)) {
    std::string file = e.path().filename().string();
    // The shortest map name, such as MAP5.DAT, has eight characters. This check also keeps the
    // subtraction below from going under zero.
    if (file.size() < 8 || file.rfind("MAP", 0) != 0) continue;
    // Seven characters go: three of MAP and four of .DAT. MAP101.DAT has ten, which leaves the
    // three of 101.
    std::string name = file.substr(3, file.size() - 7);
    EXPECT_NO_THROW(LoadMap(g, name)) << file;
    ++maps;
  }
  // Without this, an empty directory would pass with no map loaded.
  EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace nomorika
