#pragma once
// Breaking a Japanese text into rows of a fixed number of characters, as a reader expects:
// no row starts with closing punctuation, a small kana or a prolonged-sound mark, no row ends
// with an opening bracket, and numbers, their units, Latin words and kanji compounds stay
// whole. A row is never longer than its width; where no break is allowed the text is cut.
#include <string>
#include <string_view>
#include <vector>

namespace nomorika {

// The rows of `text`, each at most `width` characters (a width of 0 counts as 1); an empty
// text gives one empty row.
std::vector<std::string> BreakRows(std::string_view text, std::size_t width);

}  // namespace nomorika
