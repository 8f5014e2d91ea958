#pragma once
// The world map of the help file: every map reachable from map 1 by its edges, drawn small and
// laid beside its neighbours, with the towns, caves, forests and towers named where their
// entries are. Drawn from the game directory's own map files, so it follows every change.
#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "map/map_file.h"

namespace nomorika {

struct PlacedMap {
  int number = 0;
  int gx = 0, gy = 0;  // slot on the grid; map 1 stands at 0, 0, east and south grow
};

// A map that an edge names but that could not stand where the edge puts it.
struct LeftOutMap {
  int number = 0;
  std::string why;
};

struct WorldLayout {
  std::vector<PlacedMap> placed;  // in the order they were reached, map 1 first
  std::vector<LeftOutMap> leftOut;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;  // the slots in use
};

// Lays the maps out from `start`, neighbour by neighbour (breadth first, east, west, north,
// south). A neighbour whose slot is already taken, or that is missing, stays off the grid.
WorldLayout LayOutWorld(const std::map<int, MapFile>& maps, int start = 1);

// A place marked on the picture: the entry cell of a town, cave, forest or tower.
struct WorldMark {
  int fromMap = 0, x = 0, y = 0;  // the entry cell
  int toMap = 0;
  std::string name;               // the target map's title, up to its first space
  int left = 0, top = 0;          // the marker's place on the picture
};

struct WorldPicture {
  QImage image;
  WorldLayout layout;
  int cellPixels = 0;
  std::map<int, QRect> blocks;  // each placed map's rectangle on the picture
  std::vector<WorldMark> marks;
};

// The tile pictures: the strip of 32 x 32 cells and, per tile code, the cell that shows it.
struct TileArt {
  QImage strip;
  std::map<int, std::pair<int, int>> cellOf;  // code -> column, row; unlisted codes use 0, 0
};

// Reads the map files MAP<n>.DAT of the folder that are numbered 1..399. A file that cannot be
// read is named in `problems` and left out.
std::map<int, MapFile> ReadWorldMaps(const std::string& mapDir, std::vector<std::string>& problems);
// Reads tiles.png, mapban.dat and mapxy.dat from the picture folder; throws DataError.
TileArt ReadTileArt(const std::string& graDir);

// Draws the world no wider than `maxWidth` pixels (the help window's page).
WorldPicture DrawWorldMap(const std::map<int, MapFile>& maps, const TileArt& tiles, int maxWidth = 520);

}  // namespace nomorika
