// datacheck: reads a built game directory and reports every rule of the world that its data
// breaks, each with the file and line, so that a map author sees mistakes before a pupil does.
//
//   datacheck <gameDir>
//
// Exit status 0 when no fault was found (warnings allowed), 1 on any fault, 2 on bad usage.
// An edge that the hero can walk off but that names no neighbour (0) is a fault: the game
// treats it as a wall, but the world promises that every open edge leads somewhere.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "map_file.h"
#include "battle/monster_file.h"
#include "base/text.h"

namespace {
namespace fs = std::filesystem;
using datacheck::MapFile;
using nomorika::DataError;
using nomorika::Record;

constexpr int kRowsVisible = 9, kRowWidth = 14;
const std::string kLongestName = "12345678";  // a hero name has at most 8 characters

struct TemplateChest {
  int kind = 0, content = 0, state = 0, line = 0;
};

struct Cell {
  int x = 0, y = 0;
};

class Checker {
 public:
  explicit Checker(std::string gameDir) : game_(std::move(gameDir)) {
    if (game_.empty() || game_.back() != '/') game_ += '/';
  }

  int run();

 private:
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

  bool exists(int n) const { return maps_.count(n) || broken_.count(n); }
  const MapFile* find(int n) const {
    auto it = maps_.find(n);
    return it == maps_.end() ? nullptr : &it->second;
  }
  // Why a figure or the hero cannot be put on (x, y) of map m; empty when it can.
  std::string placeFault(const MapFile& m, Cell c) const;
  static std::string cellName(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

  std::string game_, dataDir_, mapDir_, graDir_;
  int faults_ = 0, warnings_ = 0;
  std::set<int> pictures_;
  int foodCount_ = 0, itemCount_ = 0;
  std::vector<TemplateChest> chests_;
  std::map<int, MapFile> maps_;
  std::map<std::string, std::string> monsterFiles_;  // "MON21/MON3.DAT" -> its fault, empty when sound
  std::set<int> broken_;                                 // map files present but unreadable
  std::map<int, std::pair<std::string, int>> placed_;  // chest number -> where it lies
};

std::size_t rows(const std::string& text) {
  std::size_t n = nomorika::charCount(text);
  return n == 0 ? 1 : (n + kRowWidth - 1) / kRowWidth;
}

std::string withName(std::string text) {
  std::size_t star = text.find('*');
  if (star != std::string::npos) text.replace(star, 1, kLongestName);
  return text;
}

// A whole number written in plain digits, short enough to be read without overflow.
bool digitsOnly(const std::string& s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<Record> recordsOf(const std::string& dir, const std::string& name) {
  return nomorika::readRecords(nomorika::readTextFile(dir, name));
}

void Checker::readTables() {
  try {
    for (const Record& r : recordsOf(graDir_, "mapban.dat")) pictures_.insert(r.integer(0, "a tile code"));
  } catch (const DataError& e) {
    fault(e, "GRA2/");
  }
  try {
    foodCount_ = int(recordsOf(dataDir_, "FOOD.DAT").size());
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  try {
    itemCount_ = int(recordsOf(dataDir_, "ITEM.DAT").size());
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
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
  static const std::regex mapName("MAP([0-9]+)\\.DAT", std::regex::icase);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(mapDir_, ec)) {
    std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, mapName)) continue;
    std::string digits = m[1].str();
    if (digits.size() > 5 || (digits.size() > 1 && digits[0] == '0') || std::stoi(digits) > 32767) {
      warn("MAP2/" + name, 0, "the game never opens this file: map numbers are written without leading zeros");
      continue;
    }
    int n = std::stoi(digits);
    try {
      maps_.emplace(n, datacheck::readMapFile(mapDir_, n));
    } catch (const DataError& e) {
      fault(e, "MAP2/");
      broken_.insert(n);
    }
  }
  if (ec) fault("MAP2", 0, "the map folder cannot be read (" + mapDir_ + ")");
  if (maps_.empty() && broken_.empty()) fault("MAP2", 0, "no map files MAP<number>.DAT were found");
}

std::string Checker::placeFault(const MapFile& m, Cell c) const {
  if (c.x < 1 || c.x > datacheck::kCols || c.y < 1 || c.y > datacheck::kRows)
    return "cell " + cellName(c) + " lies outside the map";
  int code = m.code(c.x, c.y);
  if (datacheck::isImpassable(code)) return "cell " + cellName(c) + " is impassable (tile " + std::to_string(code) + ")";
  if (datacheck::isDoor(code)) return "cell " + cellName(c) + " is a door (tile " + std::to_string(code) + ")";
  if (datacheck::isSpecialGround(code))
    return "cell " + cellName(c) + " is special ground (tile " + std::to_string(code) + ")";
  for (const auto& e : m.events)
    for (const auto& w : e.path)
      if (w.x == c.x && w.y == c.y)
        return "cell " + cellName(c) + " lies on the path of event " + std::to_string(e.number);
  return {};
}

void Checker::checkEdges(const MapFile& m) {
  struct Side {
    const char* name;
    int neighbour;
    bool vertical;  // the edge is a column (west, east)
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
      if (!datacheck::isImpassable(m.code(c.x, c.y))) open.push_back({c, land});
    }
    if (open.empty()) continue;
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
    if (!next) continue;
    if (m.exitX != 0) {
      std::string why = placeFault(*next, {m.exitX, m.exitY});
      if (!why.empty())
        fault(m.name, 3, "the arrival cell on map " + std::to_string(s.neighbour) + " (" + s.name + "): " + why);
      continue;
    }
    for (const auto& [edge, land] : open) {
      int code = next->code(land.x, land.y);
      if (datacheck::isImpassable(code) || datacheck::isDoor(code))
        fault(m.name, 1, "leaving over the " + std::string(s.name) + " edge at " + cellName(edge) +
                             " lands on cell " + cellName(land) + " of map " + std::to_string(s.neighbour) +
                             ", tile " + std::to_string(code) + ", where the hero cannot stand");
    }
  }
}

void Checker::checkEntries(const MapFile& m) {
  std::set<std::pair<int, int>> seen;
  for (const auto& e : m.entries) {
    if (e.x == 0 || e.y == 0) continue;  // a filler record: no cell
    Cell at{e.x, e.y};
    if (!seen.insert({e.x, e.y}).second)
      warn(m.name, e.line, "a second entry record on cell " + cellName(at) + " replaces the first");
    int code = m.code(e.x, e.y);
    if (!datacheck::isEntryTile(code))
      fault(m.name, e.line, "the entry on cell " + cellName(at) + " has tile " + std::to_string(code) +
                                ", not an entry tile (40-59, 101-120): stepping on it leads nowhere");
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

void Checker::checkChests(const MapFile& m) {
  std::set<std::pair<int, int>> chestCells;
  for (const auto& c : m.chests) {
    if (c.x == 0 || c.y == 0) continue;  // a filler record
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
    auto [it, fresh] = placed_.insert({c.chest, {m.name, c.line}});
    if (!fresh)
      fault(m.name, c.line, "chest " + std::to_string(c.chest) + " is also placed at " + it->second.first + ", line " +
                                std::to_string(it->second.second) + "; one chest lies on one cell");
  }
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
    shown = shown.size() >= 4 ? shown.substr(shown.size() - 4) : std::string(4 - shown.size(), ' ') + shown;
    std::string question = "こんにちは" + e.text1 + "です。一泊" + shown + "ですが、お泊まりになりますか？";
    tooLong(rows(question) + rows("ありがとうございます。失礼ですが、料金先払いでお願いします。"),
            "the inn's question with its answer");
    return;
  }
  if (kind == 2 || kind == 8) return;  // the store and the master speak their own texts
  std::string l1 = withName(e.text1), l2 = withName(e.text2);
  // Splits "A/B/text" (an exchange) or "/A/B/text" (a conditional) after `skip` characters.
  auto conditions = [&](std::size_t skip, const char* form) -> std::optional<std::string> {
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
    for (const std::string& n : {a, given})
      if (std::stoi(n) >= 1 && std::stoi(n) <= 30 && std::stoi(n) > itemCount_)
        fault(m.name, e.line, "item " + n + " is not in DATA2/ITEM.DAT");
    return l1.substr(t + 1);
  };
  auto twoPages = [&](const std::string& text, const std::string& what) {
    if (auto h = halves(text, what)) tooLong(rows(h->first) + rows(h->second), what);
  };
  if (kind > 10) {
    if (auto t = conditions(0, "A/B/text")) {
      twoPages(*t, "the text of A/B/text");
      twoPages(l2, "line 2 of an exchange");
    }
    return;
  }
  if (!l1.empty() && l1[0] == '/') {
    if (auto t = conditions(1, "/A/B/text")) {
      twoPages(*t, "the text of /A/B/text");
      twoPages(l2, "line 2 of a conditional");
    }
    return;
  }
  if (!l1.empty() && l1[0] == '?') {
    if (auto h = halves(l2, "line 2 of a question (yes + no)"))
      tooLong(rows(l1.substr(1)) + std::max(rows(h->first), rows(h->second)), "the question with its answer");
    return;
  }
  tooLong(rows(l1) + rows(l2), "the two lines of event " + std::to_string(e.number));
}

void Checker::checkEvents(const MapFile& m) {
  std::map<std::pair<int, int>, int> starts;
  for (const auto& e : m.events) {
    const int kind = datacheck::kindOf(e);
    const std::string who = "event " + std::to_string(e.number) + " (kind " + std::to_string(kind) + ")";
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
        const auto& b = e.path[(k + 1) % 8 + 1];
        int d = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (d > 1)
          fault(m.name, e.pathLine, who + ": waypoint " + std::to_string((k + 1) % 8 + 1) + " is not next to waypoint " +
                                        std::to_string(k + 1) + "; a figure steps one cell at a time");
      }
      auto [it, fresh] = starts.insert({{e.path[1].x, e.path[1].y}, e.number});
      if (!fresh)
        fault(m.name, e.pathLine, who + " starts on the cell of event " + std::to_string(it->second) +
                                      "; only the later one could be met");
    }
    if (kind == 1) {
      if (e.number != 1)
        fault(m.name, e.line, "the inn keeper must be the map's first event: the inn reads its name and price there");
      else if (!digitsOnly(e.text2))
        fault(m.name, e.line, "the inn's price (line 2) must be a whole number of gold, found \"" + e.text2 + "\"");
    }
    if (kind == 2) {
      bool any = false;
      for (int k = 1; k <= 8; ++k) {
        int f = m.storeStock[k];
        any = any || f != 0;
        if (f > foodCount_)
          fault(m.name, m.storeLine, "the store sells food " + std::to_string(f) + ", but DATA2/FOOD.DAT holds " +
                                         std::to_string(foodCount_));
      }
      if (!any) fault(m.name, m.storeLine, "the store has nothing to sell");
    }
    checkMessages(m, e);
  }
}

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
  for (int s = 1; s <= 4; ++s) {
    const std::string& n = m.areaMonsters[s];
    if (n.empty()) continue;
    for (const char* level : {"MON21", "MON22", "MON23"}) {
      const std::string file = std::string(level) + "/MON" + n + ".DAT";
      auto [known, inserted] = monsterFiles_.try_emplace(file);
      if (inserted) {
        try {
          const auto read = nomorika::ParseMonsterFile(nomorika::readTextFile(nomorika::folderNoCase(game_, level), "MON" + n + ".DAT"));
          if (read.problems.size() != 10)
            known->second = file + " holds " + std::to_string(read.problems.size()) + " problems, not 10";
        } catch (const DataError& e) {
          known->second = std::string(level) + "/" + e.what();
        }
      }
      if (!known->second.empty()) fault(m.name, m.headerLines[3], "monster " + n + ": " + known->second);
    }
  }
}

void Checker::checkTemplateBook() {
  const std::string file = "DATA2/SAVE0.DAT";
  try {
    auto recs = recordsOf(dataDir_, "SAVE0.DAT");
    if (recs.size() < 5) {
      fault(file, 0, "the template book holds five records");
      return;
    }
    const Record& pos = recs[1];
    if (pos.size() != 4) pos.fail("the position record holds the map, column, row and last town");
    std::string map = pos.text(0, "the map number"), town = pos.text(3, "the last town");
    Cell at{pos.integer(1, "the column"), pos.integer(2, "the row")};
    if (!digitsOnly(map) || !exists(std::stoi(map))) {
      fault(file, pos.line(), "the book starts on map \"" + map + "\", which does not exist");
    } else if (const MapFile* m = find(std::stoi(map))) {
      std::string why = placeFault(*m, at);
      if (!why.empty()) fault(file, pos.line(), "the starting place on map " + map + ": " + why);
    }
    if (!digitsOnly(town) || std::stoi(town) <= 100 || std::stoi(town) >= 200 || !exists(std::stoi(town)))
      fault(file, pos.line(), "the last town \"" + town + "\" must be an existing town map (101-199)");
  } catch (const DataError& e) {
    fault(e, "DATA2/");
  }
  const std::string chestFile = "DATA2/TAKARA0.DAT";
  for (std::size_t k = 0; k < chests_.size(); ++k) {
    const TemplateChest& c = chests_[k];
    std::string n = "chest " + std::to_string(k + 1);
    if (c.kind == 2 && (c.content < 1 || c.content > itemCount_))
      fault(chestFile, c.line, n + " holds item " + std::to_string(c.content) + ", which DATA2/ITEM.DAT does not list");
    else if (c.kind == 3 && (c.content < 1 || c.content > foodCount_))
      fault(chestFile, c.line, n + " holds food " + std::to_string(c.content) + ", which DATA2/FOOD.DAT does not list");
    else if (c.kind == 1 && c.content < 1)
      fault(chestFile, c.line, n + " holds no gold");
    else if (c.kind != 1 && c.kind != 2 && c.kind != 3 && c.kind != 9)
      fault(chestFile, c.line, n + " has kind " + std::to_string(c.kind) + "; kinds are 1 gold, 2 item, 3 food, 9 trapped");
    if (c.state < -1 || c.state > 4)
      fault(chestFile, c.line, n + " has state " + std::to_string(c.state) + "; -1 opened, 0 closed, 1-4 the key level");
    if (!placed_.count(int(k + 1))) warn(chestFile, c.line, n + " lies on no map");
  }
}

int Checker::run() {
  std::error_code ec;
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
  std::cout << "datacheck: " << maps_.size() + broken_.size() << " maps, " << chests_.size() << " chests: " << faults_
            << (faults_ == 1 ? " fault, " : " faults, ") << warnings_ << (warnings_ == 1 ? " warning\n" : " warnings\n");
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
