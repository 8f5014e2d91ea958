/*
 * Plays the adventure on paper to show that it can be won, and collects a fault for each thing
 * that stands in the way. readWorld turns the data files into a World, PathFinder searches its
 * cells for what the hero can walk to with given abilities, and Planner repeats search, choice and
 * step until nothing useful is left. The planner's bag, crests, travel level and place feed the
 * next search, and the cells reached add up over the whole plan. The checks after that loop judge
 * by this final state, so they must come last. proveGameDir runs it all and turns a data error
 * into a fault.
 */
#include "prover.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <regex>

#include "base/text.h"

namespace datacheck {

namespace {

namespace fs = std::filesystem;
using nomorika::DataError;
using nomorika::Record;

// The bag holds this many items; crests won are kept apart in their own slots and take no room
// here.
constexpr int kBagSlots = 8;
constexpr int kChestKey = 4, kLastThrowable = 9;
// Crest c lives in slot c - 22 of the crest arrays, so 23 to 26 fill slots 1 to 4 and slot 0 stays
// unused.
constexpr int kFirstCrest = 23, kLastCrest = 26;
constexpr int kGate = 5;  // the lock level of the crest gate
constexpr int kMasterKind = 8;

bool isCrest(int n) { return n >= kFirstCrest && n <= kLastCrest; }
// Items and gold share one range of numbers in exchanges: 4 is an item, 50 is a sum of 50 G.
bool isGold(int n) { return n > 30; }

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A door key's number is also the lock level it opens. Without a key the result is 0, which is
// below the lowest lock.
int bestDoorKey(const std::vector<int>& bag) {
  int k = 0;
  for (int n : bag)
    if (n >= 1 && n <= 3) k = std::max(k, n);
  return k;
}

// The bag window's rule: items above 9, the chest key and the best door key stay.
bool mayThrowAway(const std::vector<int>& bag, int n) {
  if (n > kLastThrowable || n == kChestKey) return false;
  // With keys 1 and 3 in the bag the best is 3, so key 1 may go and key 3 must stay. Items 5 to 9
  // pass the first test.
  return n > kChestKey || n < bestDoorKey(bag);
}

// An item the hero may throw away to make room, 0 when every item must stay.
int throwable(const std::vector<int>& bag) {
  // Takes the first fitting item in bag order, so the same bag gives the same answer each time.
  for (int n : bag)
    if (mayThrowAway(bag, n)) return n;
  return 0;
}

bool inBag(const std::vector<int>& bag, int n) { return std::find(bag.begin(), bag.end(), n) != bag.end(); }

void removeLast(std::vector<int>& bag, int n) {
  // The search runs from the back, so of two equal items the later one goes. A reverse iterator
  // points one past its element in forward terms, hence the next() before base(). An item that is
  // not there leaves the bag unchanged.
  auto it = std::find(bag.rbegin(), bag.rend(), n);
  if (it != bag.rend()) bag.erase(std::next(it).base());
}

// The result may lie outside the map; callers test it with insideMap or look it up among reached
// cells. y grows to the south.
Place neighbour(const Place& p, int d) {
  Place q = p;
  if (d == kWest) --q.x;
  if (d == kEast) ++q.x;
  if (d == kNorth) --q.y;
  if (d == kSouth) ++q.y;
  return q;
}

int opposite(int d) { return d == kWest ? kEast : d == kEast ? kWest : d == kNorth ? kSouth : kNorth; }

// Cells count from 1, so row 0 and column 0 are outside.
bool insideMap(const Place& p) { return p.x >= 1 && p.x <= kCols && p.y >= 1 && p.y <= kRows; }

// A cell next to the figure from which the hero, stepping towards it, meets it; the nearest
// one reached, or nothing.
struct Approach {
  Place at;
  int towards = 0, dist = 0;
};
std::optional<Approach> approach(const PathFinder::Reach& r, const Place& figure) {
  std::optional<Approach> best;
  for (int d = 1; d <= 4; ++d) {
    Place q = neighbour(figure, d);
    // The map number stays that of the figure, so a figure at the border is not met from the map
    // next door.
    if (!insideMap(q) || !r.has(q)) continue;
    int dist = r.nodes.at(q).dist;
    // d leads from the figure out to the hero's cell, so the hero must face the other way. On
    // equal distance the first direction tried is kept.
    if (!best || dist < best->dist) best = Approach{q, opposite(d), dist};
  }
  return best;
}

}  // namespace

std::string placeName(const Place& p) { return "map " + std::to_string(p.map) + " " + cellName(p.x, p.y); }

std::string World::itemName(int n) const {
  if (isGold(n)) return std::to_string(n) + " G";
  std::string s = "item " + std::to_string(n);
  // Slot 0 of itemNames is a blank filler, so item numbers index it directly. An unknown or
  // unnamed item is shown by its number alone.
  if (n >= 1 && n < int(itemNames.size()) && !itemNames[std::size_t(n)].empty())
    s += " (" + itemNames[std::size_t(n)] + ")";
  return s;
}

// What the hero can do follows wholly from these three values, so it is worked out afresh after
// each step and not stored. A crest slot counts as filled when it is not 0.
Abilities abilitiesOf(const std::vector<int>& bag, const std::array<int, 5>& crests, int travel) {
  Abilities a;
  a.keyLevel = bestDoorKey(bag);
  a.chestKey = inBag(bag, kChestKey);
  a.travel = travel;
  a.allCrests = crests[1] && crests[2] && crests[3] && crests[4];
  return a;
}

// Builds the whole World up front. Faults in the files surface here as DataError, before any
// search begins.
World readWorld(const std::string& gameDir) {
  std::string game = gameDir;
  if (game.empty() || game.back() != '/') game += '/';
  const std::string dataDir = nomorika::folderNoCase(game, "DATA2");
  const std::string mapDir = nomorika::folderNoCase(game, "MAP2");
  World w;

  // No leading zero and at most five digits: MAP12.DAT matches, MAP012.DAT does not, and stoi
  // cannot overflow. Numbers above 32767 are passed over.
  static const std::regex mapName("MAP([1-9][0-9]{0,4})\\.DAT", std::regex::icase);
  // A folder that cannot be opened makes the loop run zero times and sets ec, which is tested
  // after the loop.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(mapDir, ec)) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, mapName) || std::stoi(m[1].str()) > 32767) continue;
    const int n = std::stoi(m[1].str());
    w.maps.emplace(n, readMapFile(mapDir, n));
  }
  if (ec) throw DataError("MAP2", 0, "the map folder cannot be read");

  auto records = [&](const char* name) { return nomorika::readRecords(nomorika::readTextFile(dataDir, name)); };
  const auto save = records("SAVE0.DAT");
  // Records 0, 1, 3 and 4 are indexed below, so the size must be checked first.
  if (save.size() < 5) throw DataError("DATA2/SAVE0.DAT", 0, "the template book holds five records");
  w.startGold = save[0].longValue(4, "所持金");
  w.startTravel = save[0].integer(5, "移動の能力");
  w.start.map = int(nomorika::leadingNumber(save[1].text(0, "マップ")));
  w.start.x = save[1].integer(1, "X");
  w.start.y = save[1].integer(2, "Y");
  for (std::size_t i = 0; i < kBagSlots && i < save[3].size(); ++i) {
    const int n = save[3].integer(i, "持ち物");
    // The first 0 ends the bag: 1, 5, 0, 7 gives the two items 1 and 5.
    if (n == 0) break;
    w.startBag.push_back(n);
  }
  // The shift by one puts the first crest field into slot 1, matching c - 22 for crest 23.
  for (std::size_t i = 0; i < 4 && i < save[4].size(); ++i) w.startCrests[i + 1] = save[4].integer(i, "紋章");

  // The order of the records is the chest number: chest n is found at index n - 1, so none may be
  // skipped here.
  for (const Record& r : records("TAKARA0.DAT"))
    w.chests.push_back({r.integer(0, "種類"), r.integer(1, "中身"), r.integer(2, "状態"), r.line()});
  // The filler for item 0, so that the first record becomes item 1.
  w.itemNames.push_back("");
  for (const Record& r : records("ITEM.DAT")) w.itemNames.push_back(r.text(0, "名前"));

  for (const auto& [n, m] : w.maps) {
    for (const auto& c : m.chests)
      if (c.x != 0 && c.y != 0 && c.chest >= 1) w.placedChests.push_back({c.chest, {n, c.x, c.y}, m.name, c.line});
    for (const auto& e : m.events) {
      if (kindOf(e) <= 10) continue;
      const std::string& l1 = e.text1;
      const auto p1 = l1.find('/');
      // Without a first slash the result stays npos; adding 1 to npos would wrap to 0 and search
      // from the start again.
      const auto p2 = p1 == std::string::npos ? p1 : l1.find('/', p1 + 1);
      if (p2 == std::string::npos) continue;
      Exchange x;
      x.map = n;
      x.event = e.number;
      // The text reads asks/gives/rest. For "50/1/..." the slashes are at 2 and 4, so the event
      // asks for 50 G and gives item 1.
      x.asks = int(nomorika::leadingNumber(l1.substr(0, p1)));
      x.gives = int(nomorika::leadingNumber(l1.substr(p1 + 1, p2 - p1 - 1)));
      // Zero or negative numbers and gold for gold make no exchange.
      if (x.asks <= 0 || x.gives <= 0 || (isGold(x.asks) && isGold(x.gives))) continue;
      // path[1] stands for the figure's place here, in figuresOf and in the search for the master;
      // the three must agree, or a figure would be sought beside a cell it does not block.
      x.figure = {n, e.path[1].x, e.path[1].y};
      x.file = m.name;
      x.line = e.line;
      w.exchanges.push_back(x);
    }
  }
  return w;
}

Blocked figuresOf(const World& w) {
  // The returned function shares ownership of the set, so the set lives on after this call and
  // copies of the function stay cheap.
  auto cells = std::make_shared<std::set<Place>>();
  for (const auto& [n, m] : w.maps)
    for (const auto& e : m.events) cells->insert({n, e.path[1].x, e.path[1].y});
  return [cells](const Place& p) { return cells->count(p) != 0; };
}

// One step in direction d, or nothing when the way is shut. The tests run in a fixed order: map
// edge, entry, then ground, figure and door. A step over an edge or through an entry returns at
// once, so its landing cell does not go through the later tests.
std::optional<Place> PathFinder::step(const Place& p, int d, const Abilities& a, const Blocked& blocked) const {
  const MapFile* m = w_.map(p.map);
  if (!m) return std::nullopt;
  const Place q = neighbour(p, d);
  if (!insideMap(q)) {
    // Off the edge: onto the neighbour's opposite edge, or the arrival cell of the map left.
    const int next = q.x < 1 ? m->westMap : q.x > kCols ? m->eastMap : q.y < 1 ? m->northMap : m->southMap;
    if (next <= 0 || !w_.map(next)) return std::nullopt;
    // One step crosses a single edge: going west from x = 1 gives q.x = 0, which lands at x =
    // kCols with the same y on the western map.
    Place to{next, q.x < 1 ? kCols : q.x > kCols ? 1 : q.x, q.y < 1 ? kRows : q.y > kRows ? 1 : q.y};
    // An exit cell of the map being left overrides the opposite edge, whichever side the hero
    // leaves by.
    if (m->exitX != 0) to = {next, m->exitX, m->exitY};
    return to;
  }
  const std::string& text = m->cell[q.x][q.y];
  const double c = nomorika::CellValueOf(text);
  if (isEntryTile(c)) {
    const nomorika::MapEntryRecord* entry = nullptr;
    for (int i = 1; i <= nomorika::kMapEntries; ++i)  // a later record on the same cell wins
      if (m->entries[i].x == q.x && m->entries[i].y == q.y) entry = &m->entries[i];
    // An entry tile without a record is treated like any other ground by the tests below.
    if (entry) {
      if (!w_.map(entry->map)) return std::nullopt;
      // A target x of 0 means that the hero keeps his coordinates on the new map.
      return entry->toX != 0 ? Place{entry->map, entry->toX, entry->toY} : Place{entry->map, q.x, q.y};
    }
  }
  if (isImpassable(c)) return std::nullopt;
  if (blocked && blocked(q)) return std::nullopt;
  // Travel levels build on each other: 1 crosses ground 74, 2 also ground 75, 3 also the sea.
  if (nomorika::isSea(c) && a.travel < 3) return std::nullopt;
  if (c == 75 && a.travel < 2) return std::nullopt;
  if (c == 74 && a.travel < 1) return std::nullopt;
  if (isDoor(c)) {
    // A level 2 door opens to key 2 or 3. abilitiesOf gives a key level of 3 at most, so a door of
    // level 4 stays shut for the planner, and level 5 asks for the crests and no key.
    const int lock = nomorika::CellDigitOf(text);
    if (lock == kGate) {
      if (!a.allCrests) return std::nullopt;
    } else if (lock < 1 || lock > 4 || lock > a.keyLevel) {
      return std::nullopt;
    }
  }
  return q;
}

// A breadth-first search over all maps at once. Each step costs 1, so the first time a cell is
// found is also the shortest way to it.
PathFinder::Reach PathFinder::reach(const Place& from, const Abilities& a, const Blocked& blocked) const {
  Reach r;
  // The start is its own predecessor with direction 0. It counts as found, so no way leads back
  // into it.
  r.nodes[from] = {from, 0, 0};
  std::deque<Place> queue{from};
  while (!queue.empty()) {
    // This must be a copy, since pop_front destroys the element that front() refers to.
    const Place p = queue.front();
    queue.pop_front();
    const int dist = r.nodes[p].dist;
    for (int d = 1; d <= 4; ++d) {
      auto q = step(p, d, a, blocked);
      if (!q || r.nodes.count(*q)) continue;
      r.nodes[*q] = {p, d, dist + 1};
      queue.push_back(*q);
    }
  }
  return r;
}

// Follows the predecessors back from the target and turns the directions round. The from cell must
// be the one the search began at, as that is where the chain ends, and the target must have been
// reached, or at() throws.
std::vector<int> PathFinder::route(const Reach& r, const Place& from, const Place& to) {
  std::vector<int> dirs;
  for (Place p = to; p != from;) {
    const auto& n = r.nodes.at(p);
    dirs.push_back(n.dir);
    p = n.prev;
  }
  std::reverse(dirs.begin(), dirs.end());
  return dirs;
}

std::optional<std::vector<int>> PathFinder::path(const Place& from, const Place& to, const Abilities& a,
                                                 const Blocked& blocked) const {
  // No value means that there is no way; an empty list means that the hero is already there.
  const Reach r = reach(from, a, blocked);
  if (!r.has(to)) return std::nullopt;
  return route(r, from, to);
}

namespace {

// The way through, found by playing the adventure greedily: from where the hero stands, the
// next thing that moves him on (a chest he can open, an exchange that gives something he
// needs) is done next, until nothing is left. What a pupil can do never shrinks: keys and
// travel items are never lost (the best key cannot be thrown away, travel never lowers), crests
// stay, so this finds everything that any order finds, as long as no item is wanted by two people.
class Planner {
 public:
  // Keeps a reference to the world, which must outlive the planner. The figures are taken once and
  // block their cells for the whole plan.
  explicit Planner(const World& w) : w_(w), paths_(w), blocked_(figuresOf(w)) {
    bag_ = w.startBag;
    crests_ = w.startCrests;
    travel_ = w.startTravel;
    at_ = w.start;
  }

  Proof run();

 private:
  struct Candidate {
    PlanStep step;
    int dist = 0;
  };
  Abilities abilities() const { return abilitiesOf(bag_, crests_, travel_); }
  // The chest key counts as level 4, above the door keys, so it opens chests of each level from 0
  // to 4.
  int chestKeyLevel() const { return abilities().chestKey ? 4 : abilities().keyLevel; }
  // A crest won by chest or swap leaves the bag for its slot, so both places must be asked. Crest
  // 24 is looked up in slot 2.
  bool holds(int n) const { return inBag(bag_, n) || (isCrest(n) && crests_[std::size_t(n - 22)] == n); }
  bool wanted(int gift, const Exchange& by) const;
  std::optional<Candidate> chestCandidate(const PathFinder::Reach& r, const PlacedChest& c) const;
  std::optional<Candidate> tradeCandidate(const PathFinder::Reach& r, const Exchange& x) const;
  void apply(const PlanStep& s);
  // Cells are added and not replaced: a place the hero could walk to earlier still counts after he
  // has moved on, even if no way leads back.
  void note(const PathFinder::Reach& r) {
    for (const auto& [p, n] : r.nodes) reached_.insert(p);
  }
  std::string whyNot(int item) const;
  // A figure blocks its own cell, so reaching it means reaching one of the four cells beside it.
  bool figureReached(const Place& figure) const {
    for (int d = 1; d <= 4; ++d)
      if (reached_.count(neighbour(figure, d))) return true;
    return false;
  }
  void checkDoorsAndGround(Proof& proof) const;
  void checkBag(Proof& proof) const;

  const World& w_;
  PathFinder paths_;
  Blocked blocked_;
  std::vector<int> bag_;
  std::array<int, 5> crests_{};
  int travel_ = 0;
  Place at_;
  std::set<int> opened_;
  std::set<Place> reached_;
};

// Whether a gift moves the hero on: a crest for the crest slots, a better key, the chest key,
// a better travel item, something another person asks for, or gold for a thing nobody else wants.
bool Planner::wanted(int gift, const Exchange& by) const {
  if (isGold(gift)) {
    for (const Exchange& x : w_.exchanges)
      if (&x != &by && x.asks == by.asks && !holds(x.gives)) return false;
    return true;
  }
  if (isCrest(gift)) return !isGold(by.asks);  // a crest bought for gold stays in the bag
  // A key equal to or below the best one held opens nothing new.
  if (gift >= 1 && gift <= 3) return gift > abilities().keyLevel;
  if (gift == kChestKey) return true;
  // Travel items 27 to 29 stand for levels 1 to 3: item 28 is level 2 and is wanted while travel_
  // is 0 or 1.
  if (gift >= 27 && gift <= 29) return gift - 26 > travel_;
  // What is left is worth having only as payment: some other exchange must take it for an item not
  // yet held.
  for (const Exchange& x : w_.exchanges)
    if (&x != &by && x.asks == gift && !isGold(x.gives) && !holds(x.gives)) return true;
  return false;
}

std::optional<Planner::Candidate> Planner::chestCandidate(const PathFinder::Reach& r, const PlacedChest& c) const {
  // The number comes from a map file, so its range is checked before it indexes the chest table.
  // The hero must reach the chest's own cell, not one beside it as with a figure.
  if (c.number < 1 || c.number > int(w_.chests.size()) || opened_.count(c.number) || !r.has(c.at)) return std::nullopt;
  const TemplateChest& t = w_.chests[std::size_t(c.number - 1)];
  // The state is the lock level: 0 needs no key, 2 needs door key 2 or 3 or the chest key. A
  // negative state is a chest already open.
  if (t.state < 0 || t.state > chestKeyLevel()) return std::nullopt;
  Candidate k;
  k.dist = r.nodes.at(c.at).dist;
  k.step.kind = PlanStep::OpenChest;
  k.step.at = c.at;
  k.step.chest = c.number;
  std::string content = t.kind == 1 ? std::to_string(t.content) + " G" : t.kind == 3 ? "food " + std::to_string(t.content)
                                                                       : t.kind == 9 ? "a monster" : w_.itemName(t.content);
  // Only an item needs room, and a crest goes to its slot. When nothing can be thrown away the
  // chest is refused for this round, and may come up again once a trade has freed a slot.
  if (t.kind == 2 && !isCrest(t.content) && int(bag_.size()) >= kBagSlots) {
    k.step.throwAway = throwable(bag_);
    if (k.step.throwAway == 0) return std::nullopt;
  }
  k.step.what = "open chest " + std::to_string(c.number) + " on " + placeName(c.at) + ": " + content;
  return k;
}

std::optional<Planner::Candidate> Planner::tradeCandidate(const PathFinder::Reach& r, const Exchange& x) const {
  if (!isGold(x.gives) && holds(x.gives)) return std::nullopt;
  // Gold is not counted: a price in gold is taken as payable, while an item asked for must be in
  // the bag.
  if (!isGold(x.asks) && !inBag(bag_, x.asks)) return std::nullopt;
  if (!wanted(x.gives, x)) return std::nullopt;
  auto a = approach(r, x.figure);
  if (!a) return std::nullopt;
  Candidate k;
  k.dist = a->dist;
  k.step.kind = PlanStep::Trade;
  k.step.at = a->at;
  k.step.towards = a->towards;
  k.step.event = x.event;
  k.step.asks = x.asks;
  k.step.gives = x.gives;
  // A purchase adds an item and needs a free slot. Item for item reuses the slot of the thing
  // given, and a sale empties one.
  if (isGold(x.asks) && int(bag_.size()) >= kBagSlots) {
    k.step.throwAway = throwable(bag_);
    if (k.step.throwAway == 0) return std::nullopt;
  }
  k.step.what = "trade with event " + std::to_string(x.event) + " of " + placeName(x.figure) + ": " + w_.itemName(x.asks) +
                " for " + w_.itemName(x.gives);
  return k;
}

// Carries out a step that a candidate function has just approved for the present state. It checks
// nothing again, so a step must not be kept and applied later.
void Planner::apply(const PlanStep& s) {
  at_ = s.at;
  // Making room comes before the new item is added, so the bag does not go above its eight slots.
  if (s.throwAway) removeLast(bag_, s.throwAway);
  // Used by the exchange branches only: a travel item out of a chest goes into the bag without
  // raising the level.
  auto travelRule = [&](int b) {
    if (b >= 27 && b <= 29) travel_ = std::max(travel_, b - 26);
  };
  if (s.kind == PlanStep::OpenChest) {
    opened_.insert(s.chest);
    const TemplateChest& t = w_.chests[std::size_t(s.chest - 1)];
    // Gold, food and monsters change nothing that the plan tracks; the chest is merely marked as
    // opened.
    if (t.kind != 2) return;
    if (isCrest(t.content)) crests_[std::size_t(t.content - 22)] = t.content;
    else bag_.push_back(t.content);
    return;
  }
  const int a = s.asks, b = s.gives;
  if (isGold(a)) {
    bag_.push_back(b);
    travelRule(b);
  } else if (isGold(b)) {
    removeLast(bag_, a);
  } else {
    // The gift takes the slot of the last copy of the item given. The iterator is valid because
    // tradeCandidate found the item in the bag.
    auto it = std::find(bag_.rbegin(), bag_.rend(), a);
    *it = b;
    travelRule(b);
    // A crest got by a swap moves on to its slot, so the trade ends with one item fewer in the
    // bag.
    if (isCrest(b)) {
      crests_[std::size_t(b - 22)] = b;
      removeLast(bag_, b);
    }
  }
}

// Why an item was never had: each chest and person that gives it, and what keeps each away.
std::string Planner::whyNot(int item) const {
  std::vector<std::string> why;
  // The level held when the plan ended, as this is called after the planning loop.
  const int bestKey = chestKeyLevel();
  for (const PlacedChest& c : w_.placedChests) {
    if (c.number < 1 || c.number > int(w_.chests.size())) continue;
    const TemplateChest& t = w_.chests[std::size_t(c.number - 1)];
    if (t.kind != 2 || t.content != item) continue;
    std::string s = "chest " + std::to_string(c.number) + " (" + c.file + ", line " + std::to_string(c.line) + ") on " +
                    placeName(c.at);
    // The first reason that fits is given. A source that fits none of the tests is still listed,
    // by its name alone.
    if (!reached_.count(c.at)) s += " is never reached";
    else if (t.state > bestKey) s += " is locked at level " + std::to_string(t.state) + ", but the best key to be had is level " +
                                     std::to_string(bestKey);
    else if (t.state < 0) s += " is opened already in the template book";
    why.push_back(s);
  }
  for (const Exchange& x : w_.exchanges) {
    if (x.gives != item) continue;
    std::string s = "event " + std::to_string(x.event) + " (" + x.file + ", line " + std::to_string(x.line) + ") on " +
                    placeName(x.figure);
    if (!figureReached(x.figure)) s += " is never reached";
    else if (isCrest(item) && isGold(x.asks)) s += " sells it for gold, and a crest bought stays in the bag as an item";
    else if (!isGold(x.asks)) s += " asks for " + w_.itemName(x.asks) + ", which is never had";
    why.push_back(s);
  }
  if (why.empty()) return "no chest or exchange gives it";
  std::string out;
  for (const std::string& s : why) out += (out.empty() ? "" : "; ") + s;
  return out;
}

Proof Planner::run() {
  Proof proof;
  // Without a starting map there is nothing to search, so this one fault stands for all the rest.
  if (!w_.map(at_.map)) {
    proof.faults.push_back({"DATA2/SAVE0.DAT", 2, "the template book starts on map " + std::to_string(at_.map) + ", which does not exist"});
    return proof;
  }
  for (std::size_t k = 0; k < w_.chests.size(); ++k)
    if (w_.chests[k].state < 0) opened_.insert(int(k + 1));
  // Chests are marked as opened but trades are not marked as done, so this limit ends a plan whose
  // trades would go on repeating.
  constexpr std::size_t kMaxSteps = 2000;
  while (proof.plan.size() < kMaxSteps) {
    // The search is done anew each round, since the last step moved the hero and may have given
    // him a key, a crest or a travel level.
    const PathFinder::Reach r = paths_.reach(at_, abilities(), blocked_);
    note(r);
    // The land in the order of its areas (fields and towns, then forest and caves, then the
    // castle), and within an area the nearest thing first, as a pupil would go.
    auto rank = [](const Candidate& c) { return std::pair{c.step.at.map > 300 ? 2 : c.step.at.map > 200 ? 1 : 0, c.dist}; };
    std::optional<Candidate> best;
    auto consider = [&](std::optional<Candidate> c) {
      // Pairs compare area first: a chest 90 steps off on map 250 beats one 2 steps off on map
      // 310. On a tie the earlier one stays, and chests are offered before trades.
      if (c && (!best || rank(*c) < rank(*best))) best = c;
    };
    for (const PlacedChest& c : w_.placedChests) consider(chestCandidate(r, c));
    for (const Exchange& x : w_.exchanges) consider(tradeCandidate(r, x));
    if (!best) break;
    apply(best->step);
    proof.plan.push_back(best->step);
  }
  for (const Place& p : reached_) proof.reachedMaps.insert(p.map);

  // The crests.
  for (int c = kFirstCrest; c <= kLastCrest; ++c)
    if (crests_[std::size_t(c - 22)] != c)
      proof.faults.push_back({"DATA2/TAKARA0.DAT", 0, "crest " + w_.itemName(c) + " can never be won: " + whyNot(c)});

  // The gate.
  bool gate = false, gatePassed = false;
  // One gate cell reached on any map is enough; the others may stay shut.
  for (const auto& [n, m] : w_.maps)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kCols; ++x)
        if (isDoor(nomorika::CellValueOf(m.cell[x][y])) && nomorika::CellDigitOf(m.cell[x][y]) == kGate) {
          gate = true;
          gatePassed = gatePassed || reached_.count({n, x, y});
        }
  if (!gate) proof.faults.push_back({"MAP2", 0, "no map holds the crest gate (tile 35)"});
  else if (!gatePassed) proof.faults.push_back({"MAP2", 0, "the crest gate (tile 35) is never passed"});

  // The master.
  const PathFinder::Reach last = paths_.reach(at_, abilities(), blocked_);
  bool master = false;
  for (const auto& [n, m] : w_.maps)
    for (const auto& e : m.events) {
      if (kindOf(e) != kMasterKind) continue;
      master = true;
      const Place figure{n, e.path[1].x, e.path[1].y};
      if (auto a = approach(last, figure)) {
        PlanStep s;
        s.kind = PlanStep::MeetMaster;
        s.at = a->at;
        s.towards = a->towards;
        s.event = e.number;
        s.what = "meet the master, event " + std::to_string(e.number) + " of " + placeName(figure);
        proof.plan.push_back(s);
        // The first master that can be met ends both loops. One found before him that could not be
        // reached has already left its fault.
        goto masterDone;
      }
      proof.faults.push_back({m.name, e.line, "the master (event " + std::to_string(e.number) + ", kind 8) on " +
                                                  placeName(figure) + " can never be reached"});
    }
masterDone:
  if (!master) proof.faults.push_back({"MAP2", 0, "no map holds the master (an event of kind 8)"});

  // The maps.
  for (const auto& [n, m] : w_.maps) {
    if (proof.reachedMaps.count(n)) continue;
    // Gathers each way that should lead to this map, so that the fault tells where to look. Links
    // of the map to itself are no way in and are skipped.
    std::string ways;
    for (const auto& [k, from] : w_.maps) {
      if (k == n) continue;
      for (int i = 1; i <= nomorika::kMapEntries; ++i)
        if (from.entries[i].map == n && from.entries[i].x != 0)
          ways += std::string(ways.empty() ? "" : "; ") + "the entry on " + placeName({k, from.entries[i].x, from.entries[i].y}) +
                  " (" + from.name + ", line " + std::to_string(from.entries[i].line) + ")" +
                  (proof.reachedMaps.count(k) ? " is never stepped on" : " lies on a map never reached");
      // The first pair fixes the element type; the bare braces after it are read as the same type.
      for (const auto& [edge, to] : {std::pair{"east", from.eastMap}, {"west", from.westMap}, {"north", from.northMap},
                                     {"south", from.southMap}})
        if (to == n)
          ways += std::string(ways.empty() ? "" : "; ") + "the " + edge + " edge of map " + std::to_string(k) +
                  (proof.reachedMaps.count(k) ? " is never walked off" : ", a map never reached");
    }
    proof.faults.push_back({m.name, 0, "map " + std::to_string(n) + " can never be reached: " +
                                           (ways.empty() ? std::string("no edge or entry of another map leads there") : ways)});
  }
  checkDoorsAndGround(proof);
  checkBag(proof);
  return proof;
}

// Doors and special ground that the hero meets but can never pass, although the world means
// them to be passed: a door of a key level 1..3, ground whose travel item some exchange gives.
void Planner::checkDoorsAndGround(Proof& proof) const {
  // The abilities at the end of the plan, to be compared with what each obstacle asks for.
  const Abilities a = abilities();
  std::set<std::string> told;
  for (const auto& [n, m] : w_.maps)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kCols; ++x) {
        const Place p{n, x, y};
        if (reached_.count(p)) continue;
        bool met = false;
        // Only obstacles beside a reached cell count. What lies behind them is a result of the
        // same obstacle.
        for (int d = 1; d <= 4; ++d) met = met || reached_.count(neighbour(p, d));
        if (!met) continue;
        const double c = nomorika::CellValueOf(m.cell[x][y]);
        const int lock = nomorika::CellDigitOf(m.cell[x][y]);
        std::string what;
        // The crest gate has lock 5 and is judged in run, so it is left out here.
        if (isDoor(c) && lock >= 1 && lock <= 3 && lock > a.keyLevel) {
          what = "the door of key level " + std::to_string(lock) + " on " + placeName(p) + " is never opened: " +
                 w_.itemName(lock) + ": " + whyNot(lock);
        } else if (isSpecialGround(c)) {
          const int need = nomorika::isSea(c) ? 3 : c == 75 ? 2 : 1;
          if (need <= a.travel) continue;
          bool given = false;
          // A higher travel item also serves: ground 75 needs level 2, so item 28 or 29 will do.
          // If no exchange gives one, the ground is taken as a border of the world and is no
          // fault.
          for (const Exchange& e : w_.exchanges) given = given || (e.gives >= 26 + need && e.gives <= 29);
          if (!given) continue;
          what = "the ground " + std::to_string(int(c)) + " on " + placeName(p) + " is never crossed: " +
                 w_.itemName(26 + need) + ": " + whyNot(26 + need);
        }
        // The text before " on " is the kind of obstacle, such as "the door of key level 2". Each
        // kind is reported once, at the first cell found.
        if (!what.empty() && told.insert(what.substr(0, what.find(" on "))).second)
          proof.faults.push_back({m.name, m.rowLine[y], what});
      }
}

// The bag can be stuck: eight items in it, none of which the bag window lets go (items above 9,
// the chest key 4, the best door key of 1..3) and none of which any person will still take
// (for gold, or for a crest not yet won). Then no item can ever be picked up again. Whether a
// pupil can get there is searched over every order of pickups: each chest and each exchange
// of a place ever reached is taken as open at any time (locks and the way there are ignored, so
// the search finds more orders than play allows, never fewer). The search state is what the bag
// holds that stays (lesser keys and items 5..9 can always be thrown away, so they are left
// out), the crests won and the chests opened.
void Planner::checkBag(Proof& proof) const {
  // One of the two pointers is set, never both. The position in sources serves as the chest's bit
  // in State::opened and as the label of a move, so the list must not change once the search
  // starts.
  struct Source {
    const PlacedChest* chest = nullptr;
    const Exchange* trade = nullptr;
  };
  std::vector<Source> sources;
  for (const PlacedChest& c : w_.placedChests) {
    if (c.number < 1 || c.number > int(w_.chests.size()) || !reached_.count(c.at)) continue;
    const TemplateChest& t = w_.chests[std::size_t(c.number - 1)];
    // Chests with items 5 to 9 are left out, since such items can be thrown away and cannot clog
    // the bag.
    if (t.kind == 2 && t.state >= 0 && (t.content <= kChestKey || t.content > kLastThrowable)) sources.push_back({&c, nullptr});
  }
  for (const Exchange& x : w_.exchanges)
    if (figureReached(x.figure)) sources.push_back({nullptr, &x});

  // Packed so that the search is cheap: the items that stay, sorted with the empty slots last
  // (at most nine: one more needs room), the crests won as bits, the chest sources opened as bits.
  struct State {
    std::array<std::uint8_t, 12> items{};
    int crests = 0;  // bit c - 23
    std::uint64_t opened = 0;
    // The order lets a State be a key in sets and maps. Two equal bags compare equal only because
    // their items are kept sorted.
    auto operator<=>(const State&) const = default;
  };
  // opened has 64 bits, one for each source, so a longer list cannot be represented.
  if (sources.size() > 64) {
    proof.faults.push_back({"DATA2/TAKARA0.DAT", 0, "more than 64 chests and exchanges of lasting items: the bag is not searched"});
    return;
  }
  auto stays = [](int n) { return n <= kChestKey || n > kLastThrowable; };
  // 0 marks an empty slot, so the first 0 is the number of items held.
  auto count = [](const State& s) { return int(std::find(s.items.begin(), s.items.end(), 0) - s.items.begin()); };
  // Counts the slots that can never be freed by throwing away. Door keys count once together, as
  // only the best must stay: items 2, 4 and 10 give 3.
  auto stuckCount = [&](const State& s) {
    int n = 0;
    bool key = false;
    for (int i = 0; i < count(s); ++i) {
      if (s.items[std::size_t(i)] < kChestKey) key = true;
      else ++n;
    }
    return n + (key ? 1 : 0);
  };
  auto sortItems = [&](State& s) { std::sort(s.items.begin(), s.items.begin() + count(s)); };
  auto has = [&](const State& s, int n) { return std::find(s.items.begin(), s.items.begin() + count(s), n) != s.items.begin() + count(s); };
  // Closes the gap by moving the rest down, which keeps the order. The item must be present, so
  // callers ask has first.
  auto take = [&](State& s, int n) {
    auto end = s.items.begin() + count(s);
    auto it = std::find(s.items.begin(), end, n);
    std::move(it + 1, end, it);
    *(end - 1) = 0;
  };
  auto put = [&](State& s, int n) {
    if (!stays(n)) return;
    if (n < kChestKey) {  // only the best door key stays; a lesser one can be thrown away
      for (int k = 1; k < kChestKey; ++k) {
        if (!has(s, k)) continue;
        // With key 2 held, key 1 or another 2 changes nothing, while key 3 takes the place of key
        // 2.
        if (n <= k) return;
        take(s, k);
      }
    }
    const int c = count(s);
    if (c >= int(s.items.size())) return;
    s.items[std::size_t(c)] = std::uint8_t(n);
    sortItems(s);
  };
  auto crestWon = [](const State& s, int n) { return isCrest(n) && (s.crests >> (n - kFirstCrest)) & 1; };

  State first;
  // The starting bag goes through put as well, so its lesser keys and items 5 to 9 drop out of the
  // state.
  for (int n : w_.startBag) put(first, n);
  for (int c = kFirstCrest; c <= kLastCrest; ++c)
    if (w_.startCrests[std::size_t(c - 22)] == c) first.crests |= 1 << (c - kFirstCrest);

  // What can happen from s: each result with the source that did it.
  auto next = [&](const State& s, std::vector<std::pair<State, std::size_t>>& out) {
    out.clear();
    // Fewer than eight lasting items means that a slot is free or can be freed, as anything else
    // in the bag may be thrown away.
    const bool room = stuckCount(s) < kBagSlots;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      State t = s;
      if (const PlacedChest* c = sources[i].chest) {
        if ((s.opened >> i) & 1) continue;
        const int n = w_.chests[std::size_t(c->number - 1)].content;
        // A crest from a chest goes to its slot, so it can be won even with a full bag. This must
        // be tested before room is.
        if (isCrest(n)) t.crests |= 1 << (n - kFirstCrest);
        else if (!room) continue;
        else put(t, n);
        t.opened |= std::uint64_t(1) << i;
      } else {
        const Exchange& x = *sources[i].trade;
        const int a = x.asks, b = x.gives;
        if (!isGold(b) && (has(s, b) || crestWon(s, b))) continue;
        if (isGold(a)) {
          if (!room) continue;
          // A crest bought for gold is put into the bag like any item, the same rule as in apply.
          put(t, b);
        } else {
          // Items 5 to 9 are not part of the state, so an exchange that asks for one is taken as
          // possible at any time.
          if (stays(a) && !has(s, a)) continue;
          if (stays(a)) take(t, a);
          // The item given is gone and the crest takes no slot, so this swap can free a full bag.
          if (isCrest(b)) t.crests |= 1 << (b - kFirstCrest);
          else if (!isGold(b)) put(t, b);
        }
      }
      // A move that changes nothing, such as selling an untracked item for gold, would only lead
      // back to the same state.
      if (t != s) out.push_back({std::move(t), i});
    }
  };
  // A full bag is stuck when nothing reachable from it without room has room again.
  auto stuck = [&](const State& full) {
    std::set<State> seen{full};
    std::deque<State> queue{full};
    std::vector<std::pair<State, std::size_t>> out;
    while (!queue.empty()) {
      State s = queue.front();
      queue.pop_front();
      // One state with room is enough to clear the bag. As long as there is no room, next offers
      // only swaps, sales and crest chests.
      if (stuckCount(s) < kBagSlots) return false;
      next(s, out);
      for (auto& [t, i] : out)
        if (seen.insert(t).second) queue.push_back(t);
    }
    return true;
  };

  // Bounds time and memory. Reaching it leaves states in the queue, which is reported below as a
  // search not finished.
  constexpr std::size_t kMaxStates = 200000;
  std::map<State, std::pair<State, std::size_t>> cameFrom;
  std::deque<State> queue{first};
  // The starting state carries sources.size(), which is no valid index, as the mark that ends the
  // walk back.
  cameFrom.emplace(first, std::pair{first, sources.size()});
  std::vector<std::pair<State, std::size_t>> out;
  while (!queue.empty() && cameFrom.size() < kMaxStates) {
    State s = queue.front();
    queue.pop_front();
    if (stuckCount(s) >= kBagSlots && stuck(s)) {
      std::vector<std::string> steps;
      // Walks from the stuck bag back to the start, noting the source of each move, so the list
      // comes out last pickup first.
      for (State p = s; cameFrom.at(p).second < sources.size(); p = cameFrom.at(p).first) {
        const Source& src = sources[cameFrom.at(p).second];
        steps.push_back(src.chest ? "chest " + std::to_string(src.chest->number) + " (" + src.chest->file + ")"
                                  : "event " + std::to_string(src.trade->event) + " (" + src.trade->file + ")");
      }
      std::reverse(steps.begin(), steps.end());
      std::string held, order;
      for (int i = 0; i < count(s); ++i) held += (held.empty() ? "" : ", ") + w_.itemName(s.items[std::size_t(i)]);
      for (const std::string& t : steps) order += (order.empty() ? "" : ", ") + t;
      proof.faults.push_back({"DATA2/TAKARA0.DAT", 0, "the bag can be filled with eight items that can never leave it (" +
                                                          held + "), after " + order});
      // One example is enough, and as the search goes by breadth it is among those with the fewest
      // pickups.
      return;
    }
    next(s, out);
    // emplace refuses a state already known, so cameFrom is also the visited set and keeps the
    // first, shortest way to each state.
    for (auto& [t, i] : out)
      if (cameFrom.emplace(t, std::pair{s, i}).second) queue.push_back(t);
  }
  if (!queue.empty())
    proof.faults.push_back({"DATA2/TAKARA0.DAT", 0, "the bag's pickups have too many orders to search them all"});
}

}  // namespace

// A planner is used up by its run, so each proof gets a fresh one.
Proof prove(const World& w) { return Planner(w).run(); }

// The caller gets a Proof even when the files cannot be parsed: a DataError becomes its single
// fault, with an empty plan.
Proof proveGameDir(const std::string& gameDir) {
  try {
    return prove(readWorld(gameDir));
  } catch (const DataError& e) {
    Proof p;
    // Map faults already carry their MAP2/ folder; a bare name is taken to be a file of DATA2.
    const std::string file = e.file.find('/') != std::string::npos ? e.file : "DATA2/" + e.file;
    p.faults.push_back({file, e.line, e.expected});
    return p;
  }
}

}  // namespace datacheck
