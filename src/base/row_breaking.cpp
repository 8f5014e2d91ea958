#include "base/row_breaking.h"

#include <algorithm>

#include "base/text.h"

namespace nomorika {

namespace {

bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Characters that never begin a row: closing brackets and punctuation, small kana, the
// prolonged-sound and iteration marks, and the half-width forms of these. The full-width
// hyphen-minus is here too, as the game's texts also use it for the prolonged sound ("ダメ－ジ").
bool closing(char32_t c) {
  static constexpr std::u32string_view set =
      U")]},.!?:;%"
      U"、。，．！？）］｝」』】〕〉》〙〗〟’”：；・ー～〜…‥％－"
      U"ゝゞヽヾ々〻"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ";
  return in(c, set) || (c >= 0x31F0 && c <= 0x31FF);  // small katakana of the Ainu block
}

// Characters that never end a row: opening brackets and quotes.
bool opening(char32_t c) { return in(c, U"([{（［｛「『【〔〈《〘〖〝‘“｢"); }

bool digit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }

bool latinLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}

bool kanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || c == U'〆';
}

bool katakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FC) || (c >= 0xFF66 && c <= 0xFF9F); }

// Signs and separators that belong to the digits after them ("-5", "1,000", "3.5", "￥100").
bool numberSign(char32_t c) { return in(c, U"+-.,＋－−±．，￥¥$＄"); }

}  // namespace

std::vector<std::string> BreakRows(std::string_view text, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  const std::u32string u = toU32(text);
  const std::size_t n = u.size();

  // unit[i]: character i belongs to the unit written right after a number ("50G", "100ｺﾞｰﾙﾄﾞ").
  std::vector<bool> unit(n, false);
  for (std::size_t i = 1; i < n; ++i)
    unit[i] = (katakana(u[i]) || latinLetter(u[i])) && (digit(u[i - 1]) || unit[i - 1]);

  // Whether a row may end before character i (0 < i < n).
  auto breakable = [&](std::size_t i) {
    const char32_t a = u[i - 1], b = u[i];
    if (closing(b) || opening(a)) return false;
    if ((digit(a) || latinLetter(a)) && (digit(b) || latinLetter(b))) return false;  // numbers, words
    if (digit(a) && (kanji(b) || katakana(b))) return false;                          // a number and its unit
    if (unit[i]) return false;
    if (numberSign(a) && digit(b)) return false;
    if (kanji(a) && kanji(b)) return false;  // compounds such as 一泊 stay whole
    return true;
  };

  std::vector<std::string> rows;
  std::size_t start = 0;
  while (n - start > width) {
    std::size_t end = start + width;
    while (end > start && !breakable(end)) --end;
    if (end == start) end = start + width;  // nothing can be kept whole: cut at the width
    rows.push_back(toUtf8(std::u32string_view(u).substr(start, end - start)));
    start = end;
  }
  rows.push_back(toUtf8(std::u32string_view(u).substr(start)));
  return rows;
}

}  // namespace nomorika
