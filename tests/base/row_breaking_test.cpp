// Rows of a Japanese text: no row starts with closing punctuation or a small kana, numbers keep
// their units, compounds stay whole, and no row is ever wider than asked.
#include "base/row_breaking.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace nomorika {
namespace {

using Rows = std::vector<std::string>;

// The width counts characters, so a half-width kana takes as much of a row as a kanji. The first
// member names the case in a failure message.
struct BreakCase {
  const char* what;
  std::string text;
  std::size_t width;
  Rows rows;
};

// The expected rows show how far a break moves back. In the first case the full stop is character
// 15 of a row of 14, so the break falls before 中 and the row keeps 13. In the amount case four
// kana and nine blanks fill 13 places, and 50G moves down whole instead of leaving its 5 behind.
// Blanks at a break stay in the row above.
TEST(RowBreaking, RowsFollowTheRulesOfJapaneseText) {
  const BreakCase cases[] = {
      {"a full stop never starts a row", "長老の家は、北の通りのまん中。南の道を行くとミナモ平原。", 14,
       {"長老の家は、北の通りのまん", "中。南の道を行くとミナモ", "平原。"}},
      {"nor an exclamation mark", "ゆうすけは何かを見つけました！", 14, {"ゆうすけは何かを見つけまし", "た！"}},
      {"the store's thanks, eleven to a row", "      パンですね。ありがとうございます。", 11,
       {"      パンです", "ね。ありがとうございま", "す。"}},
      {"a word of kanji stays whole", "こんにちはひだまり亭です。一泊 10Gですが、お泊まりになりますか？", 14,
       {"こんにちはひだまり亭です。", "一泊 10Gですが、お泊まり", "になりますか？"}},
      {"an amount stays with its unit", "ゆうきは" + std::string(9, ' ') + "50Gを手に入れました。", 14,
       {"ゆうきは" + std::string(9, ' '), "50Gを手に入れました。"}},
      {"a number stays with a unit in katakana", "ｺﾞｰﾙﾄﾞを100ｺﾞｰﾙﾄﾞ払います", 14, {"ｺﾞｰﾙﾄﾞを", "100ｺﾞｰﾙﾄﾞ払います"}},
      {"nor a small kana", "あいうえおかきくけこさしすせっ", 14, {"あいうえおかきくけこさしす", "せっ"}},
      {"nor a prolonged sound", "あいうえおかきくけこさしすせー", 14, {"あいうえおかきくけこさしす", "せー"}},
      {"nor half-width forms", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｯﾄﾞ", 14, {"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "ｾｯﾄﾞ"}},
      {"nor a voiced mark", "ｱｲｳｴｵｶｷｸｹｺｻｼｽﾄﾞ", 14, {"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "ﾄﾞ"}},
      {"nor a closing bracket", "「あいうえおかきくけこさしす」です", 14, {"「あいうえおかきくけこさし", "す」です"}},
      {"an opening bracket never ends a row", "あいうえおかきくけこさしす「ね」", 14, {"あいうえおかきくけこさしす", "「ね」"}},
      {"a run of closing marks moves whole", "あいうえおかきくけこさしす。」", 14, {"あいうえおかきくけこさし", "す。」"}},
      {"a signed number stays whole", "あいうえおかきくけこさし -15", 14, {"あいうえおかきくけこさし ", "-15"}},
      {"nothing legal: cut at the width", "0123456789abcdefghijklmnopqrstu", 14, {"0123456789abcd", "efghijklmnopqr", "stu"}},
      {"a row that fits is left alone", "あいうえおかきくけこさしすせ", 14, {"あいうえおかきくけこさしすせ"}},
      {"one more character: a row of 14 and a row of 1", "あいうえおかきくけこさしすせそ", 14,
       {"あいうえおかきくけこさしすせ", "そ"}},
      {"an empty text is one empty row", "", 14, {""}},
      {"a width of 0 counts as 1", "あい", 0, {"あ", "い"}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Even an empty text must give one row, so a caller can count on a first row.
    const Rows rows = BreakRows(c.text, c.width);
    EXPECT_EQ(rows, c.rows);
    std::string joined;
    for (const std::string& r : rows) {
      // This repeats the rule that a width of 0 counts as 1; without it the last case would demand
      // empty rows.
      EXPECT_LE(charCount(r), std::max<std::size_t>(c.width, 1));
      joined += r;
    }
    EXPECT_EQ(joined, c.text);  // nothing lost, nothing added
  }
}

}  // namespace
}  // namespace nomorika
