/*
 * Turns map files into one labelled picture. ReadWorldMaps and ReadTileArt load the inputs;
 * DrawWorldMap has LayOutWorld give each connected map a grid slot, picks a cell size that suits
 * the grid, and then paints in three passes: tiles, names of the placed maps, and markers for
 * places entered from them. The first pass records each map's rectangle, which the later passes
 * need, and the last two share a list of occupied rectangles that steers marker names away from
 * what is already drawn.
 */
#include "worldbuild/world_map.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

#include "base/datafile.h"

namespace nomorika {

namespace {

constexpr int kMargin = 10;     // around the whole picture
constexpr int kGap = 2;         // between two neighbouring maps
constexpr int kLargestCell = 6; // pixels per map cell when there is room
constexpr int kTile = 32;       // pixels per cell of the tile strip

const QColor kBackground(0x1a, 0x1c, 0x2c);

// The kind of place follows from the map number alone. Numbers up to 100, and 200 and 300, belong
// to none of the three kinds.
bool IsTown(int map) { return map >= 101 && map <= 199; }
bool IsWild(int map) { return map >= 201 && map <= 299; }  // caves and forests
bool IsTower(int map) { return map >= 301 && map <= 399; }

// A title as a place name: its first word, so "古い塔　一階" names "古い塔". A word with the
// hero's name in it ("*のふるさと") is passed over.
std::string PlaceName(const std::string& title) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty() && word.find('*') == std::string::npos) words.push_back(word);
    word.clear();
  };
  // The title is walked byte by byte as UTF-8. The full-width space U+3000 takes three bytes,
  // hence the step of 3; other characters are copied one byte at a time and come out whole.
  for (std::size_t i = 0; i < title.size();) {
    if (title[i] == ' ') {
      flush();
      ++i;
    } else if (title.compare(i, 3, "\u3000") == 0) {
      flush();
      i += 3;
    } else {
      word += title[i++];
    }
  }
  // The last word has no space after it to end it.
  flush();
  return words.empty() ? std::string() : words.front();
}

QFont LabelFont(int pixels, bool bold) {
  QFont f("IPAPGothic");
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::NoAntialias);  // crisp letters on the small picture
  return f;
}

// Text with a dark outline, readable over any ground.
void OutlinedText(QPainter& p, const QRect& box, const QString& text, const QColor& color) {
  // Eight copies, each shifted by one pixel, form the outline. The coloured text must come last,
  // or they would cover it.
  p.setPen(kBackground);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) p.drawText(box.translated(dx, dy), Qt::AlignCenter, text);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

WorldLayout LayOutWorld(const std::map<int, MapFile>& maps, int start) {
  WorldLayout out;
  // Without the start map the layout stays empty, which callers recognise by placed.empty().
  if (!maps.count(start)) return out;
  // bySlot and slotOf are inverses of each other and must be filled together. The queue holds maps
  // that already have a slot but whose neighbours have not been tried yet.
  std::map<std::pair<int, int>, int> bySlot;
  std::map<int, std::pair<int, int>> slotOf;
  std::set<int> refused;
  std::deque<int> queue{start};
  slotOf[start] = {0, 0};
  bySlot[{0, 0}] = start;
  out.placed.push_back({start, 0, 0});
  while (!queue.empty()) {
    const int here = queue.front();
    queue.pop_front();
    const MapFile& m = maps.at(here);
    const auto [x, y] = slotOf[here];
    const std::pair<int, std::pair<int, int>> sides[] = {
        {m.eastMap, {x + 1, y}}, {m.westMap, {x - 1, y}}, {m.northMap, {x, y - 1}}, {m.southMap, {x, y + 1}}};
    for (const auto& [next, slot] : sides) {
      // Zero or less means no neighbour on that side. Skipping maps that already have a slot also
      // ends the walk when edges lead back.
      if (next <= 0 || slotOf.count(next)) continue;
      if (!maps.count(next)) {
        // A map may be refused from several sides; only the first refusal is listed, with its
        // reason.
        if (refused.insert(next).second)
          out.leftOut.push_back({next, "MAP" + std::to_string(here) + ".DAT names it, but it cannot be read"});
        continue;
      }
      // The first map to reach a slot keeps it. If map 1 has 2 to the east and 3 to the south, 2
      // has 4 to the south and 3 has 5 to the east, then 4 takes slot 1,1 and 5 is refused.
      if (auto taken = bySlot.find(slot); taken != bySlot.end()) {
        if (refused.insert(next).second)
          out.leftOut.push_back({next, "its place beside map " + std::to_string(here) + " is taken by map " +
                                           std::to_string(taken->second)});
        continue;
      }
      slotOf[next] = slot;
      bySlot[slot] = next;
      out.placed.push_back({next, slot.first, slot.second});
      queue.push_back(next);
    }
  }
  // A map refused from one side may still have found a place from another.
  std::erase_if(out.leftOut, [&](const LeftOutMap& l) { return slotOf.count(l.number) > 0; });
  // The bounds start at 0, which is right because the start map occupies slot 0,0.
  for (const PlacedMap& p : out.placed) {
    out.minX = std::min(out.minX, p.gx);
    out.maxX = std::max(out.maxX, p.gx);
    out.minY = std::min(out.minY, p.gy);
    out.maxY = std::max(out.maxY, p.gy);
  }
  return out;
}

std::map<int, MapFile> ReadWorldMaps(const std::string& mapDir, std::vector<std::string>& problems) {
  std::map<int, MapFile> maps;
  namespace fs = std::filesystem;
  if (!fs::is_directory(mapDir)) return maps;
  for (const auto& entry : fs::directory_iterator(mapDir)) {
    std::string name = entry.path().filename().string();
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Eight characters is the shortest possible name: "MAP", one digit and ".DAT". The seven fixed
    // characters are taken off below to leave the digits.
    if (upper.size() < 8 || upper.rfind("MAP", 0) != 0 || upper.substr(upper.size() - 4) != ".DAT") continue;
    const std::string digits = upper.substr(3, upper.size() - 7);
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    const int number = std::stoi(digits);
    // Comparing with the number written back refuses leading zeros, so MAP001.DAT cannot replace
    // MAP1.DAT.
    if (number < 1 || number > 399 || std::to_string(number) != digits) continue;
    try {
      // The right side is evaluated first, so a file that fails to parse leaves no empty entry in
      // maps. Only DataError is collected; other exceptions end the whole read.
      maps[number] = ParseMapFile(readTextFile(mapDir, name));
    } catch (const DataError& e) {
      problems.push_back(e.what());
    }
  }
  return maps;
}

TileArt ReadTileArt(const std::string& graDir) {
  TileArt art;
  const std::string stripFile = findNoCase(graDir, "tiles.png");
  if (!art.strip.load(QString::fromStdString(stripFile)))
    throw DataError("tiles.png", 0, "タイルの画像が読み込めません。（" + stripFile + "）");
  art.strip = art.strip.convertToFormat(QImage::Format_RGB32);
  std::vector<int> codes;
  for (const Record& r : readRecords(readTextFile(graDir, "mapban.dat"))) codes.push_back(r.integer(0, "タイルの番号"));
  std::size_t i = 0;
  // The two files are paired by position: record n of mapban.dat gives the code, record n of
  // mapxy.dat its column and row. Surplus records in either are not used, and a repeated code
  // keeps its last cell.
  for (const Record& r : readRecords(readTextFile(graDir, "mapxy.dat"))) {
    if (i >= codes.size()) break;
    art.cellOf[codes[i++]] = {r.integer(0, "タイルの画像の中の列"), r.integer(1, "タイルの画像の中の行")};
  }
  return art;
}

WorldPicture DrawWorldMap(const std::map<int, MapFile>& maps, const TileArt& tiles, int maxWidth) {
  WorldPicture pic;
  pic.layout = LayOutWorld(maps);
  const WorldLayout& lay = pic.layout;
  // An empty layout counts as one blank block, which also keeps the division below from dividing
  // by zero.
  const int cols = lay.placed.empty() ? 1 : lay.maxX - lay.minX + 1;
  const int rows = lay.placed.empty() ? 1 : lay.maxY - lay.minY + 1;
  // Margins and gaps come off the width before it is shared among the cells. Three columns at the
  // default 520 leave 520 - 20 - 4 = 496 pixels for 3 * kMapWidth cells, rounded down and held
  // between 1 and 6.
  const int c = std::clamp((maxWidth - 2 * kMargin - (cols - 1) * kGap) / (cols * kMapWidth), 1, kLargestCell);
  pic.cellPixels = c;
  const int blockW = kMapWidth * c, blockH = kMapHeight * c;
  QImage img(2 * kMargin + cols * blockW + (cols - 1) * kGap, 2 * kMargin + rows * blockH + (rows - 1) * kGap,
             QImage::Format_RGB32);
  img.fill(kBackground);

  // Each tile shrunk once to the size of a cell.
  std::map<int, QImage> small;
  // Returning a reference is sound because std::map does not move its elements when others are
  // inserted.
  auto tileImage = [&](int code) -> const QImage& {
    auto it = small.find(code);
    if (it != small.end()) return it->second;
    auto cell = tiles.cellOf.find(code);
    const auto [col, row] = cell == tiles.cellOf.end() ? std::pair{0, 0} : cell->second;
    QImage t = tiles.strip.copy(col * kTile, row * kTile, kTile, kTile)
                   .scaled(c, c, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.emplace(code, t).first->second;
  };

  QPainter p(&img);
  for (const PlacedMap& pm : lay.placed) {
    // Slots can be negative, so the smallest one is subtracted: with minX = -1, a map at gx -1
    // starts at the margin and map 1 one block and one gap further right.
    const QRect block(kMargin + (pm.gx - lay.minX) * (blockW + kGap), kMargin + (pm.gy - lay.minY) * (blockH + kGap),
                      blockW, blockH);
    pic.blocks[pm.number] = block;
    const MapFile& m = maps.at(pm.number);
    // Map cells count from 1, pixels from 0.
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        p.drawImage(block.left() + (x - 1) * c, block.top() + (y - 1) * c, tileImage(TileCodeOf(m.cell[x][y])));
  }

  // Names: the maps on the grid in a corner of their own, then the places reached by entries.
  std::vector<QRect> taken;
  const QFont nameFont = LabelFont(c >= 5 ? 11 : 9, false), placeFont = LabelFont(c >= 5 ? 12 : 10, true);
  for (const PlacedMap& pm : lay.placed) {
    const QRect block = pic.blocks[pm.number];
    const QString title = QString::fromStdString(PlaceName(maps.at(pm.number).title));
    if (title.isEmpty()) continue;
    const bool town = IsTown(pm.number);
    p.setFont(town ? placeFont : nameFont);
    // Only the size of this box matters; its position is replaced next. A town's name is centred
    // on its block, others sit two pixels in from the lower left corner.
    QRect box = QFontMetrics(p.font()).boundingRect(title).adjusted(-3, -1, 3, 1);
    box.moveTopLeft(town ? QPoint(block.center().x() - box.width() / 2, block.center().y() - box.height() / 2)
                         : QPoint(block.left() + 2, block.bottom() - box.height() - 1));
    if (!town) p.fillRect(box, QColor(0x1a, 0x1c, 0x2c, 170));
    OutlinedText(p, box, title, town ? QColor(0xff, 0xcd, 0x75) : QColor(0xf4, 0xf4, 0xf4));
    taken.push_back(box);
  }

  // One mark for each pair of map and target: a second entry from the same map is dropped, while
  // one from another map gets its own mark.
  std::set<std::pair<int, int>> seen;
  for (const PlacedMap& pm : lay.placed) {
    const MapFile& m = maps.at(pm.number);
    for (int i = 1; i <= kMapEntries; ++i) {
      const MapEntryRecord& e = m.entries[i];
      const int to = e.map;
      // Targets on the grid already carry their name there, and targets that were not read have no
      // title to show.
      if (!(IsTown(to) || IsWild(to) || IsTower(to)) || pic.blocks.count(to) || !maps.count(to)) continue;
      if (IsTown(pm.number) && IsTown(to)) continue;  // a house inside a town
      if (e.x < 1 || e.x > kMapWidth || e.y < 1 || e.y > kMapHeight) continue;
      if (!seen.insert({pm.number, to}).second) continue;
      WorldMark mark{pm.number, e.x, e.y, to, PlaceName(maps.at(to).title)};
      const QRect block = pic.blocks[pm.number];
      // With c = 6, an entry at x = 3 lies 2 * 6 + 3 = 15 pixels from the block's left edge.
      const QPoint centre(block.left() + (e.x - 1) * c + c / 2, block.top() + (e.y - 1) * c + c / 2);
      const QColor color = IsTown(to) ? QColor(0xff, 0xcd, 0x75) : IsWild(to) ? QColor(0x73, 0xef, 0xf7)
                                                                            : QColor(0xef, 0x7d, 0x57);
      // The marker: a diamond ringed in the background colour.
      const int r = std::max(3, c);
      // r is at least 3, so the marker stays visible even when a cell is a single pixel.
      QPainterPath diamond;
      diamond.moveTo(centre.x(), centre.y() - r);
      diamond.lineTo(centre.x() + r, centre.y());
      diamond.lineTo(centre.x(), centre.y() + r);
      diamond.lineTo(centre.x() - r, centre.y());
      diamond.closeSubpath();
      p.setRenderHint(QPainter::Antialiasing, false);
      p.fillPath(diamond, color);
      p.setPen(QPen(kBackground, 1));
      p.drawPath(diamond);
      mark.left = centre.x() - r;
      mark.top = centre.y() - r;
      // The centre pixel counts too, so r = 6 makes a square of 13 pixels.
      taken.push_back(QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1));

      // The name beside it, on the first side where it fits and covers no other name.
      const QString name = QString::fromStdString(mark.name);
      p.setFont(placeFont);
      QRect box = QFontMetrics(placeFont).boundingRect(name).adjusted(-2, -1, 2, 1);
      // In order of preference: right, left, above, below.
      const QPoint places[] = {{centre.x() + r + 2, centre.y() - box.height() / 2},
                               {centre.x() - r - 2 - box.width(), centre.y() - box.height() / 2},
                               {centre.x() - box.width() / 2, centre.y() - r - 1 - box.height()},
                               {centre.x() - box.width() / 2, centre.y() + r + 2}};
      QRect best;
      // The first free side wins. If all sides inside the picture are occupied, the first of those
      // is used despite the overlap; if none lies inside, the name is centred on the marker.
      for (const QPoint& at : places) {
        QRect b = box;
        b.moveTopLeft(at);
        if (!img.rect().contains(b)) continue;
        if (best.isNull()) best = b;
        if (std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(b); })) {
          best = b;
          break;
        }
      }
      if (best.isNull()) best = box.translated(centre - box.center());
      OutlinedText(p, best, name, color);
      taken.push_back(best);
      pic.marks.push_back(mark);
    }
  }
  p.end();
  pic.image = img;
  return pic;
}

}  // namespace nomorika
