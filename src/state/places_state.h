#pragma once
// What the places keep between visits: the lines people say once the adventure is won.
#include <array>
#include <string>
#include <vector>

namespace nomorika {

struct PlacesState {
  std::array<std::array<std::string, 5>, 3> endingTalk;  // [line 1..2][record 1..4]
  // The master's words (lastmesg.txt) and the people's lines of the ending (MESSAGE.DAT) as
  // read and checked when the adventure started, for the final sequence.
  std::vector<std::string> masterWords, endingLines;
  bool finaleTextsRead = false;
};

}  // namespace nomorika
