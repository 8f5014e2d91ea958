// mongen: writes MON21, MON22 and MON23 (MON1.DAT .. MON34.DAT each) into a game directory from
// the curriculum in content/problems. The same sources always give the same bytes.
//   mongen <problemsDir> <gameDir>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/codec.h"
#include "curriculum.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mongen <problemsDir> <gameDir>\n";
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
    }
  } catch (const std::exception& e) {
    std::cerr << "mongen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
