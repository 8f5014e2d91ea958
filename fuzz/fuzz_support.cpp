#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "base/codec.h"
#include "flow/main_window.h"
#include "map/map_drawing.h"
#include "notation/notation.h"
#include "state/tables.h"

namespace nomorika::fuzz {
namespace fs = std::filesystem;

void NullHost::show(Form& f) {
  f.shown = true;
  f.modal = false;
  if (!main_) main_ = &f;
}
void NullHost::showModal(Form& f) {
  if (onModal) onModal(f);
  // Nobody answers: the form is closed again at once.
  f.shown = false;
}
void NullHost::close(Form& f) { f.shown = false; }
bool NullHost::isActive(const Form& f) const { return &f == main_; }

namespace {

std::string crlf(const std::string& lines) {
  std::string out;
  for (char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string numbered(int from, int to, std::string (*row)(int)) {
  std::string out;
  for (int i = from; i <= to; ++i) out += row(i) + "\n";
  return crlf(out);
}

// Well-formed files, short so that reading all eight for every input stays quick: a few tile
// codes, figures, monster pictures and glyphs spread over their strips (the rest keep cell 0, 0),
// five levels, a few foods and items, and a book on map 1.
const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    f["DATA2/FOOD.DAT"] = utf8ToCp932(crlf("\"お茶\",10,5\n\"ジュース\",20,12\n\"おにぎり\",30,20\n"));
    f["DATA2/ITEM.DAT"] = utf8ToCp932(crlf("\"銀の鍵\"\n\"金の鍵\"\n\"魔法の鍵\"\n\"宝箱の鍵\"\n"));
    f["DATA2/LEVEL.DAT"] = numbered(1, 5, [](int k) { return std::to_string(20 + 8 * k) + "," + std::to_string(10 * k * k); });
    f["DATA2/SAVE1.DAT"] = crlf("\"Hana\",1,20,0,50,0,1\n\"1\",10,6,\"1\"\n1,2,0,0,0,0,0,0\n1,4,0,0,0,0,0,0\n0,0,0,0\n");
    f["DATA2/TAKARA1.DAT"] = crlf("1,100,0\n2,1,1\n3,2,-1\n");
    // The master's ten entries (the hero's name in two of them) and the lines of the ending.
    f["DATA2/lastmesg.txt"] = utf8ToCp932(crlf(
        "\"よく来た、*。\"\n\"一問目\",\"二問目\"\n\"三問目\"\n\"四問目, そして\"\n\"五問目\"\n\"見事だ\"\n"
        "\"*よ、おめでとう*\"\n\"さらばだ\"\n\"おわり\"\n"));
    f["DATA2/MESSAGE.DAT"] = utf8ToCp932(crlf("\"ありがとう\",\"*くん\"\n\"おめでとう\",\"またね\"\n"));
    // Tile codes 0, 12, .. 120 in cells along the strip's diagonal rows.
    f["GRA2/mapban.dat"] = numbered(0, 10, [](int i) { return std::to_string(12 * i); });
    f["GRA2/mapxy.dat"] = numbered(0, 10, [](int i) {
      return std::to_string(5 * i % kTileStripCols) + "," + std::to_string(i % kTileStripRows);
    });
    f["GRA2/ch1xy.dat"] = numbered(1, 10, [](int n) {
      return std::to_string(3 * n % kFigureStripCols) + "," + std::to_string(n % kFigureStripRows);
    });
    f["GRA2/moncxy.dat"] = numbered(1, 10, [](int n) {
      return std::to_string(7 * n % kMonsterStripCols) + "," + std::to_string(n % kMonsterStripRows);
    });
    f["GRA2/numxy.dat"] = numbered(0, 10, [](int n) { return std::to_string(n) + ",0"; });
    f["ZOVIRODA.HLP"] = "@topic 0 contents\n<p>help</p>\n";
    return f;
  }();
  return files;
}

struct Scratch {
  std::string dir;
  Scratch() {
    // Memory-backed when the machine has it: every input is written to a file and read back.
    std::error_code ec;
    const char* chosen = std::getenv("NOMORIKA_FUZZ_SCRATCH");
    std::string base = chosen && *chosen ? std::string(chosen)
                       : fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                           ? std::string("/dev/shm")
                           : fs::temp_directory_path().string();
    std::string pattern = base + "/nomorika-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) Broken("cannot make a scratch folder in " + base);
    dir = pattern + "/";
    for (const char* d : {"DATA2", "MAP2", "MON21", "MON22", "MON23", "GRA2", "MCI"}) fs::create_directories(dir + d);
    for (const auto& [name, bytes] : Defaults()) WriteAt(dir + name, bytes);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void WriteAt(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) Broken("cannot write " + path);
  }
};

Scratch& TheScratch() {
  static Scratch s;
  return s;
}

// A strip whose every pixel differs from its neighbours', so a copy from a wrong cell shows.
Surface Strip(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set(x, y, rgb(x * 7, y * 11, x ^ y));
  return s;
}

}  // namespace

const std::string& ScratchDir() { return TheScratch().dir; }

const std::string& DefaultFile(const std::string& relative) {
  auto it = Defaults().find(relative);
  if (it == Defaults().end()) Broken("no default for " + relative);
  return it->second;
}

void WriteScratch(const std::string& relative, std::string_view bytes) {
  Scratch::WriteAt(ScratchDir() + relative, bytes);
}

std::string ScratchBytes(const std::string& relative) {
  std::ifstream in(ScratchDir() + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FuzzGame::FuzzGame() {
  InstallMainWindow(g);
  host.show(g.win.Rpgw);
  g.dirs.appDir = ScratchDir();
  LoadTables(g);
  g.pictures.tiles = Strip(kTileStripCols * kCellPixels, kTileStripRows * kCellPixels);
  g.pictures.figures = Strip(kFigureStripCols * kCellPixels, kFigureStripRows * kCellPixels);
  g.pictures.figureMask = Strip(kFigureStripCols * kCellPixels, kFigureStripRows * kCellPixels);
  g.pictures.buttons = Strip(4 * kCellPixels, kCellPixels);
  g.notation.canvas = MakeNotationCanvas(Strip(kGlyphStripCols * kGlyphWidth, kGlyphStripRows * kGlyphHeight));
  g.hero.heroLevel = 1;
  g.hero.travelMode = 1;
  g.pos.heroX = g.pos.prevX = 10;
  g.pos.heroY = g.pos.prevY = 6;
  ResetMapFigures(g);
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "nomorika fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace nomorika::fuzz
