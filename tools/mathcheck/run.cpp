// Monster files on disk.
#include "run.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace mathcheck {

const char* const kLevelFolders[3] = {"MON21", "MON22", "MON23"};

namespace {

// The n of MON<n>.DAT in any case; -1 for any other name.
long monsterNumber(const std::string& name) {
  std::string up;
  for (char c : name) up += char(std::toupper(static_cast<unsigned char>(c)));
  // Eight characters is the shortest match: MON, one digit and .DAT.
  if (up.size() < 8 || up.rfind("MON", 0) != 0 || up.substr(up.size() - 4) != ".DAT") return -1;
  // Seven characters are fixed, so MON12.DAT, nine long, leaves the two digits 12.
  std::string digits = up.substr(3, up.size() - 7);
  // Six digits at most keep std::stol within the range of a long.
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
  return std::stol(digits);
}

}  // namespace

std::vector<std::string> monsterFiles(const std::string& dir) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (long n = monsterNumber(name); n >= 0 && e.is_regular_file()) found.emplace_back(n, name);
  }
  // Directory order is unspecified. Sorting by number first puts MON2.DAT before MON10.DAT, which
  // sorting by name would reverse.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found) names.push_back(name);
  return names;
}

FileReport checkFile(const std::string& dir, const std::string& name, const std::string& shownName) {
  try {
    nomorika::TextFile text = nomorika::readTextFile(dir, name);
    text.name = shownName;
    FileReport r = checkMonsterFile(nomorika::ParseMonsterFile(text));
    r.name = shownName;
    return r;
  } catch (const nomorika::DataError& e) {
    // Problem 0 makes describe() name the file alone, with the reader's line if that is above 0.
    FileReport r;
    r.name = shownName;
    r.failures.push_back({0, 0, e.line, std::string("the game cannot read it: ") + e.what()});
    return r;
  }
}

}  // namespace mathcheck
