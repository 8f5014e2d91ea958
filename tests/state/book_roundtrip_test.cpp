// A book reads back exactly as it was written, and a book that could not have been written
// that way is a data error rather than a silently changed adventure.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "book_calls.h"
#include "fixtures.h"
#include "scripted_host.h"
#include "base/codec.h"
#include "base/datafile.h"
#include "base/text.h"
#include "state/books.h"
#include "state/game.h"

namespace nomorika {
namespace {

class BookRoundTrip : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  test::ScriptedHost host;
  Game g{host};
  void SetUp() override {
    g.dirs.appDir = dir.dir();
    LoadTables(g);
  }
  DataError readError(const std::string& n) {
    try {
      ReadBook(g, n);
    } catch (const DataError& e) {
      return e;
    }
    ADD_FAILURE() << "book " << n << " was read without an error";
    return DataError("", -1, "");
  }
};

// Characters a hero name may hold: ASCII but the double quote (commas and blanks included),
// full-width kana and kanji, half-width kana with their voicing marks, a circled digit.
std::vector<std::string> nameCharacters() {
  std::vector<std::string> out;
  for (char c = ' '; c <= '~'; ++c)
    if (c != '"') out.push_back(std::string(1, c));
  for (const char* s : {",", ",", " ", " ", "ア", "キ", "ミ", "ナ", "ン", "ー", "あ", "を", "漢", "字", "ｱ", "ｷ",
                        "ﾐ", "ﾅ", "ﾝ", "ｰ", "ﾞ", "ﾟ", "ｶ", "①", "＼", "～", "、", "。", "・", "Ａ", "　"})
    out.push_back(s);
  return out;
}

TEST_F(BookRoundTrip, RandomBooksReadBackFieldForField) {
  std::mt19937 rng(20261213);
  auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  const std::vector<std::string> chars = nameCharacters();
  test::BookCalls noSync;  // the format is under test here, not the disk
  noSync.skipSync = true;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string name;
    const int length = int(pick(0, 8));
    for (int i = 0; i < length; ++i) name += chars[std::size_t(pick(0, long(chars.size()) - 1))];
    if (round % 5 == 0 && length > 0) name = dropLastChar(name) + " ";  // the blank an odd name gets
    ASSERT_TRUE(storableText(name)) << name;

    g.hero = {name,
              int(pick(1, kTopLevel)),
              int(pick(0, 32767)),
              std::int32_t(pick(0, INT32_MAX)),
              std::int32_t(pick(INT32_MIN, INT32_MAX)),
              int(pick(0, 3)),
              int(pick(1, 4)),
              0};
    g.pos.mapName = std::to_string(pick(1, 299));
    g.pos.heroX = std::int32_t(pick(1, 20));
    g.pos.heroY = std::int32_t(pick(1, 12));
    g.pos.townMap = std::to_string(pick(101, 199));
    for (int i = 1; i <= 8; ++i) {
      g.bag.foodBag[i] = int(pick(0, kMaxFoods));
      g.bag.itemBag[i] = int(pick(0, kMaxItems));
    }
    // Every value a book may hold: a crest slot empty or holding its own crest; a chest of
    // gold, an item, food or a monster, with content its kind can hold, opened, closed or locked.
    for (int i = 1; i <= 4; ++i) g.bag.crests[i] = pick(0, 1) ? 22 + i : 0;
    g.chests = {};
    g.chests.chestCount = int(pick(0, kMaxChests));
    for (int k = 1; k <= g.chests.chestCount; ++k) {
      const int kind = std::array{1, 2, 3, 9}[std::size_t(pick(0, 3))];
      g.chests.chestKind[k] = kind;
      g.chests.chestContent[k] = int(kind == 1   ? pick(0, 32767)
                                     : kind == 2 ? pick(1, kMaxItems)
                                     : kind == 3 ? pick(1, kMaxFoods)
                                                 : pick(-32768, 32767));
      g.chests.chestState[k] = int(pick(-1, 4));
    }
    const std::string book = std::to_string(1 + round % 8);
    ASSERT_TRUE(SaveBook(g, book, noSync));

    Game back{host};
    back.dirs = g.dirs;
    ASSERT_EQ(ReadBook(back, book), name);
    EXPECT_EQ(ReadBookName(back, std::stoi(book)), name);
    EXPECT_EQ(back.hero.heroLevel, g.hero.heroLevel);
    EXPECT_EQ(back.hero.heroHp, g.hero.heroHp);
    EXPECT_EQ(back.hero.heroExp, g.hero.heroExp);
    EXPECT_EQ(back.hero.heroGold, g.hero.heroGold);
    EXPECT_EQ(back.hero.travelAbility, g.hero.travelAbility);
    EXPECT_EQ(back.hero.travelMode, g.hero.travelMode);
    EXPECT_EQ(back.pos.mapName, g.pos.mapName);
    EXPECT_EQ(back.pos.heroX, g.pos.heroX);
    EXPECT_EQ(back.pos.heroY, g.pos.heroY);
    EXPECT_EQ(back.pos.townMap, g.pos.townMap);
    EXPECT_EQ(back.bag.foodBag, g.bag.foodBag);
    EXPECT_EQ(back.bag.itemBag, g.bag.itemBag);
    EXPECT_EQ(back.bag.crests, g.bag.crests);
    EXPECT_EQ(back.chests.chestCount, g.chests.chestCount);
    EXPECT_EQ(back.chests.chestKind, g.chests.chestKind);
    EXPECT_EQ(back.chests.chestContent, g.chests.chestContent);
    EXPECT_EQ(back.chests.chestState, g.chests.chestState);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_TRUE(host.messages.empty());
}

// The inputs found by fuzzing (as SAVE1.DAT, without the fuzz target's selector byte): a name
// field holding a double quote used to be read as it stands and then come back cut short.
TEST_F(BookRoundTrip, TheFoundBooksWithAStrayQuoteAreDataErrors) {
  struct Found {
    std::string bytes;
    int line;
    std::string field;
  };
  const Found found[] = {
      {"Ha\"na,1,30,0,50,0,1\r\n\"101\",10,7,\"101\"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n", 1,
       "「Ha\"na」"},
      {"\"\",1,30,0,50,0,1\r\n\xda" "101\",10,7,\"101\"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n", 2,
       "「ﾚ101\"」"},
  };
  for (const Found& f : found) {
    dir.writeBytes("DATA2/SAVE1.DAT", f.bytes);
    DataError e = readError("1");
    EXPECT_EQ(e.file, "SAVE1.DAT");
    EXPECT_EQ(e.line, f.line);
    EXPECT_EQ(e.expected, "1 番目の項目" + f.field +
                              "の途中に二重引用符（\"）があります。二重引用符は項目の前後を囲むときにだけ使えます。");
    EXPECT_EQ(std::string(e.what()), "SAVE1.DAT の " + std::to_string(f.line) + " 行目: " + e.expected);
  }
  // The list of books at start-up reads the name alone and stops at the same fault.
  dir.writeBytes("DATA2/SAVE1.DAT", found[0].bytes);
  EXPECT_THROW(ReadBookName(g, 1), DataError);
}

struct QuoteCase {
  std::string line;  // the first record of a book, in UTF-8
  std::string fault;  // the start of the message, empty when the line reads
};
class Quotes : public BookRoundTrip, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(Quotes, EitherReadBackAsWrittenOrNameTheFault) {
  dir.write("DATA2/SAVE2.DAT", GetParam().line + "\n\"101\",10,7,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
  if (GetParam().fault.empty()) {
    const std::string name = ReadBook(g, "2");
    // Whatever was read can be written and comes back the same.
    g.hero.heroName = name;
    ASSERT_TRUE(SaveBook(g, "2"));
    EXPECT_EQ(ReadBook(g, "2"), name);
    return;
  }
  DataError e = readError("2");
  EXPECT_EQ(e.line, 1);
  EXPECT_EQ(e.expected.rfind(GetParam().fault, 0), 0u) << e.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Quotes,
    ::testing::Values(QuoteCase{"Hana,1,20,0,50,0,1", ""}, QuoteCase{"  Ha na ,1,20,0,50,0,1", ""},
                      QuoteCase{"\"Ha,na\" ,1,20,0,50,0,1", ""}, QuoteCase{"\" ｱｷ \",1,20,0,50,0,1", ""},
                      QuoteCase{"Ha\"na,1,20,0,50,0,1", "1 番目の項目「Ha\"na」の途中に二重引用符"},
                      QuoteCase{"Hana\",1,20,0,50,0,1", "1 番目の項目「Hana\"」の途中に二重引用符"},
                      QuoteCase{"\"Ha\"na,1,20,0,50,0,1", "1 番目の項目は二重引用符（\"）で閉じた後に「na」"},
                      QuoteCase{"\"Ha\"\"na\",1,20,0,50,0,1", "1 番目の項目は二重引用符（\"）で閉じた後に「\"na\"」"},
                      QuoteCase{"\"Hana,1,20,0,50,0,1", "1 番目の項目「\"Hana,1,20,0,50,0,1」は二重引用符"},
                      QuoteCase{"\"Hana\",1,3\"0,0,50,0,1", "3 番目の項目「3\"0」の途中に二重引用符"}));

// A text that would come back different is not written: nothing is recorded and the player is told.
TEST_F(BookRoundTrip, ATextTheBookCannotHoldBackIsNotRecorded) {
  ReadBook(g, "0");
  g.hero.heroName = "ミナ";
  ASSERT_TRUE(SaveBook(g, "6"));
  const std::string save = dir.readBytes("DATA2/SAVE6.DAT"), chests = dir.readBytes("DATA2/TAKARA6.DAT");
  struct Bad {
    const char* what;
    std::string HeroRecord::*hero;
    std::string PositionRecord::*pos;
    std::string text;
  };
  const Bad bad[] = {
      {"quote", &HeroRecord::heroName, nullptr, "Ha\"na"},
      {"line break", &HeroRecord::heroName, nullptr, "Ha\r\nna"},
      {"wave dash, stored as a full-width tilde", &HeroRecord::heroName, nullptr, "a〜b"},
      {"yen sign, stored as a backslash", &HeroRecord::heroName, nullptr, "¥100"},
      {"outside the code page", &HeroRecord::heroName, nullptr, "😀"},
      {"map name with a quote", nullptr, &PositionRecord::mapName, "1\"01"},
      {"town with a line break", nullptr, &PositionRecord::townMap, "101\n"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    ReadBook(g, "6");
    g.hero.heroName = "ミナ";
    if (b.hero) g.hero.*(b.hero) = b.text;
    if (b.pos) g.pos.*(b.pos) = b.text;
    host.messages.clear();
    EXPECT_FALSE(storableText(b.text));
    EXPECT_FALSE(SaveBook(g, "6"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "ノモリカ: 冒険の書に記録できませんでした。\n冒険の書に書けない文字があります。\n今回の冒険は記録されていません。");
    EXPECT_EQ(dir.readBytes("DATA2/SAVE6.DAT"), save);
    EXPECT_EQ(dir.readBytes("DATA2/TAKARA6.DAT"), chests);
  }
  for (const char* fine : {"", " ", "A,B ", "ｶﾅ ", "①＼～", "\\"}) EXPECT_TRUE(storableText(fine)) << fine;
}

}  // namespace
}  // namespace nomorika
