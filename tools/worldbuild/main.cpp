// The world builder: turns the readable sources in content/ into the game directory.
//   worldbuild <contentDir> <gameDir>
//   worldbuild --world-map <gameDir>     draws only the world map again and tells where each map went
// Data files become Shift_JIS with CR LF; pixel art becomes PNG strips (and masks); the help
// pages become the help file, and the world map its topic shows is drawn from the map files.
// Adventure books 1-8 already in the game directory are kept.
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "common/art.h"
#include "worldbuild/help_check.h"
#include "worldbuild/world_map.h"
#include "base/codec.h"
#include "base/datafile.h"

namespace fs = std::filesystem;
using namespace nomorika;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

// UTF-8 with LF (or CR LF) in, Shift_JIS with CR LF out.
std::string toGameText(const std::string& utf8, const std::string& name) {
  std::string crlf;
  int line = 1;
  std::string current;
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') {
      try {
        crlf += utf8ToCp932(current) + "\r\n";
      } catch (const CodecError&) {
        throw DataError(name, line, "characters the Shift_JIS code page can hold");
      }
      current.clear();
      ++line;
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    try {
      crlf += utf8ToCp932(current) + "\r\n";
    } catch (const CodecError&) {
      throw DataError(name, line, "characters the Shift_JIS code page can hold");
    }
  }
  return crlf;
}

bool isPlayerBook(const std::string& name) {
  static const std::regex book("(SAVE|TAKARA)[1-8]\\.DAT", std::regex::icase);
  return std::regex_match(name, book);
}

QImage toQImage(const Surface& s) {
  QImage img(s.width, s.height, QImage::Format_RGB32);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) img.setPixel(x, y, s.at(x, y) | 0xFF000000u);
  return img;
}

void savePng(const Surface& s, const fs::path& p) {
  fs::create_directories(p.parent_path());
  if (!toQImage(s).save(QString::fromStdString(p.string()), "PNG")) throw std::runtime_error("cannot write " + p.string());
}

// The world map of help topic 1002, beside the help file.
constexpr const char* kWorldMapPicture = "worldmap.png";

// Draws the world map from the game directory's maps and tiles; tells `report` where each map
// went. Maps that cannot be read or placed are named on standard error: the picture is still
// drawn from the others, and the data checker gives the full account of a faulty map.
void writeWorldMap(const fs::path& game, std::ostream& report) {
  std::vector<std::string> problems;
  const auto maps = ReadWorldMaps(folderNoCase(game.string() + "/", "MAP2"), problems);
  for (const std::string& p : problems) std::cerr << "worldbuild: world map: left out: " << p << "\n";
  const TileArt tiles = ReadTileArt(folderNoCase(game.string() + "/", "GRA2"));
  const WorldPicture pic = DrawWorldMap(maps, tiles);
  if (pic.layout.placed.empty()) std::cerr << "worldbuild: world map: there is no map 1 to start from\n";
  for (const LeftOutMap& l : pic.layout.leftOut)
    std::cerr << "worldbuild: world map: map " << l.number << " is not drawn: " << l.why << "\n";
  const fs::path out = game / kWorldMapPicture;
  if (!pic.image.save(QString::fromStdString(out.string()), "PNG")) throw std::runtime_error("cannot write " + out.string());
  report << "picture " << out.string() << " " << pic.image.width() << "x" << pic.image.height() << ", "
         << pic.cellPixels << " pixels a cell\n";
  for (const PlacedMap& p : pic.layout.placed) {
    const QRect r = pic.blocks.at(p.number);
    report << "map " << p.number << " slot " << p.gx << "," << p.gy << " at " << r.left() << "," << r.top() << " size "
           << r.width() << "x" << r.height() << "\n";
  }
  for (const WorldMark& m : pic.marks)
    report << "mark " << m.toMap << " " << m.name << " on map " << m.fromMap << " cell " << m.x << "," << m.y
           << " at " << m.left << "," << m.top << "\n";
  for (const LeftOutMap& l : pic.layout.leftOut) report << "left out " << l.number << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const bool mapOnly = argc == 3 && std::string(argv[1]) == "--world-map";
  if (argc != 3) {
    std::cerr << "usage: worldbuild <contentDir> <gameDir>\n"
                 "       worldbuild --world-map <gameDir>\n";
    return 2;
  }
  // The map's names are drawn with the game's font, with no display needed. Qt's remark about
  // a missing runtime folder says nothing about the world and is kept out of the build's output.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static const QtMessageHandler qtDefault = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith("QStandardPaths:")) qtDefault(type, context, text);
  });
  QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
  QGuiApplication app(argc, argv);
  if (mapOnly) {
    try {
      writeWorldMap(argv[2], std::cout);
    } catch (const std::exception& e) {
      std::cerr << "worldbuild: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  const fs::path content = argv[1], game = argv[2];
  try {
    fs::create_directories(game);
    for (const char* folder : {"DATA2", "MAP2", "GRA2"}) {  // the problems come from mongen
      fs::create_directories(game / folder);
      if (!fs::exists(content / folder)) continue;
      for (const auto& entry : fs::directory_iterator(content / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const fs::path target = game / folder / name;
        if (isPlayerBook(name) && fs::exists(target)) continue;  // the player's saves
        writeAll(target, toGameText(readAll(entry.path()), std::string(folder) + "/" + name));
      }
    }
    if (fs::exists(content / "art")) {
      for (const auto& entry : fs::directory_iterator(content / "art")) {
        if (entry.path().extension() != ".art") continue;
        ArtStrip strip = readArtFile(entry.path().string());
        const std::string stem = entry.path().stem().string();
        savePng(strip.figure, game / "GRA2" / (stem + ".png"));
        if (strip.mask.width > 0) savePng(strip.mask, game / "GRA2" / (stem + "_mask.png"));
      }
    }
    if (fs::exists(content / "help")) {
      // The pictures first, so that the pages can be checked against what lies beside them.
      std::set<std::string> pictures{kWorldMapPicture};
      for (const auto& entry : fs::directory_iterator(content / "help")) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        fs::copy_file(entry.path(), game / name, fs::copy_options::overwrite_existing);
        pictures.insert(name);
      }
      std::ostringstream quiet;
      writeWorldMap(game, quiet);
      if (fs::exists(content / "help" / "help.txt")) {
        std::string text = readAll(content / "help" / "help.txt");
        CheckHelp(text, "help/help.txt", pictures);  // refuse a malformed help file at build time
        writeAll(game / "ZOVIRODA.HLP", text);
      }
    }
  } catch (const DataError& e) {
    std::cerr << "worldbuild: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "worldbuild: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
