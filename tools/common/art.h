#pragma once
// Pixel-art sources: readable text files from which the world builder makes the picture strips.
//
//   strip <width> <height> <cellWidth> <cellHeight>
//   color <char> <RRGGBB>          one per colour, before first use
//   clear <char>                   optional: this character is transparent (see masks)
//   cell <column> <row>            then <cellHeight> rows of <cellWidth> characters
//
// Lines starting with '#' are comments. Cells not given stay black. With a `clear`
// character, figure() gives black there and mask() gives white there and black elsewhere,
// which is what the AND-then-XOR drawing of figures needs.
#include <string>

#include "platform/surface.h"

namespace nomorika {

struct ArtStrip {
  Surface figure;
  Surface mask;  // empty without a `clear` character
};

// Throws DataError naming the source and the line.
ArtStrip parseArt(const std::string& text, const std::string& sourceName);
ArtStrip readArtFile(const std::string& path);

}  // namespace nomorika
