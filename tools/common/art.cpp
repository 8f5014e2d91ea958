/*
 * Turns the text of a pixel-art source into a figure surface and, once a clear character is named,
 * a mask of the same size. The text is read in one pass, so a strip line must come before the
 * cells and a colour must be known before a row uses it. Each cell block is painted at its place
 * in the strip, and the first mistake ends the reading with a DataError.
 */
#include "common/art.h"

#include <fstream>
#include <map>
#include <sstream>

#include "base/datafile.h"

namespace nomorika {

ArtStrip parseArt(const std::string& text, const std::string& source) {
  ArtStrip out;
  std::map<char, Pixel> colors;
  char clearChar = 0;
  bool hasClear = false;
  int cellW = 0, cellH = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Holds lineNo by reference, so the error names the line being read at that moment, including a
  // row inside a cell.
  auto fail = [&](const std::string& what) { throw DataError(source, lineNo, what); };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "strip") {
      int w = 0, h = 0;
      if (!(words >> w >> h >> cellW >> cellH) || w <= 0 || h <= 0 || cellW <= 0 || cellH <= 0 || w > 4096 || h > 4096)
        fail("expected: strip <width> <height> <cellWidth> <cellHeight>");
      out.figure = Surface(w, h, kBlack);
    } else if (word == "color") {
      std::string ch, hex;
      if (!(words >> ch >> hex) || ch.size() != 1 || hex.size() != 6) fail("expected: color <char> <RRGGBB>");
      unsigned v = 0;
      try {
        v = std::stoul(hex, nullptr, 16);
      } catch (...) {
        fail("expected a colour as six hexadecimal digits");
      }
      // The top byte makes the pixel opaque: "FF8000" is stored as 0xFFFF8000. A later line for
      // the same character replaces the colour for the rows that follow.
      colors[ch[0]] = 0xFF000000u | v;
    } else if (word == "clear") {
      std::string ch;
      if (!(words >> ch) || ch.size() != 1) fail("expected: clear <char>");
      clearChar = ch[0];
      hasClear = true;
      // Starts white, so cells that are never given stay transparent. A second clear line keeps
      // the mask already painted.
      if (out.mask.width == 0) out.mask = Surface(out.figure.width, out.figure.height, kWhite);
    } else if (word == "cell") {
      int col = -1, row = -1;
      if (out.figure.width == 0) fail("a cell before the strip line");
      if (!(words >> col >> row) || col < 0 || row < 0 || (col + 1) * cellW > out.figure.width ||
          (row + 1) * cellH > out.figure.height)
        fail("expected: cell <column> <row> inside the strip");
      for (int y = 0; y < cellH; ++y) {
        // Rows are consumed here and not by the outer loop, so a row starting with '#' is pixels,
        // not a comment, and an empty row is an error.
        ++lineNo;
        if (!std::getline(in, line)) fail("the cell ends early: expected " + std::to_string(cellH) + " rows");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (int(line.size()) != cellW) fail("expected a row of " + std::to_string(cellW) + " characters");
        for (int x = 0; x < cellW; ++x) {
          char c = line[x];
          int px = col * cellW + x, py = row * cellH + y;
          if (hasClear && c == clearChar) {
            out.figure.set(px, py, kBlack);
            out.mask.set(px, py, kWhite);
            continue;
          }
          auto it = colors.find(c);
          if (it == colors.end()) fail(std::string("a colour character; '") + c + "' has no color line");
          out.figure.set(px, py, it->second);
          if (hasClear) out.mask.set(px, py, kBlack);
        }
      }
    } else {
      fail("a line starting with strip, color, clear, cell or #");
    }
  }
  if (out.figure.width == 0) throw DataError(source, 0, "no strip line");
  return out;
}

ArtStrip readArtFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path, 0, "the file is missing or cannot be read");
  std::stringstream buf;
  buf << in.rdbuf();
  return parseArt(buf.str(), path);
}

}  // namespace nomorika
