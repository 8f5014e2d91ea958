/*
 * Checks the Shift_JIS converters, the field splitter, the record reader and the character helpers
 * against literal bytes and texts. The file tests write raw bytes into a directory of their own,
 * read them back with readTextFile and readRecords, and then ask a record for its fields by an
 * index that starts at 0.
 */
#include "base/datafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/codec.h"
#include "base/text.h"

namespace nomorika {
namespace {

TEST(Codec, Cp932RoundTripIsByteExact) {
  // "ｺﾞｰﾙﾄﾞ①漢字" and ASCII in Shift_JIS bytes: half-width kana are single bytes, ① is 0x8740.
  const std::string sjis = "\xBA\xDE\xB0\xD9\xC4\xDE\x87\x40\x8A\xBF\x8E\x9A" "A,1";
  std::string utf8 = cp932ToUtf8(sjis);
  EXPECT_EQ(utf8, "ｺﾞｰﾙﾄﾞ①漢字A,1");
  // Characters are counted, not bytes: six half-width kana (each voiced mark counts alone), one
  // circled digit, two kanji and three ASCII characters make 12.
  EXPECT_EQ(charCount(utf8), 12u);
  EXPECT_EQ(utf8ToCp932(utf8), sjis);
}

TEST(Codec, RejectsWhatCp932CannotHold) {
  EXPECT_THROW(utf8ToCp932("😀"), CodecError);
  EXPECT_THROW(cp932ToUtf8("\x81"), CodecError);
  // The converters are kept between calls: a conversion that stopped halfway (a lead byte left
  // waiting for its second) leaves nothing behind for the next one.
  EXPECT_EQ(cp932ToUtf8("\x8A\xBF"), "漢");
  EXPECT_EQ(utf8ToCp932("字"), "\x8E\x9A");
}

struct SplitCase {
  std::string line;
  std::vector<std::string> fields;
};

class SplitFields : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFields, FollowsTheReadingRule) {
  std::vector<std::string> got;
  for (const auto& f : splitFields(GetParam().line)) got.push_back(f.text);
  EXPECT_EQ(got, GetParam().fields);
}

// Quotes keep commas and blanks inside a field, while blanks before an unquoted field are dropped.
// A trailing comma adds an empty field, an empty line is one empty field, and an unclosed quote
// runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(Cases, SplitFields,
                         ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}},
                                           SplitCase{"\"a,b\",c", {"a,b", "c"}},
                                           SplitCase{"  x,  y", {"x", "y"}},
                                           SplitCase{"\"  kept \",1", {"  kept ", "1"}},
                                           SplitCase{"\"\",5", {"", "5"}},
                                           SplitCase{"1,", {"1", ""}},
                                           SplitCase{"", {""}},
                                           SplitCase{"\"open", {"open"}}));

class DataFileTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nomorika_df_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dirText() const { return dir.string() + "/"; }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
};

TEST_F(DataFileTest, ReadsCrLfAndMatchesNamesWithoutCase) {
  write("food.dat", utf8ToCp932("\"お茶\",10,5\r\nパン,30,20\r\n"));
  TextFile f = readTextFile(dirText(), "FOOD.DAT");
  auto recs = readRecords(f);
  // The CR LF after the last line does not start a third record.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].text(0, "name"), "お茶");
  EXPECT_EQ(recs[1].text(0, "name"), "パン");
  EXPECT_EQ(recs[1].integer(2, "healing"), 20);
  EXPECT_EQ(recs[1].line(), 2);
}

TEST_F(DataFileTest, FaultsNameFileLineAndWhatWasExpected) {
  write("FOOD.DAT", "\"a\",1,2\r\n\"b\",cheap,3\r\n");
  auto recs = readRecords(readTextFile(dirText(), "FOOD.DAT"));
  try {
    recs[1].integer(1, "値段");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "FOOD.DAT");
    EXPECT_EQ(e.line, 2);
    // Index 1 is reported as the second field, because the message counts from 1 as the line
    // number does.
    EXPECT_EQ(e.expected, "2 番目の項目（値段）には -32768 から 32767 までの整数が必要ですが、「cheap」となっています。");
    EXPECT_EQ(std::string(e.what()), "FOOD.DAT の 2 行目: " + e.expected);
  }
  // The record has three fields, so index 3 is one past the end and throws rather than giving an
  // empty text.
  EXPECT_THROW(recs[0].text(3, "x"), DataError);
  EXPECT_THROW(readTextFile(dirText(), "NONE.DAT"), DataError);
}

TEST_F(DataFileTest, NumbersKeepTheirRange) {
  // 32768 is one above what integer accepts but would suit longValue, whose largest 32-bit value
  // also passes. An exponent such as 1e3 is refused.
  write("N.DAT", "32767,-32768,32768,2147483647,1e3\r\n");
  auto r = readRecords(readTextFile(dirText(), "N.DAT"))[0];
  EXPECT_EQ(r.integer(0, "a"), 32767);
  EXPECT_EQ(r.integer(1, "b"), -32768);
  EXPECT_THROW(r.integer(2, "c"), DataError);
  EXPECT_EQ(r.longValue(3, "d"), 2147483647);
  EXPECT_THROW(r.longValue(4, "e"), DataError);
}

TEST(Text, CountsAndCutsCharacters) {
  EXPECT_EQ(NumText(0), "0");
  EXPECT_EQ(NumText(34), "34");
  EXPECT_EQ(StrText(7), " 7");
  // The start counts from 0 and the voiced mark is a character of its own, so position 2 is the
  // long mark.
  EXPECT_EQ(charSub("ｺﾞｰﾙﾄﾞ", 2, 2), "ｰﾙ");
  EXPECT_EQ(dropLastChar("あい"), "あ");
  EXPECT_EQ(leadingNumber(" 12ab"), 12);
  EXPECT_EQ(leadingNumber("x"), 0);
}

}  // namespace
}  // namespace nomorika
