#pragma once
// The notation renderer's state, shared by its three target pictures for the whole run.
//
// Where it draws: `canvas` holds the three picture boxes of the battle window (pracg1 369x49,
// pracg2 369x81, kaitouw 281x89; black background, white ink) as shared pictures, and the
// glyph strip. The battle window puts its own pictures into the canvas when it is built (or
// adopts the ones already there, so a notation survives the window being rebuilt); tests and
// the render tool fill it with MakeNotationCanvas. A target whose picture is missing is not
// drawn, but its codes are still kept.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace nomorika {

constexpr int kFracSlots = 6;  // fractions in one notation: slots 0..5
constexpr int kRootSlots = 5;  // roots in one notation: slots 1..5

struct NotationCanvas {
  std::shared_ptr<Picture> pracg1, pracg2, kaitouw;
  Surface glyphs;  // the glyph strip: 8x16 cells, white on black, placed by the glyph tables
};

// The pen of RedrawCode, which draws a part of a fraction again at another place.
struct RedrawPen {
  int redrawCol = 0;
  int redrawRootStage = 0;
  int redrawRootStart = 0;  // column of the first cell under the open root
  std::string redrawnCodes;  // codes drawn since the last end code
};

struct NotationState {
  int cursorCol = 0;
  int fracDy = 0;
  int lineDy = 0;
  int braceCol = 0;
  std::string typedCodes;
  int fracStage = 0, fracSlot = 0, rootStage = 0, rootSlot = 0, shiftMode = 0;

  // One entry per fraction slot; columns are cell columns, code positions count from 1.
  std::array<std::int32_t, kFracSlots> fracStartCol{}, fracDenEndCol{}, fracNumEndCol{},
      fracEndCol{}, fracCodePos{}, fracDenLen{}, fracNumLen{}, fracShiftX{}, fracShiftCount{};
  std::array<std::string, kFracSlots> fracDenCodes, fracNumCodes;
  std::array<std::int32_t, kRootSlots + 1> rootStartCol{};  // used from slot 1

  // Drawing only: in shift mode the pupil typed into the reopened numerator, so it was
  // moved back to its typed place and positions follow the cursor column again.
  bool shiftHome = false;

  RedrawPen redraw;
  NotationCanvas canvas;
};

}  // namespace nomorika
