#pragma once
// Character-wise helpers for UTF-8 texts: every length, cut and padding of the game counts
// characters, not bytes ("ｺﾞｰﾙﾄﾞ" is six characters).
#include <string>
#include <string_view>

namespace nomorika {

std::u32string toU32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
std::size_t charCount(std::string_view utf8);
// Characters [start, start + count) counted from 0; clipped to the text.
std::string charSub(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);
// The text without its last character.
std::string dropLastChar(std::string_view utf8);

// The decimal text of a number of 0 or above, without the leading blank of the standard
// number-to-text conversion: "1" for 1. It drops the first character of that conversion,
// whatever it is, so it is only used with numbers of 0 and above.
std::string NumText(long long value);
// The standard number-to-text conversion: one leading blank for numbers of 0 and above.
std::string StrText(long long value);

// The numeric value of a text's leading number, as a lenient reader takes it: leading blanks
// skipped, an optional sign, digits up to the first other character; 0 when there is none.
long long leadingNumber(std::string_view text);
// The same with a decimal part: "82.6" gives 82.6.
double leadingValue(std::string_view text);

}  // namespace nomorika
