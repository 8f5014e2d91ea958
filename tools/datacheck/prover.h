#pragma once
// The completability prover: from the template book, over the maps' edges, entries, doors and
// special ground and the things that chests and exchanges give, it finds one way through the
// whole adventure (a plan a scripted pupil can follow) or names what can never be reached and
// why. It also proves that no order of pickups can fill the bag with items that can never be
// thrown away.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map_file.h"

namespace datacheck {

// A cell of a map.
struct Place {
  int map = 0, x = 0, y = 0;
  auto operator<=>(const Place&) const = default;
};
std::string placeName(const Place& p);  // "map 4 (5, 4)"

// The directions of the four direction buttons: 1 west, 2 east, 3 north, 4 south.
constexpr int kWest = 1, kEast = 2, kNorth = 3, kSouth = 4;

// What opens ground and doors for the hero at one moment.
struct Abilities {
  int keyLevel = 0;  // the best door key carried, of items 1..3
  int travel = 0;    // 0..3: shallows, hills, the sea
  bool allCrests = false;
  bool chestKey = false;  // item 4: locked chests of level 4 (the 調べる button)
};
// The abilities that a bag, crest slots and travel ability give.
Abilities abilitiesOf(const std::vector<int>& bag, const std::array<int, 5>& crests, int travel);

struct TemplateChest {
  int kind = 0, content = 0, state = 0, line = 0;
};

// A chest record of a map, with the chest it places.
struct PlacedChest {
  int number = 0;
  Place at;
  std::string file;
  int line = 0;
};

// A person of a map who trades (event kind above 10): asks A, gives B; a number above 30 is gold.
struct Exchange {
  int map = 0, event = 0;
  int asks = 0, gives = 0;
  Place figure;  // where the figure stands when the map is read (its first waypoint)
  std::string file;
  int line = 0;
};

// The world as the prover sees it: the maps, the template book and the item names.
struct World {
  std::map<int, MapFile> maps;
  std::vector<TemplateChest> chests;  // chest k is chests[k - 1]
  std::vector<std::string> itemNames;  // item n is itemNames[n], [0] empty
  Place start;
  int startGold = 0, startTravel = 0;
  std::vector<int> startBag;  // items, slots 1.. in order
  std::array<int, 5> startCrests{};
  std::vector<PlacedChest> placedChests;
  std::vector<Exchange> exchanges;

  const MapFile* map(int n) const {
    auto it = maps.find(n);
    return it == maps.end() ? nullptr : &it->second;
  }
  std::string itemName(int n) const;  // "item 2 (金の鍵)"
};

// Reads the maps of MAP2 and the template book and item names of DATA2 with the game's own
// readers. Throws nomorika::DataError at the first file that cannot be read.
World readWorld(const std::string& gameDir);

// Cells that a figure stands on and so cannot be walked onto; by default the first waypoints of
// the people of every map.
using Blocked = std::function<bool(const Place&)>;
Blocked figuresOf(const World& w);

// Walking over cells and maps as the step rules do: edges (with the arrival cell of the map left),
// entries, walls, special ground with the travel ability, doors with the key level and the gate
// with all four crests.
class PathFinder {
 public:
  explicit PathFinder(const World& w) : w_(w) {}
  // Where one step in direction d from p leads, or nothing when the hero stays where he is.
  std::optional<Place> step(const Place& p, int d, const Abilities& a, const Blocked& blocked) const;
  // Every place reachable from `from`, each with the place before it on a shortest way there,
  // the direction taken from that place, and the number of steps.
  struct Node {
    Place prev;
    int dir = 0, dist = 0;
  };
  struct Reach {
    std::map<Place, Node> nodes;
    bool has(const Place& p) const { return nodes.count(p) != 0; }
  };
  Reach reach(const Place& from, const Abilities& a, const Blocked& blocked) const;
  // The directions of a shortest way from `from` to `to`; nothing when there is none.
  std::optional<std::vector<int>> path(const Place& from, const Place& to, const Abilities& a,
                                       const Blocked& blocked) const;
  static std::vector<int> route(const Reach& r, const Place& from, const Place& to);

 private:
  const World& w_;
};

// One step of the plan.
struct PlanStep {
  enum Kind { OpenChest, Trade, MeetMaster } kind = OpenChest;
  Place at;            // where the hero stands to act: the chest's cell, or next to the figure
  int towards = 0;     // Trade and MeetMaster: the direction of the figure from `at`
  int chest = 0;       // OpenChest: the chest's number
  int event = 0;       // Trade and MeetMaster: the event's number on its map
  int asks = 0, gives = 0;  // Trade
  int throwAway = 0;   // an item to throw away first to make room (0: none needed)
  std::string what;    // a line for people: "open chest 4 on map 201 (3, 3): item 19 (星のかけら)"
};

struct Fault {
  std::string file;
  int line = 0;
  std::string what;
};

struct Proof {
  std::vector<Fault> faults;
  std::vector<PlanStep> plan;
  std::set<int> reachedMaps;
};

Proof prove(const World& w);
// Reads the game directory and proves it; a file that cannot be read is one fault.
Proof proveGameDir(const std::string& gameDir);

}  // namespace datacheck
