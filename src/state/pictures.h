#pragma once
// The picture strips the windows are drawn from, each decoded once, when first needed.
#include "platform/surface.h"

namespace nomorika {

struct Game;

struct Pictures {
  Surface tiles;       // 32 x 32 map tiles (tileCol / tileRow)
  Surface figures;     // 32 x 32 hero and map figures (figureCol / figureRow)
  Surface figureMask;  // white where a figure is transparent
  Surface buttons;     // the four direction-button pictures, west, east, north, south, 32 x 32 each
  Surface monsters;    // 32 x 32 monster pictures (monsterTileCol / monsterTileRow)
  Surface portrait;    // the hero's portrait: cell 0 on black (battle window), cell 1 on red (defeat)
};

// Reads every strip not read yet from the graphics folder (the glyph strip into the notation
// canvas); a missing or unreadable one is a DataError.
void LoadPictures(Game& g);
// Reads only what the setup screen shows: the direction buttons.
void LoadSetupPictures(Game& g);

}  // namespace nomorika
