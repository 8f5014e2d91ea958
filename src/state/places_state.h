#pragma once
// What the places keep between visits: the lines people say once the adventure is won.
#include <array>
#include <string>

namespace nomorika {

struct PlacesState {
  std::array<std::array<std::string, 5>, 3> endingTalk;  // [line 1..2][record 1..4]
};

}  // namespace nomorika
