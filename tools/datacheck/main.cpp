// datacheck: reads a built game directory and reports every rule of the world that its data
// breaks, each with the file and line, so that a map author sees mistakes before a pupil does.
//
//   datacheck <gameDir>
//
// Exit status 0 when no fault was found (warnings allowed), 1 on any fault, 2 on bad usage.
// An edge that the hero can walk off but that names no neighbour (0) is a fault: the game
// treats it as a wall, but the world promises that every open edge leads somewhere.
// Per level it tells how many problems the battle's judge of unlisted answers understands; one
// it does not understand still plays on its listed answers alone, so it is a warning.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "judge_count.h"
#include "map_file.h"
#include "prover.h"
#include "battle/monster_file.h"
#include "base/text.h"
#include "state/record_summary.h"
#include "state/records.h"

namespace {
namespace fs = std::filesystem;
using datacheck::MapFile;
using nomorika::DataError;
using nomorika::Record;

// The size of the message window in rows and characters. Every check of a message's length comes
// down to rows() measured against these two.
constexpr int kRowsVisible = 9, kRowWidth = 14;
const std::string kLongestName = "12345678";  // a hero name has at most 8 characters

// One record of TAKARA0.DAT. Chest numbers start at 1, so chest n is chests_[n - 1]; the line is
// kept only for messages.
struct TemplateChest {
  int kind = 0, content = 0, state = 0, line = 0;
};

// A map position counted from 1: x is the column and y the row, as the map files and MapFile::code
// use them.
struct Cell {
  int x = 0, y = 0;
};

// A name from ITEM.DAT or FOOD.DAT, with its price for a food and its line.
struct Named {
  // Foods and items share this type; an item has no price in its record and keeps 0.
  std::string name;
  int price = 0, line = 0;
};

// A record in a data file, named as the checker names it: file and line.
struct Where {
  std::string file;
  int line = 0;
};

// The master's final sequence and the lines people say after it.
constexpr int kFinaleMonster = 34, kFinaleSlot = 4;
// The speech needs at least nine entries because the entries from the eighth up to the one before
// the last form the closing pages. With nine there is exactly one such page.
constexpr int kFewestSpeeches = 9, kMostSpeeches = 14, kMostEndingTalks = 4;
constexpr int kInnMostPrice = 999, kStoreMostPrice = 9999;  // what 4 characters show with or without "G"
// Widths in half-width columns that the windows show in full: a crest name in the crest window
// (four full-width characters in its 73 pixels), a food name in a store row beside its price.
constexpr std::size_t kCrestNameWidth = 8, kStoreNameWidth = 12;
// Numbers up to 30 in an exchange mean an item and larger ones an amount of gold. The crests are
// items 23 to 26, which is index 22 to 25 in items_.
constexpr int kFirstCrest = 23, kLastCrest = 26, kLastItemNumber = 30;

// Reads the tables and maps of one game directory into its fields and then checks them against
// each other. Order matters: the tables come before the maps are checked, and the map checks fill
// placed_ and masters_, which the checks of the template book and the finale read afterwards. A
// check reports and carries on, so one run tells as many mistakes as it can.
class Checker {
 public:
  explicit Checker(std::string gameDir) : game_(std::move(gameDir)) {
    if (game_.empty() || game_.back() != '/') game_ += '/';
  }

  int run();

 private:
  // Counts as well as prints: run() takes the exit status from faults_, so a fault printed in some
  // other way would leave the status at 0.
  void fault(const std::string& file, int line, const std::string& what) {
    ++faults_;
    std::cerr << "datacheck: " << where(file, line) << what << "\n";
  }
  void warn(const std::string& file, int line, const std::string& what) {
    ++warnings_;
    std::cerr << "datacheck: warning: " << where(file, line) << what << "\n";
  }
  static std::string where(const std::string& file, int line) {
    return line > 0 ? file + ", line " + std::to_string(line) + ": " : file + ": ";
  }
  // For errors thrown by the readers, whose file name may lack the folder. The rfind at position 0
  // is a "starts with" test, so a name that already carries the folder does not get it twice.
  void fault(const DataError& e, const std::string& folder) {
    ++faults_;
    std::string file = e.file.rfind(folder, 0) == 0 ? e.file : folder + e.file;
    std::cerr << "datacheck: " << where(file, e.line) << e.expected << "\n";
  }

  void readTables();
  void readMaps();
  void checkMap(const MapFile& m);
  void checkEdges(const MapFile& m);
  void checkEntries(const MapFile& m);
  void checkChests(const MapFile& m);
  void checkEvents(const MapFile& m);
  void checkMessages(const MapFile& m, const nomorika::MapEventRecord& e);
  void checkTemplateBook();
  void checkMonsters(const MapFile& m);
  void checkMonster(const MapFile& m, const std::string& n);
  void checkPeopleCells(const MapFile& m);
  void checkExchange(const MapFile& m, const nomorika::MapEventRecord& e, long long a, long long b);
  void checkMaster(const MapFile& m, const nomorika::MapEventRecord& e);
  void checkFinale();
  void checkNames();
  void checkJudge();
  void checkUnits();

  // A map whose file is present but unreadable counts as existing. Its own fault is told once in
  // readMaps, and the maps leading to it are not blamed for a missing neighbour.
  bool exists(int n) const { return maps_.count(n) || broken_.count(n); }
  // Null for an unreadable map as well as for an absent one. Callers ask exists() first and then
  // treat null as "already reported" and skip the look at its cells.
  const MapFile* find(int n) const {
    auto it = maps_.find(n);
    return it == maps_.end() ? nullptr : &it->second;
  }
  // Why a figure or the hero cannot be put on (x, y) of map m; empty when it can.
  std::string placeFault(const MapFile& m, Cell c) const;
  static std::string cellName(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

  std::string game_, dataDir_, mapDir_, graDir_;
  int faults_ = 0, warnings_ = 0;
  // The tile codes that have a picture. Stays empty when mapban.dat cannot be read, and checkMap
  // then leaves out the picture check instead of blaming every cell.
  std::set<int> pictures_;
  int foodCount_ = 0, itemCount_ = 0;
  std::vector<Named> foods_, items_;  // food / item n is [n - 1]
  std::vector<Where> masters_;        // the kind-8 events of the world
  std::vector<TemplateChest> chests_;
  std::map<int, MapFile> maps_;
  std::map<std::string, std::string> monsterFiles_;  // "MON21/MON3.DAT" -> its fault, empty when sound
  std::set<int> broken_;                                 // map files present but unreadable
  std::vector<std::string> judgeLines_;                  // per level, the problems the judge understands
  std::map<int, std::pair<std::string, int>> placed_;  // chest number -> where it lies
};

// An empty text still takes one row, and a partly filled row counts whole: 14 characters give (14
// + 13) / 14 = 1 row, 15 give 2.
std::size_t rows(const std::string& text) {
  std::size_t n = nomorika::charCount(text);
  return n == 0 ? 1 : (n + kRowWidth - 1) / kRowWidth;
}

// Columns a text takes at the windows' fonts: ASCII and half-width katakana one, others two.
std::size_t columns(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte of a UTF-8 character tells its length in bytes, and the loop moves on by that
    // much, so continuation bytes are not counted as characters.
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    bool half = c < 0x80;
    if (len == 3 && i + 2 < text.size()) {
      // Joins the 4 + 6 + 6 payload bits of a three-byte character. The bytes EF BD B1 give
      // 0xFF71, a half-width katakana, which takes one column. The size test before it keeps a
      // text cut off in mid-character from being read past its end.
      const unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      half = cp >= 0xFF61 && cp <= 0xFF9F;
    }
    n += half ? 1 : 2;
    i += len;
  }
  return n;
}

// Puts the longest possible hero name in place of the first '*', so that a length is measured at
// its worst: "*は" becomes nine characters. Any further star stays as it is.
std::string withName(std::string text) {
  std::size_t star = text.find('*');
  if (star != std::string::npos) text.replace(star, 1, kLongestName);
  return text;
}

// A whole number written in plain digits, short enough to be read without overflow.
bool digitsOnly(const std::string& s) {
  // Nine digits are at most 999999999, which fits an int of 32 bits. Callers rely on this to call
  // std::stoi without catching anything, so it must be asked first. An empty text, a sign or a
  // space is refused.
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<Record> recordsOf(const std::string& dir, const std::string& name) {
  return nomorika::readRecords(nomorika::readTextFile(dir, name));
}

// The rows of a message whose pages are all shown in one window, under one another.
std::size_t rows(const std::vector<std::string>& pages) {
  // A page starts on a new row, so pages are rounded up one by one: pages of 15 and 1 characters
  // take 2 + 1 = 3 rows, although 16 characters in one page would take 2. No pages give 0.
  std::size_t n = 0;
  for (const std::string& p : pages) n += rows(p);
  return n;
}

// One field with the line it came from, since a flat list of fields would otherwise lose the place
// to report.
struct Entry {
  std::string text;
  int line = 0;
};

// Every field of a file in order, fields separated by commas or line ends, empty lines
// skipped: how the master's sequence reads its speech and the people's last lines.
std::vector<Entry> entriesOf(const nomorika::TextFile& f) {
  std::vector<Entry> out;
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    if (f.lines[i].empty()) continue;
    for (const nomorika::Field& field : nomorika::splitFields(f.lines[i])) {
      // A field that could not be split properly ends the reading of the whole file; the caller
      // catches this and reports the file as one fault.
      if (!field.fault.empty()) throw DataError(f.name, int(i) + 1, field.fault);
      out.push_back({field.text, int(i) + 1});
    }
  }
  return out;
}

// Each table has its own try block, so a broken one does not keep the others from being read. What
// was stored before an error stays, and the counts are taken after the block, so they match the
// vectors they stand for even then.
void Checker::readTables() {
  try {
    for (const Record& r : recordsOf(graDir_, "mapban.dat")) pictures_.insert(r.integer(0, "a tile code"));
  } catch (const DataError& e) {
    fault(e, "GRA2/");
  }
  try {
    for (const Record& r : recordsOf(dataDir_, "FOOD.DAT"))
      foods_.push_back({r.text(0, "食べ物の名前"), r.integer(1, "値段"), r.line()});
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  foodCount_ = int(foods_.size());
  try {
    for (const Record& r : recordsOf(dataDir_, "ITEM.DAT")) items_.push_back({r.text(0, "道具の名前"), 0, r.line()});
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  itemCount_ = int(items_.size());
  try {
    for (const Record& r : recordsOf(dataDir_, "TAKARA0.DAT")) {
      if (r.size() != 3) r.fail("a chest record holds three numbers: kind, content, state");
      chests_.push_back({r.integer(0, "the chest's kind"), r.integer(1, "the chest's content"),
                         r.integer(2, "the chest's state"), r.line()});
    }
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  if (chests_.size() > 100) fault("DATA2/TAKARA0.DAT", 101, "a book holds at most 100 chests");
}

void Checker::readMaps() {
  // The number is captured as text because its spelling matters below; upper and lower case are
  // taken alike.
  static const std::regex mapName("MAP([0-9]+)\\.DAT", std::regex::icase);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(mapDir_, ec)) {
    std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, mapName)) continue;
    std::string digits = m[1].str();
    // The length test comes first and keeps std::stoi within range. "MAP007.DAT" is turned away
    // for its zeros, "MAP40000.DAT" for being above 32767, while a single "0" passes.
    if (digits.size() > 5 || (digits.size() > 1 && digits[0] == '0') || std::stoi(digits) > 32767) {
      warn("MAP2/" + name, 0, "the game never opens this file: map numbers are written without leading zeros");
      continue;
    }
    int n = std::stoi(digits);
    try {
      maps_.emplace(n, datacheck::readMapFile(mapDir_, n));
    } catch (const DataError& e) {
      fault(e, "MAP2/");
      // Remembered so that exists() still answers yes for this number and run() leaves out the
      // final proof, which needs every map.
      broken_.insert(n);
    }
  }
  // When the folder cannot be opened the iterator yields an empty range instead of throwing, so
  // the reason for finding no maps has to be looked up here.
  if (ec) fault("MAP2", 0, "the map folder cannot be read (" + mapDir_ + ")");
  if (maps_.empty() && broken_.empty()) fault("MAP2", 0, "no map files MAP<number>.DAT were found");
}

// The strict test for a cell where the hero is put down. It returns the first reason it finds,
// from the coarsest to the finest: outside the map, the tile, then the people. The range is tested
// before the tile is looked up, so callers may pass cells straight from a file.
std::string Checker::placeFault(const MapFile& m, Cell c) const {
  if (c.x < 1 || c.x > datacheck::kCols || c.y < 1 || c.y > datacheck::kRows)
    return "cell " + cellName(c) + " lies outside the map";
  int code = m.code(c.x, c.y);
  if (datacheck::isImpassable(code)) return "cell " + cellName(c) + " is impassable (tile " + std::to_string(code) + ")";
  if (datacheck::isDoor(code)) return "cell " + cellName(c) + " is a door (tile " + std::to_string(code) + ")";
  if (datacheck::isSpecialGround(code))
    return "cell " + cellName(c) + " is special ground (tile " + std::to_string(code) + ")";
  // The whole path counts, not just the starting cell, because a figure may be standing on any of
  // its waypoints when the hero arrives.
  for (const auto& e : m.events)
    for (const auto& w : e.path)
      if (w.x == c.x && w.y == c.y)
        return "cell " + cellName(c) + " lies on the path of event " + std::to_string(e.number);
  return {};
}

// Looks at the four edges one by one. For each it gathers the cells the hero can leave by, then
// checks that the neighbour exists and that the place of arrival can be stood on. An edge closed
// along its full length needs no neighbour.
void Checker::checkEdges(const MapFile& m) {
  struct Side {
    const char* name;
    int neighbour;
    bool vertical;  // the edge is a column (west, east)
    // The fixed column or row of the edge and of the opposite edge where the hero comes in. East
    // has 20 and 1: leaving at (20, 5) lands on (1, 5) of the next map.
    int at, landing;
  };
  const Side sides[] = {{"east", m.eastMap, true, 20, 1},
                        {"west", m.westMap, true, 1, 20},
                        {"north", m.northMap, false, 1, 12},
                        {"south", m.southMap, false, 12, 1}};
  for (const Side& s : sides) {
    std::vector<std::pair<Cell, Cell>> open;  // the edge cell and where the hero lands
    int count = s.vertical ? datacheck::kRows : datacheck::kCols;
    for (int i = 1; i <= count; ++i) {
      Cell c = s.vertical ? Cell{s.at, i} : Cell{i, s.at};
      Cell land = s.vertical ? Cell{s.landing, i} : Cell{i, s.landing};
      // Only an impassable tile closes an edge; a door in the edge counts as a way out.
      if (!datacheck::isImpassable(m.code(c.x, c.y))) open.push_back({c, land});
    }
    if (open.empty()) continue;
    // Names only the first open cell, so an edge with twelve open cells and no neighbour gives one
    // fault, not twelve.
    std::string from = "the " + std::string(s.name) + " edge can be left at cell " + cellName(open.front().first);
    if (s.neighbour == 0) {
      fault(m.name, 1, from + " but names no neighbour (0)");
      continue;
    }
    if (!exists(s.neighbour)) {
      fault(m.name, 1, from + " and leads to map " + std::to_string(s.neighbour) + ", which does not exist");
      continue;
    }
    const MapFile* next = find(s.neighbour);
    // The neighbour's file is there but could not be read, which readMaps has reported; its tiles
    // are unknown.
    if (!next) continue;
    // A map with an arrival cell of its own sends the hero there whichever edge cell he leaves by,
    // so one check with placeFault stands for the whole edge. An exitX of 0 means the mirrored
    // landing cells are used instead.
    if (m.exitX != 0) {
      std::string why = placeFault(*next, {m.exitX, m.exitY});
      if (!why.empty())
        fault(m.name, 3, "the arrival cell on map " + std::to_string(s.neighbour) + " (" + s.name + "): " + why);
      continue;
    }
    // Without a fixed arrival cell each open cell has its own landing cell and can fail by itself.
    // Only the tile is judged here, for walls and doors; special ground and people's paths, which
    // placeFault also refuses, pass.
    for (const auto& [edge, land] : open) {
      int code = next->code(land.x, land.y);
      if (datacheck::isImpassable(code) || datacheck::isDoor(code))
        fault(m.name, 1, "leaving over the " + std::string(s.name) + " edge at " + cellName(edge) +
                             " lands on cell " + cellName(land) + " of map " + std::to_string(s.neighbour) +
                             ", tile " + std::to_string(code) + ", where the hero cannot stand");
    }
  }
}

// Checks the cell an entry stands on and the cell it leads to. The two are independent, so a wrong
// tile under the entry does not stop the look at its target.
void Checker::checkEntries(const MapFile& m) {
  std::set<std::pair<int, int>> seen;
  for (const auto& e : m.entries) {
    if (e.x == 0 || e.y == 0) continue;  // a filler record: no cell
    Cell at{e.x, e.y};
    // insert() tells whether the cell was new. A repeated cell is only a warning, and the second
    // record is still checked like the first.
    if (!seen.insert({e.x, e.y}).second)
      warn(m.name, e.line, "a second entry record on cell " + cellName(at) + " replaces the first");
    int code = m.code(e.x, e.y);
    if (!datacheck::isEntryTile(code))
      fault(m.name, e.line, "the entry on cell " + cellName(at) + " has tile " + std::to_string(code) +
                                ", not an entry tile (40-59, 101-120): stepping on it leads nowhere");
    // Map 0 is refused even if a file of that number exists, since 0 stands for "no map" in these
    // records.
    if (e.map == 0 || !exists(e.map)) {
      fault(m.name, e.line, "the entry on cell " + cellName(at) + " leads to map " + std::to_string(e.map) +
                                ", which does not exist");
      continue;
    }
    const MapFile* next = find(e.map);
    if (!next) continue;
    Cell to = e.toX != 0 ? Cell{e.toX, e.toY} : at;  // 0, 0 keeps the hero's column and row
    std::string why = placeFault(*next, to);
    if (!why.empty())
      fault(m.name, e.line, "the entry on cell " + cellName(at) + " leads to map " + std::to_string(e.map) + ": " + why);
  }
}

// Checks chest records against the chest table and the ground, then goes the other way and looks
// for chest pictures without a record. Also fills placed_, from which checkTemplateBook learns
// which chests lie on no map.
void Checker::checkChests(const MapFile& m) {
  std::set<std::pair<int, int>> chestCells;
  for (const auto& c : m.chests) {
    if (c.x == 0 || c.y == 0) continue;  // a filler record
    // Noted before the chest number is checked. Otherwise a record with a wrong number would bring
    // a second message below, that its cell has no record at all.
    chestCells.insert({c.x, c.y});
    if (c.chest < 1 || c.chest > int(chests_.size())) {
      fault(m.name, c.line, "chest " + std::to_string(c.chest) + " is not in DATA2/TAKARA0.DAT (it holds " +
                                std::to_string(chests_.size()) + " chests)");
      continue;
    }
    int code = m.code(c.x, c.y);
    if (datacheck::isImpassable(code) || datacheck::isDoor(code))
      fault(m.name, c.line, "chest " + std::to_string(c.chest) + " lies on cell " + cellName({c.x, c.y}) +
                                ", tile " + std::to_string(code) + ", where the hero can never stand");
    // placed_ spans all maps, so a chest used twice is found across files too. insert() keeps the
    // first place, and maps are visited in rising number, so later ones are reported against the
    // lowest map that has the chest.
    auto [it, fresh] = placed_.insert({c.chest, {m.name, c.line}});
    if (!fresh)
      fault(m.name, c.line, "chest " + std::to_string(c.chest) + " is also placed at " + it->second.first + ", line " +
                                std::to_string(it->second.second) + "; one chest lies on one cell");
  }
  // Tiles 70 and 71 are the pictures of a chest. One without a record is only drawn and cannot be
  // opened, hence a warning with the line of its map row.
  for (int y = 1; y <= datacheck::kRows; ++y)
    for (int x = 1; x <= datacheck::kCols; ++x)
      if ((m.code(x, y) == 70 || m.code(x, y) == 71) && !chestCells.count({x, y}))
        warn(m.name, m.rowLine[y], "cell " + cellName({x, y}) + " shows a chest but no chest record names it");
}

void Checker::checkMessages(const MapFile& m, const nomorika::MapEventRecord& e) {
  const int kind = datacheck::kindOf(e);
  auto tooLong = [&](std::size_t n, const std::string& what) {
    if (n > std::size_t(kRowsVisible))
      fault(m.name, e.line, what + " takes " + std::to_string(n) +
                                " rows of 14 characters; the message window shows nine");
  };
  // Splits at the first "+", so "a+b+c" gives "a" and "b+c". A missing "+" is reported here, and
  // the empty result tells the caller to measure nothing.
  auto halves = [&](const std::string& text, const std::string& what) -> std::optional<std::pair<std::string, std::string>> {
    std::size_t plus = text.find('+');
    if (plus == std::string::npos) {
      fault(m.name, e.line, what + " needs a \"+\" between its two pages");
      return std::nullopt;
    }
    return std::make_pair(text.substr(0, plus), text.substr(plus + 1));
  };
  if (kind == 1) {
    if (e.number != 1) return;  // reported with the events
    std::string price = e.text2;
    std::string shown = price + "G";
    // Brings the price to exactly four characters: "50" becomes " 50G". A price of 1000 would
    // become "000G", losing its first digit, which is why kInnMostPrice is 999.
    shown = shown.size() >= 4 ? shown.substr(shown.size() - 4) : std::string(4 - shown.size(), ' ') + shown;
    std::string question = "こんにちは" + e.text1 + "です。一泊" + shown + "ですが、お泊まりになりますか？";
    // The answer appears under the question in the same window, so their rows are added.
    tooLong(rows(question) + rows("ありがとうございます。失礼ですが、料金先払いでお願いします。"),
            "the inn's question with its answer");
    return;
  }
  if (kind == 2 || kind == 8) return;  // the store and the master speak their own texts
  // Done before the lines are taken apart, so the name is counted in whichever page holds the
  // star.
  std::string l1 = withName(e.text1), l2 = withName(e.text2);
  struct Conditions {
    long long a, b;
    std::string text;
  };
  // Splits "A/B/text" (an exchange) or "/A/B/text" (a conditional) after `skip` characters.
  auto conditions = [&](std::size_t skip, const char* form) -> std::optional<Conditions> {
    // Finds the slashes after A and after B. In "5/12/text" they are at 1 and 4, which gives "5",
    // "12" and "text". A conditional passes skip = 1 to step over its leading slash. When the
    // first slash is missing t is npos as well, so one test covers both cases.
    std::size_t b = l1.find('/', skip), t = b == std::string::npos ? b : l1.find('/', b + 1);
    if (t == std::string::npos) {
      fault(m.name, e.line, std::string("line 1 is written ") + form + ", with its \"/\"");
      return std::nullopt;
    }
    std::string a = l1.substr(skip, b - skip), given = l1.substr(b + 1, t - b - 1);
    if (!digitsOnly(a) || !digitsOnly(given)) {
      fault(m.name, e.line, std::string("A and B of ") + form + " are whole numbers");
      return std::nullopt;
    }
    // Only numbers from 1 to 30 name items and are held against the table; 0 and amounts of gold
    // pass here. The digits were checked just above, so std::stoi cannot throw.
    for (const std::string& n : {a, given})
      if (std::stoi(n) >= 1 && std::stoi(n) <= 30 && std::stoi(n) > itemCount_)
        fault(m.name, e.line, "item " + n + " is not in DATA2/ITEM.DAT");
    return Conditions{std::stoll(a), std::stoll(given), l1.substr(t + 1)};
  };
  // For two pages that stay in the window together: both are counted, not just the longer one.
  auto twoPages = [&](const std::string& text, const std::string& what) {
    if (auto h = halves(text, what)) tooLong(rows(h->first) + rows(h->second), what);
  };
  if (kind > 10) {
    if (auto c = conditions(0, "A/B/text")) {
      twoPages(c->text, "the text of A/B/text");
      twoPages(l2, "line 2 of an exchange");
      checkExchange(m, e, c->a, c->b);
    }
    return;
  }
  if (!l1.empty() && l1[0] == '/') {
    if (auto c = conditions(1, "/A/B/text")) {
      twoPages(c->text, "the text of /A/B/text");
      twoPages(l2, "line 2 of a conditional");
    }
    return;
  }
  if (!l1.empty() && l1[0] == '?') {
    // The player sees the question with one of the two answers, so the longer answer decides. A
    // question of 3 rows with answers of 4 and 6 rows takes 9 and just fits.
    if (auto h = halves(l2, "line 2 of a question (yes + no)"))
      tooLong(rows(l1.substr(1)) + std::max(rows(h->first), rows(h->second)), "the question with its answer");
    return;
  }
  tooLong(rows(l1) + rows(l2), "the two lines of event " + std::to_string(e.number));
}

// What an exchange asks (A) and gives (B), each an item when 30 or less and gold above: the
// pairs the game cannot carry out as the person promises.
void Checker::checkExchange(const MapFile& m, const nomorika::MapEventRecord& e, long long a, long long b) {
  // Both numbers come from plain digits, so neither is negative. An ordinary item given for a
  // crest passes every test here; a crest is refused as the price, and as the gift when gold is
  // paid.
  auto crest = [](long long n) { return n >= kFirstCrest && n <= kLastCrest; };
  const std::string who = "the exchange of event " + std::to_string(e.number) + " (" + std::to_string(a) + "/" +
                          std::to_string(b) + ")";
  // Returns at once, because 0 is neither an item nor gold and the tests below would say nothing
  // useful about it.
  if (a == 0 || b == 0) {
    fault(m.name, e.line, who + " asks or gives nothing (0); an exchange needs a price and a gift");
    return;
  }
  // Above 30 on both sides, such as 100/200. Two items, or gold against an item, are proper
  // trades.
  if (a > kLastItemNumber && b > kLastItemNumber)
    fault(m.name, e.line, who + " trades gold for gold, which is no exchange");
  if (a > kLastItemNumber && crest(b))
    fault(m.name, e.line, who + " gives crest " + std::to_string(b) +
                              " for gold: it would lie in the bag as an item, never in its crest slot");
  if (crest(a))
    fault(m.name, e.line, who + " asks for crest " + std::to_string(a) +
                              ", which never lies in the bag: the hero could never pay");
}

// Checks each event's walk, then the data its kind needs, and last its messages. The walk is a
// closed round of eight waypoints, held in path[1] to path[8].
void Checker::checkEvents(const MapFile& m) {
  std::map<std::pair<int, int>, int> starts;
  for (const auto& e : m.events) {
    const int kind = datacheck::kindOf(e);
    const std::string who = "event " + std::to_string(e.number) + " (kind " + std::to_string(kind) + ")";
    // Turned off by a waypoint outside the map. The distances and the starting cell are then not
    // judged, as one bad waypoint would bring several follow-up faults.
    bool inside = true;
    for (int k = 0; k < 8; ++k) {
      Cell c{e.path[k + 1].x, e.path[k + 1].y};
      if (c.x < 1 || c.y < 1) {
        fault(m.name, e.pathLine, who + ": waypoint " + std::to_string(k + 1) + " " + cellName(c) + " lies outside the map");
        inside = false;
        continue;
      }
      int code = m.code(c.x, c.y);
      if (!datacheck::openGround(code))
        fault(m.name, e.pathLine, who + ": waypoint " + std::to_string(k + 1) + " " + cellName(c) + " has tile " +
                                      std::to_string(code) + "; people walk only on open ground");
    }
    if (inside) {
      for (int k = 0; k < 8; ++k) {
        const auto& a = e.path[k + 1];
        // The modulo closes the round: for k = 7 the index is 8 % 8 + 1 = 1, so waypoint 8 must
        // lie beside waypoint 1.
        const auto& b = e.path[(k + 1) % 8 + 1];
        // Steps across plus steps down. 0 is allowed and lets a figure stand still, 1 is a step to
        // the side, up or down, and a diagonal gives 2 and is refused.
        int d = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (d > 1)
          fault(m.name, e.pathLine, who + ": waypoint " + std::to_string((k + 1) % 8 + 1) + " is not next to waypoint " +
                                        std::to_string(k + 1) + "; a figure steps one cell at a time");
      }
      // Keyed by the first waypoint, where the figure starts. The first event on a cell stays in
      // the map and later ones are reported against it.
      auto [it, fresh] = starts.insert({{e.path[1].x, e.path[1].y}, e.number});
      if (!fresh)
        fault(m.name, e.pathLine, who + " starts on the cell of event " + std::to_string(it->second) +
                                      "; only the later one could be met");
    }
    // The tests build on each other: only the first event is asked for a price, and the price is
    // turned into a number only once it is known to be plain digits.
    if (kind == 1) {
      if (e.number != 1)
        fault(m.name, e.line, "the inn keeper must be the map's first event: the inn reads its name and price there");
      else if (!digitsOnly(e.text2))
        fault(m.name, e.line, "the inn's price (line 2) must be a whole number of gold, found \"" + e.text2 + "\"");
      else if (std::stoi(e.text2) > kInnMostPrice)
        fault(m.name, e.line, "the inn's price " + e.text2 + " is shown with its \"G\" in 4 characters, so it cannot be above " +
                                  std::to_string(kInnMostPrice));
    }
    if (kind == 8) checkMaster(m, e);
    if (kind == 2) {
      bool any = false;
      // The eight stock slots count from 1 and a 0 is an empty slot. Empty slots are fine as long
      // as one is filled, which `any` keeps track of.
      for (int k = 1; k <= 8; ++k) {
        int f = m.storeStock[k];
        any = any || f != 0;
        // This comes before the price test on purpose: a number beyond the table must not be used
        // as an index into foods_.
        if (f > foodCount_)
          fault(m.name, m.storeLine, "the store sells food " + std::to_string(f) + ", but DATA2/FOOD.DAT holds " +
                                         std::to_string(foodCount_));
        else if (f > 0 && foods_[std::size_t(f - 1)].price > kStoreMostPrice)
          fault(m.name, m.storeLine, "the store sells food " + std::to_string(f) + " at " +
                                         std::to_string(foods_[std::size_t(f - 1)].price) + " (DATA2/FOOD.DAT, line " +
                                         std::to_string(foods_[std::size_t(f - 1)].line) +
                                         "); a store row shows the price in 4 characters, at most " +
                                         std::to_string(kStoreMostPrice));
        // A test of its own after the price chain, so that a food can be reported for its price
        // and its name in one run. It repeats the range test because it stands outside the chain.
        if (f > 0 && f <= foodCount_ && columns(foods_[std::size_t(f - 1)].name) > kStoreNameWidth)
          fault(m.name, m.storeLine, "the store sells food " + std::to_string(f) + " \"" + foods_[std::size_t(f - 1)].name +
                                         "\" (DATA2/FOOD.DAT, line " + std::to_string(foods_[std::size_t(f - 1)].line) +
                                         "); a store row shows at most six full-width characters of a name beside its price");
      }
      if (!any) fault(m.name, m.storeLine, "the store has nothing to sell");
    }
    checkMessages(m, e);
  }
  checkPeopleCells(m);
}

// The hero can never step onto a figure's cell, so a figure standing on or walking over an
// entry or a chest would keep it from him (doors are not open ground, checked above).
void Checker::checkPeopleCells(const MapFile& m) {
  // The cells that must stay free, with the words to name them by. emplace() keeps the first text,
  // so a cell holding both an entry and a chest is called an entry.
  std::map<std::pair<int, int>, std::string> kept;
  for (const auto& en : m.entries)
    if (en.x != 0) kept.emplace(std::make_pair(en.x, en.y), "the entry of line " + std::to_string(en.line));
  for (const auto& c : m.chests)
    if (c.x != 0) kept.emplace(std::make_pair(c.x, c.y), "chest " + std::to_string(c.chest) + " (line " + std::to_string(c.line) + ")");
  for (const auto& e : m.events) {
    // A figure standing still has the same cell in all eight waypoints; this set makes that one
    // fault per event and cell.
    std::set<std::pair<int, int>> told;
    for (int k = 1; k <= 8; ++k) {
      auto at = std::make_pair(e.path[k].x, e.path[k].y);
      auto it = kept.find(at);
      if (it == kept.end() || !told.insert(at).second) continue;
      fault(m.name, e.pathLine, "event " + std::to_string(e.number) + " (kind " + std::to_string(datacheck::kindOf(e)) +
                                    "): waypoint " + std::to_string(k) + " " + cellName({at.first, at.second}) +
                                    " is the cell of " + it->second + ", which the hero could then never reach");
    }
  }
}

// The master (an event of kind 8) poses problems 6 to 10 of the map's fourth monster.
void Checker::checkMaster(const MapFile& m, const nomorika::MapEventRecord& e) {
  // Every master is recorded in masters_, but only the first is quoted, both here and in
  // checkFinale.
  if (!masters_.empty())
    fault(m.name, e.line, "a second master (event of kind 8); the first stands at " + masters_.front().file + ", line " +
                              std::to_string(masters_.front().line) + ", and the world has one");
  masters_.push_back({m.name, e.line});
  // Slots count from 1, so this is the fourth name on the map's monster line. It is compared as
  // text, as the map file gives it.
  const std::string& n = m.areaMonsters[kFinaleSlot];
  if (n != std::to_string(kFinaleMonster))
    fault(m.name, m.headerLines[3], "the master's map names monster \"" + n + "\" in slot " +
                                        std::to_string(kFinaleSlot) + "; the master's problems are those of monster " +
                                        std::to_string(kFinaleMonster));
  else if (m.encounterFlag != 1)
    checkMonster(m, n);  // with encounters, every slot is checked already
}

// Runs the checks that belong to a single map. Other maps are only looked up through exists() and
// find(), so all of them must be loaded before the first call.
void Checker::checkMap(const MapFile& m) {
  for (int y = 1; y <= datacheck::kRows; ++y)
    for (int x = 1; x <= datacheck::kCols; ++x)
      if (!pictures_.empty() && !pictures_.count(m.code(x, y)))
        fault(m.name, m.rowLine[y], "cell " + cellName({x, y}) + ": tile code " + std::to_string(m.code(x, y)) +
                                         " has no picture in GRA2/mapban.dat");
  checkEdges(m);
  checkEntries(m);
  checkChests(m);
  checkEvents(m);
  checkMonsters(m);
  // Maps 101 to 199 are towns. A defeated hero is put on the same cell in each of them, so that
  // cell must pass placeFault even if nothing else leads there.
  if (m.number > 100 && m.number < 200) {
    std::string why = placeFault(m, {19, 6});
    if (!why.empty()) fault(m.name, m.rowLine[6], "a town's cell (19, 6) receives the hero after a defeat: " + why);
    if (m.encounterFlag == 1) warn(m.name, 4, "monsters appear in this town");
  }
}

// Every monster a map with encounters names must exist, and read cleanly, at every level: a
// broken problem file would otherwise strand a pupil in the middle of a battle.
void Checker::checkMonsters(const MapFile& m) {
  if (m.encounterFlag != 1) return;
  // The four slots count from 1, and an empty one names no monster.
  for (int s = 1; s <= 4; ++s)
    if (!m.areaMonsters[s].empty()) checkMonster(m, m.areaMonsters[s]);
}

void Checker::checkMonster(const MapFile& m, const std::string& n) {
  for (const char* level : {"MON21", "MON22", "MON23"}) {
    const std::string file = std::string(level) + "/MON" + n + ".DAT";
    // A file is parsed once however many maps name its monster. try_emplace() puts in an empty
    // text, meaning sound, and only a problem fills it. The kept fault is then told for each map
    // that uses the monster.
    auto [known, inserted] = monsterFiles_.try_emplace(file);
    if (inserted) {
      try {
        const auto read = nomorika::ParseMonsterFile(nomorika::readTextFile(nomorika::folderNoCase(game_, level), "MON" + n + ".DAT"));
        // A file can read cleanly and still be short; exactly ten problems are expected.
        if (read.problems.size() != 10)
          known->second = file + " holds " + std::to_string(read.problems.size()) + " problems, not 10";
      } catch (const DataError& e) {
        known->second = std::string(level) + "/" + e.what();
      }
    }
    if (!known->second.empty()) fault(m.name, m.headerLines[3], "monster " + n + ": " + known->second);
  }
}

// The master's speech (lastmesg.txt) and the lines people say after it (MESSAGE.DAT). Both are
// read only when the master is met, so a fault there would surface at the very end.
void Checker::checkFinale() {
  if (masters_.empty())
    warn("MAP2", 0, "no map holds the master (an event of kind 8): the adventure can never be finished");
  // Gives nothing both for a missing file and for one that cannot be read, after reporting what
  // there is to report. A missing file is a fault only when some map has a master, because only he
  // needs it.
  auto read = [&](const std::string& name) -> std::optional<std::vector<Entry>> {
    const std::string file = "DATA2/" + name;
    std::error_code ec;
    if (!fs::exists(nomorika::findNoCase(dataDir_, name), ec)) {
      if (!masters_.empty())
        fault(file, 0, "is missing; the master (" + masters_.front().file + ", line " +
                           std::to_string(masters_.front().line) + ") reads it before his first word");
      return std::nullopt;
    }
    try {
      nomorika::TextFile f = nomorika::readTextFile(dataDir_, name);
      // Errors thrown by entriesOf() take their file name from here. With the folder already in
      // it, fault() sees the prefix and does not add it again.
      f.name = file;
      return entriesOf(f);
    } catch (const DataError& e) {
      fault(e, "DATA2/");
      return std::nullopt;
    }
  };
  // `what` names what is shown together, with its verb: "entry 3 takes".
  auto tooLong = [&](const std::string& file, int line, std::size_t n, const std::string& what) {
    if (n > std::size_t(kRowsVisible))
      fault(file, line, what + " " + std::to_string(n) + " rows of 14 characters; the message window shows nine");
  };

  if (auto speech = read("lastmesg.txt")) {
    const std::string file = "DATA2/lastmesg.txt";
    // A signed count, so that it compares with the int limits and count - 1 below stays an
    // ordinary int.
    const int count = int(speech->size());
    if (count < kFewestSpeeches) {
      fault(file, 0, "the master's speech holds " + std::to_string(count) + " entries; it needs " +
                         std::to_string(kFewestSpeeches) + " to " + std::to_string(kMostSpeeches));
    } else if (count > kMostSpeeches) {
      // The index equals the limit: entry 14, counted from 0, is the fifteenth and so the first
      // one too many.
      fault(file, (*speech)[kMostSpeeches].line, "entry " + std::to_string(kMostSpeeches + 1) +
                                                     ": the master's speech holds at most " + std::to_string(kMostSpeeches));
    } else {
      // Each entry is a message of its own, except the closing pages before the last one: the
      // entries from the eighth on are shown together, one page under the other.
      const int last = count - 1;
      // Collects entries 8 up to the one before the last. With 9 entries that is entry 8 alone;
      // with 14 it is entries 8 to 13, whose rows are then added together.
      std::vector<std::string> closing;
      for (int k = 0; k <= last; ++k) {
        const Entry& e = (*speech)[std::size_t(k)];
        // k counts from 0, so k >= 7 is the eighth entry onwards. The last entry is left out and
        // measured alone like the first seven.
        if (k >= 7 && k < last) closing.push_back(withName(e.text));
        else tooLong(file, e.line, rows(withName(e.text)), "entry " + std::to_string(k + 1) + " takes");
      }
      // Index 7 is there, because this branch is reached only with at least nine entries. The line
      // of the first closing page stands for the whole group.
      tooLong(file, (*speech)[7].line, rows(closing),
              "entries 8 to " + std::to_string(last) + " (the closing pages, shown together in one window) take");
    }
  }

  // Each record is one person's two lines.
  if (const auto talk = read("MESSAGE.DAT")) {
    const std::string file = "DATA2/MESSAGE.DAT";
    // Counts the fields on each line, since the flat list no longer shows where a record ends.
    std::map<int, int> perLine;
    for (const Entry& e : *talk) ++perLine[e.line];
    for (const auto& [line, n] : perLine)
      if (n != 2) fault(file, line, "a record holds the two lines one person says, found " + std::to_string(n) + " fields");
    // Four records of two fields are entries 0 to 7, so entry 8 opens the fifth record and gives
    // the line to report.
    if (talk->size() > std::size_t(2 * kMostEndingTalks))
      fault(file, (*talk)[2 * kMostEndingTalks].line,
            "a fifth record; people say at most " + std::to_string(kMostEndingTalks) + " records, one for each event");
    // Takes the list in pairs and stops after four. i = 4 is the third record, as 4 / 2 + 1 = 3.
    for (std::size_t i = 0; i < talk->size() && i < std::size_t(2 * kMostEndingTalks); i += 2) {
      std::vector<std::string> pages{withName((*talk)[i].text)};
      // An odd number of fields leaves the last pair without a partner. Its record was reported
      // above and is measured with the one page it has.
      if (i + 1 < talk->size()) pages.push_back(withName((*talk)[i + 1].text));
      tooLong(file, (*talk)[i].line, rows(pages), "record " + std::to_string(i / 2 + 1) + " (two pages in one window) takes");
    }
  }
}

// Most messages fit an item's or food's name into 8 characters; these take it whole.
void Checker::checkNames() {
  // The first page when a chest is opened, shared by the messages below that show it over a second
  // page.
  const std::string hero = kLongestName, found = hero + "は何かを見つけました！";
  // The longest name other than `self`, for the messages that name two things.
  auto longestOther = [](const std::vector<Named>& names, std::size_t self) {
    // Starts empty, so a table with a single name gives an empty text. Of names equally long, the
    // first is kept.
    std::string best;
    for (std::size_t k = 0; k < names.size(); ++k)
      if (k != self && nomorika::charCount(names[k].name) > nomorika::charCount(best)) best = names[k].name;
    return best;
  };
  struct Message {
    const char* when;
    std::vector<std::string> pages;
  };
  // Stops at the first message that is too long. One long name usually breaks several, and a
  // single fault at its line is enough to have it shortened.
  auto check = [&](const char* file, const char* what, std::size_t k, const Named& n, const std::vector<Message>& messages) {
    for (const Message& msg : messages) {
      std::size_t r = rows(msg.pages);
      if (r <= std::size_t(kRowsVisible)) continue;
      fault(file, n.line, std::string(what) + " " + std::to_string(k + 1) + "'s name makes the message " + msg.when +
                              " take " + std::to_string(r) + " rows of 14 characters; the message window shows nine");
      return;
    }
  };
  // Each name is put into the messages that show it, with the longest hero name and, where two
  // things are named, the longest other item. A name that passes here fits beside any other.
  for (std::size_t k = 0; k < items_.size(); ++k) {
    const std::string& x = items_[k].name;
    const std::string other = longestOther(items_, k);
    check("DATA2/ITEM.DAT", "item", k, items_[k],
          {{"when it is found in a chest", {found, hero + "は" + x + "を手に入れました。"}},
           {"when it is found in a chest with the bag full", {found, hero + "は" + x + "をみつけました！"}},
           {"when it is given up", {hero + "は" + x + "をあきらめました。"}},
           {"when it is thrown away", {hero + "は" + x + "を捨てしまいました。"}},
           {"when it is thrown away for a chest's item", {hero + "は" + x + "を捨てて" + other + "を手に入れた"}},
           {"when it is taken from a chest for a thrown item", {hero + "は" + other + "を捨てて" + x + "を手に入れた"}}});
  }
  // Index 22 to 25 are items 23 to 26, the crests. The second condition covers an item table too
  // short to hold them. Width is measured in columns here, because the crest window is limited by
  // width and not by rows.
  for (std::size_t k = 22; k < 26 && k < items_.size(); ++k)
    if (columns(items_[k].name) > kCrestNameWidth)
      fault("DATA2/ITEM.DAT", items_[k].line, "crest " + std::to_string(k + 1) + " \"" + items_[k].name +
                                                   "\" is cut in the crest window, which shows four full-width characters");
  // The same for foods, whose messages are worded differently and so are written out again.
  for (std::size_t k = 0; k < foods_.size(); ++k) {
    const std::string& x = foods_[k].name;
    const std::string other = longestOther(foods_, k);
    check("DATA2/FOOD.DAT", "food", k, foods_[k],
          {{"when it is found in a chest", {found, hero + "は" + x + "を手に入れました。"}},
           {"when it is found in a chest with no room", {found, hero + "は" + x + "をみつけました。"}},
           {"when it is given up", {hero + "は" + x + "をあきらめました。"}},
           {"when it is eaten for a chest's food", {hero + "は" + x + "食べて" + other + "を手に入れた"}},
           {"when it is taken from a chest for an eaten food", {hero + "は" + other + "食べて" + x + "を手に入れた"}}});
  }
}

// Warns for each problem the judge cannot follow and keeps one summary line per level. The lines
// are stored, not printed, so that run() can put them beside the totals at the end.
void Checker::checkJudge() {
  for (const char* level : {"MON21", "MON22", "MON23"}) {
    const datacheck::LevelJudgeCount c = datacheck::CountUnderstood(game_, level, nomorika::kMonsterFiles);
    for (const auto& m : c.misses)
      warn(m.file, m.line, "problem " + std::to_string(m.problem) +
                               ": the judge of unlisted answers does not understand it, so only its listed answers count: " + m.why);
    std::string line = "judge: " + c.folder + " " + std::to_string(c.understood) + "/" + std::to_string(c.problems) +
                       " problems understood";
    // Files that could not be read add nothing to the problem counts, so they are mentioned
    // separately to keep the ratio from looking complete.
    if (c.unreadable > 0) line += " (" + std::to_string(c.unreadable) + (c.unreadable == 1 ? " file" : " files") + " unreadable)";
    judgeLines_.push_back(line);
  }
}

// The unit of every problem, by which the learning record groups a pupil's answers.
void Checker::checkUnits() {
  for (const char* level : {"MON21", "MON22", "MON23"}) {
    const std::string file = std::string(level) + "/" + nomorika::kUnitsFileName;
    // The units are optional: a level without the file gets a warning and the next level is tried.
    // A file that is there but faulty counts as a fault.
    if (!std::filesystem::exists(nomorika::findNoCase(nomorika::folderNoCase(game_, level), nomorika::kUnitsFileName))) {
      warn(file, 0, "missing: the learning record names this level's problems by their monster");
      continue;
    }
    nomorika::ProblemUnits units;
    try {
      units.read(game_, level);
    } catch (const DataError& e) {
      fault(e.file, e.line, e.expected);
      continue;
    }
    // Holds only the first five missing pairs. The increment sits in the condition after the has()
    // test, so further ones are still counted: with seven missing, five are listed, followed by ",
    // ..." and a count of 7.
    std::string missing;
    int count = 0;
    for (int m = 1; m <= nomorika::kMonsterFiles; ++m)
      for (int p = 1; p <= nomorika::kMonsterProblems; ++p)
        if (!units.has(level, m, p) && ++count <= 5) missing += (missing.empty() ? "" : ", ") + std::to_string(m) + "/" + std::to_string(p);
    if (count > 0)
      warn(file, 0, std::to_string(count) + " problems have no unit (monster/problem " + missing + (count > 5 ? ", ..." : "") + ")");
  }
}

// Checks the saved state a new game starts from, then the chest table. It must run after the maps:
// existence, the starting cell and the "lies on no map" warning all draw on what was gathered from
// them.
void Checker::checkTemplateBook() {
  const std::string file = "DATA2/SAVE0.DAT";
  try {
    auto recs = recordsOf(dataDir_, "SAVE0.DAT");
    // Tested before the second record is used below, so a short book is reported instead of being
    // read past its end.
    if (recs.size() < 5) {
      fault(file, 0, "the template book holds five records");
      return;
    }
    const Record& pos = recs[1];
    if (pos.size() != 4) pos.fail("the position record holds the map, column, row and last town");
    std::string map = pos.text(0, "the map number"), town = pos.text(3, "the last town");
    Cell at{pos.integer(1, "the column"), pos.integer(2, "the row")};
    // digitsOnly() must come first, because std::stoi would throw on a text that is not a number.
    // When the map exists but could not be read, the starting cell is left unchecked.
    if (!digitsOnly(map) || !exists(std::stoi(map))) {
      fault(file, pos.line(), "the book starts on map \"" + map + "\", which does not exist");
    } else if (const MapFile* m = find(std::stoi(map))) {
      std::string why = placeFault(*m, at);
      if (!why.empty()) fault(file, pos.line(), "the starting place on map " + map + ": " + why);
    }
    // The town is judged apart from the starting map, so both can be reported in one run. The
    // order of the tests again keeps std::stoi to plain digits.
    if (!digitsOnly(town) || std::stoi(town) <= 100 || std::stoi(town) >= 200 || !exists(std::stoi(town)))
      fault(file, pos.line(), "the last town \"" + town + "\" must be an existing town map (101-199)");
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  const std::string chestFile = "DATA2/TAKARA0.DAT";
  for (std::size_t k = 0; k < chests_.size(); ++k) {
    const TemplateChest& c = chests_[k];
    std::string n = "chest " + std::to_string(k + 1);
    // What the content means depends on the kind: an item number for 2, a food number for 3, an
    // amount of gold for 1. The last branch catches unknown kinds; the content of a trapped chest
    // (9) is not judged.
    if (c.kind == 2 && (c.content < 1 || c.content > itemCount_))
      fault(chestFile, c.line, n + " holds item " + std::to_string(c.content) + ", which DATA2/ITEM.DAT does not list");
    else if (c.kind == 3 && (c.content < 1 || c.content > foodCount_))
      fault(chestFile, c.line, n + " holds food " + std::to_string(c.content) + ", which DATA2/FOOD.DAT does not list");
    else if (c.kind == 1 && c.content < 1)
      fault(chestFile, c.line, n + " holds no gold");
    else if (c.kind != 1 && c.kind != 2 && c.kind != 3 && c.kind != 9)
      fault(chestFile, c.line, n + " has kind " + std::to_string(c.kind) + "; kinds are 1 gold, 2 item, 3 food, 9 trapped");
    // Not part of the chain above, so a chest can be told off for its content and its state
    // together.
    if (c.state < -1 || c.state > 4)
      fault(chestFile, c.line, n + " has state " + std::to_string(c.state) + "; -1 opened, 0 closed, 1-4 the key level");
    // placed_ is keyed by chest number, which counts from 1, while k counts from 0. It is a
    // warning only: the game runs with a chest nobody can find.
    if (!placed_.count(int(k + 1))) warn(chestFile, c.line, n + " lies on no map");
  }
}

// Sets the order that the checks depend on: find the folders, read the tables, read the maps,
// check each map, then check what spans several maps. The proof comes last and only when no map
// file was unreadable, as it would otherwise judge a world with holes in it.
int Checker::run() {
  std::error_code ec;
  // A wrong path ends with status 2, the same as bad usage, so a caller can tell "nothing was
  // checked" from "faults were found".
  if (!fs::is_directory(game_, ec)) {
    std::cerr << "datacheck: " << game_ << " is not a game directory\n";
    return 2;
  }
  dataDir_ = nomorika::folderNoCase(game_, "DATA2");
  mapDir_ = nomorika::folderNoCase(game_, "MAP2");
  graDir_ = nomorika::folderNoCase(game_, "GRA2");
  readTables();
  readMaps();
  for (const auto& [n, m] : maps_) checkMap(m);
  checkTemplateBook();
  checkFinale();
  checkNames();
  checkJudge();
  checkUnits();
  // The adventure can be finished from the template book (once every map file could be read).
  if (broken_.empty())
    for (const datacheck::Fault& f : datacheck::proveGameDir(game_).faults) fault(f.file, f.line, f.what);
  // The summary goes to standard output and the faults and warnings to standard error, so the two
  // can be taken apart by redirecting one of them.
  for (const std::string& line : judgeLines_) std::cout << "datacheck: " << line << "\n";
  // Unreadable maps are included in the number of maps, so it tells how many map files were found,
  // not how many passed.
  std::cout << "datacheck: " << maps_.size() + broken_.size() << " maps, " << chests_.size() << " chests: " << faults_
            << (faults_ == 1 ? " fault, " : " faults, ") << warnings_ << (warnings_ == 1 ? " warning\n" : " warnings\n");
  // Warnings do not touch the status: a directory with warnings alone still ends with 0.
  return faults_ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: datacheck <gameDir>\n";
    return 2;
  }
  return Checker(argv[1]).run();
}
