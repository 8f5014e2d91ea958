// mathcheck: proves the problems of the monster files, so that no pupil is told a right answer
// is wrong or a wrong one right.
//
//   mathcheck <gameDir>     every MON*.DAT of MON21, MON22 and MON23 under gameDir
//   mathcheck --file F      one monster file
//
// One line per failure, then a summary. Exit status 0 with no failures, 1 with any, 2 on bad usage.
#include <filesystem>
#include <iostream>

#include "run.h"

namespace {

using namespace mathcheck;

int usage() {
  std::cerr << "usage: mathcheck <gameDir> | mathcheck --file <MON.DAT>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<FileReport> reports;
  if (argc == 3 && std::string(argv[1]) == "--file") {
    fs::path p(argv[2]);
    if (!fs::is_regular_file(p)) return usage();
    std::string dir = p.parent_path().empty() ? "./" : p.parent_path().string() + "/";
    std::string shown = p.parent_path().filename().string();
    shown = (shown.empty() ? "" : shown + "/") + p.filename().string();
    reports.push_back(checkFile(dir, p.filename().string(), shown));
  } else if (argc == 2 && argv[1][0] != '-') {
    std::string game = argv[1];
    if (!fs::is_directory(game)) return usage();
    if (game.back() != '/') game += '/';
    for (const char* level : kLevelFolders) {
      std::string folder = nomorika::folderNoCase(game, level);
      std::vector<std::string> names = monsterFiles(folder);
      if (names.empty()) {
        FileReport r;
        r.name = level;
        r.failures.push_back({0, 0, 0, "no monster files in this folder"});
        reports.push_back(r);
      }
      for (const std::string& name : names) reports.push_back(checkFile(folder, name, std::string(level) + "/" + name));
    }
  } else {
    return usage();
  }

  int files = 0, problems = 0, proved = 0, failures = 0;
  for (const FileReport& r : reports) {
    files += r.name.size() > 4 && r.name.find('/') != std::string::npos ? 1 : 0;  // a file, not an empty folder
    problems += r.problems;
    proved += r.proved;
    for (const Failure& f : r.failures) {
      std::cout << describe(r.name, f) << "\n";
      ++failures;
    }
  }
  std::cout << "mathcheck: " << files << " files, " << problems << " problems, " << proved << " answers proved, "
            << failures << " failures\n";
  return failures == 0 ? 0 : 1;
}
