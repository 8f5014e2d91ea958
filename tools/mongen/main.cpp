// mongen: writes MON21, MON22 and MON23 (MON1.DAT .. MON34.DAT each, and UNITS.TXT) into a game directory from
// the curriculum in content/problems. The same sources always give the same bytes.
//   mongen <problemsDir> <gameDir>
//   mongen --simulate <problemsDir> <LEVEL.DAT source>   the level a pupil reaches in each region
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/codec.h"
#include "curriculum.h"
#include "simulate.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--simulate") {
    try {
      const mongen::Curriculum c = mongen::ReadCurriculum(argv[2]);
      const auto levels = mongen::ReadLevels(argv[3]);
      for (double share : {1.0, 0.8}) std::cout << mongen::ArrivalTable(mongen::Simulate(c, levels, share), share) << "\n";
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "mongen: " << e.what() << "\n";
      return 1;
    }
  }
  if (argc != 3) {
    std::cerr << "usage: mongen <problemsDir> <gameDir>\n       mongen --simulate <problemsDir> <LEVEL.DAT>\n";
    return 2;
  }
  try {
    const mongen::Curriculum c = mongen::ReadCurriculum(argv[1]);
    for (const auto& [level, rows] : c.levels) {
      const fs::path folder = fs::path(argv[2]) / ("MON" + std::to_string(level));
      fs::create_directories(folder);
      for (const auto& [monster, row] : rows) {
        std::string bytes;
        std::string line;
        for (char ch : mongen::MonsterFileText(c, level, monster)) {
          if (ch != '\n') { line += ch; continue; }
          bytes += nomorika::utf8ToCp932(line) + "\r\n";
          line.clear();
        }
        const fs::path file = folder / ("MON" + std::to_string(monster) + ".DAT");
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + file.string());
      }
      const fs::path units = folder / "UNITS.TXT";
      std::ofstream out(units, std::ios::binary);
      out << mongen::UnitsFileText(c, level);
      if (!out) throw std::runtime_error("cannot write " + units.string());
    }
  } catch (const std::exception& e) {
    std::cerr << "mongen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
