#pragma once
// A pupil walking the regions in order, to see that the numbers make a fair game: the level on
// arrival in each region, the defeats, and the food the gold must buy.
#include <string>
#include <vector>

#include "curriculum.h"

namespace mongen {

struct Level {
  int maxHp = 0;
  long long exp = 0;  // experience needed to reach this level
};

// The region a pupil walks through, the monsters met there, and how many battles it takes
// (an assumption about the world: about three hours of play at the middle frequency).
struct Region {
  std::string name;
  int firstMonster = 0, lastMonster = 0, battles = 0;
};
const std::vector<Region>& Regions();

struct Arrival {
  std::string region;
  int level = 0, maxHp = 0, fleeable = 0, monsters = 0;  // monsters weaker than the level: fleeable
  long long exp = 0;
  int defeats = 0;       // defeats on the way to here
  long long meals = 0;   // HP bought with food on the way to here
  long long goldLeft = 0;
};

// rightShare: the chance that an answer is right (1.0 or 0.8); the wrong ones are half
// anticipated slips, half unforeseen. The master's arrival is the last entry.
std::vector<Arrival> Simulate(const Curriculum& c, const std::vector<Level>& levels, double rightShare);

// Reads LEVEL.DAT's source (content/DATA2/LEVEL.DAT): "maxHp,exp" a line, level 1 first.
std::vector<Level> ReadLevels(const std::string& path);

std::string ArrivalTable(const std::vector<Arrival>& arrivals, double rightShare);

}  // namespace mongen
