#pragma once
// The notation renderer's state, shared by its three target pictures for the whole run.
#include <string>

namespace nomorika {

struct NotationState {
  int cursorCol = 0;
  int fracDy = 0;
  int lineDy = 0;
  int braceCol = 0;
  std::string typedCodes;
  int fracStage = 0, fracSlot = 0, rootStage = 0, rootSlot = 0, shiftMode = 0;
};

}  // namespace nomorika
