// What a pupil or a parent reads when a data file is missing or wrong: a Japanese sentence that
// names the file, the line and what was found.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "platform/help_file.h"
#include "state/books.h"
#include "state/game.h"
#include "state/pictures.h"
#include "state/tables.h"

namespace nomorika {
namespace {

// One row of the table at the end. breakIt runs first and spoils the game directory or the host,
// then read must throw a DataError, which is held against file, line and message.
struct ErrorCase {
  const char* name;
  // Breaks the fixture's game directory (the host may be told to find no picture).
  std::function<void(test::GameDirFixture&, test::ScriptedHost&)> breakIt;
  // Reads what was broken.
  std::function<void(Game&)> read;
  const char* file;
  // Lines count from 1. The rows that blame a file as a whole, such as a missing table or a
  // picture of the wrong size, expect 0.
  int line;
  std::string message;  // what(); "{dir}" stands for the game directory
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class DataErrorText : public ::testing::TestWithParam<ErrorCase> {
 protected:
  test::GameDirFixture dir;
  test::ScriptedHost host;
  // Built from host, so it must be declared after it: members are constructed in the order they
  // are declared.
  Game g{host};
};

TEST_P(DataErrorText, NamesFileLineAndWhatWasFoundInJapanese) {
  const ErrorCase& c = GetParam();
  g.dirs.appDir = dir.dir();
  c.breakIt(dir, host);
  std::string want = c.message;
  // The folder differs on each run and can't be written into the table. The 5 is the length of
  // "{dir}", and one place is replaced, so a message may hold the mark once.
  if (auto at = want.find("{dir}"); at != std::string::npos) want.replace(at, 5, dir.dir());
  try {
    c.read(g);
    // Records the failure and returns from the test; it does not throw, so the catch below never
    // sees it.
    FAIL() << "no data error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(std::string(e.what()), want);
    // The data checker prints `expected` after a place of its own: it is the sentence alone.
    ASSERT_LT(e.expected.size(), want.size());
    // The assertion above keeps this unsigned subtraction from wrapping round when `expected` is
    // longer than the whole message.
    EXPECT_EQ(want.substr(want.size() - e.expected.size()), e.expected);
    EXPECT_NE(e.expected.rfind(c.file, 0), 0u);
  }
}

auto tables = [](Game& g) { LoadTables(g); };
auto pictures = [](Game& g) {
  LoadTables(g);  // finds the graphics folder
  LoadPictures(g);
};
// The returned function keeps its own copy of text, because the argument is gone long before the
// case runs. file stays a bare pointer, which is enough for string literals.
auto write = [](const char* file, std::string text) {
  return [=](test::GameDirFixture& d, test::ScriptedHost&) { d.write(file, text); };
};

INSTANTIATE_TEST_SUITE_P(
    Cases, DataErrorText,
    ::testing::Values(
        ErrorCase{"missing table", [](auto& d, auto&) { d.remove("DATA2/LEVEL.DAT"); }, tables, "LEVEL.DAT", 0,
                  "LEVEL.DAT: ファイルが見つからないか、読み込めません。（{dir}DATA2/LEVEL.DAT）"},
        ErrorCase{"price not a number", write("DATA2/FOOD.DAT", "\"パン\",30,20\n\"水\",abc,1\n"), tables, "FOOD.DAT", 2,
                  "FOOD.DAT の 2 行目: 2 番目の項目（値段）には -32768 から 32767 までの整数が必要ですが、「abc」となっています。"},
        ErrorCase{"food without healing", write("DATA2/FOOD.DAT", "\"パン\",30\n"), tables, "FOOD.DAT", 1,
                  "FOOD.DAT の 1 行目: 3 番目の項目（回復する体力）が必要ですが、この行には項目が 2 個しかありません。"},
        ErrorCase{"text not in Shift_JIS",
                  [](auto& d, auto&) { d.writeBytes("DATA2/ITEM.DAT", "\"key\"\r\n\"\x81\"\r\n"); }, tables, "ITEM.DAT", 2,
                  "ITEM.DAT の 2 行目: この行には、日本語の文字コード（Shift_JIS）として読めない文字があります。"},
        ErrorCase{"tile code above the table", write("GRA2/mapban.dat", "5\n121\n"), tables, "mapban.dat", 2,
                  "mapban.dat の 2 行目: 1 番目の項目（タイルの番号）には 0 から 120 までの整数が必要ですが、「121」となっています。"},
        ErrorCase{"book position off the map",
                  write("DATA2/SAVE7.DAT", "\"a\",1,20,0,50,0,1\n\"101\",21,6,\"101\"\n0\n0\n0\n"),
                  [](Game& g) {
                    // Column 21 is one past the last, while row 6 is allowed, so the column alone
                    // makes the position wrong.
                    LoadTables(g);
                    ReadBook(g, "7");
                  }, "SAVE7.DAT", 2,
                  "SAVE7.DAT の 2 行目: 主人公の位置は地図の中（列 1 から 20、行 1 から 12）でなければなりませんが、（列 21、行 6）となっています。"},
        ErrorCase{"book HP below zero", write("DATA2/SAVE7.DAT", "\"a\",1,-5,0,50,0,1\n\"101\",10,6,\"101\"\n0\n0\n0\n"),
                  [](Game& g) {
                    LoadTables(g);
                    ReadBook(g, "7");
                  }, "SAVE7.DAT", 1,
                  "SAVE7.DAT の 1 行目: 3 番目の項目（レベル 1 の体力）には 0 から 20 までの整数が必要ですが、「-5」となっています。"},
        ErrorCase{"book HP above the level maximum",
                  write("DATA2/SAVE2.DAT", "\"a\",30,2000,0,50,0,1\n\"101\",10,6,\"101\"\n0\n0\n0\n"),
                  [](Game& g) {
                    // The upper limit follows the level in the second item: the expected messages
                    // allow 20 at level 1 and 252 at level 30.
                    LoadTables(g);
                    ReadBook(g, "2");
                  }, "SAVE2.DAT", 1,
                  "SAVE2.DAT の 1 行目: 3 番目の項目（レベル 30 の体力）には 0 から 252 までの整数が必要ですが、「2000」となっています。"},
        ErrorCase{"missing picture strip", [](auto&, auto& h) { h.anyImage = false; }, pictures, "tiles.png", 0,
                  "tiles.png: ファイルが見つかりません。（{dir}GRA2/tiles.png）"},
        ErrorCase{"picture strip that is no PNG",
                  [](auto& d, auto& h) {
                    h.anyImage = false;
                    // Written in capitals on purpose of the lookup: the message shows the spelling
                    // found on disk, while the error's file stays tiles.png.
                    d.writeBytes("GRA2/TILES.PNG", "not a picture");
                  },
                  pictures, "tiles.png", 0, "tiles.png: PNG 形式の画像として読み込めません。（{dir}GRA2/TILES.PNG）"},
        ErrorCase{"picture strip too small",
                  [](auto& d, auto& h) {
                    h.anyImage = false;
                    d.writeBytes("GRA2/tiles.png", "");
                    // The file on disk is empty; its size comes from this surface, entered under
                    // the full path. The height of 128 is just enough, so only the width of 400
                    // falls short of 512.
                    h.images[d.dir() + "GRA2/tiles.png"] = Surface(400, 128);
                  },
                  pictures, "tiles.png", 0,
                  "tiles.png: 横 512、縦 128 ピクセル以上の画像が必要ですが、この画像は横 400、縦 128 ピクセルです。"},
        ErrorCase{"help page number twice", [](auto&, auto&) {},
                  [](Game&) { parseHelp("@topic 0 目次\n<p>遊び方</p>\n@topic 0 もう一度\n", "ZOVIRODA.HLP"); },
                  "ZOVIRODA.HLP", 3,
                  "ZOVIRODA.HLP の 3 行目: ページの番号 0 は前にも使われています。同じ番号は一度しか使えません。"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
      // GoogleTest refuses spaces in parameter names, so "missing table" becomes missing_table.
      // Two rows must not end up with the same name.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace
}  // namespace nomorika
