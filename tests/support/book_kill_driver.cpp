// Records and reads adventure book 3 in a data folder, for the kill tests: tests/book_kills.sh
// kills a recording (and the next start) at each of its calls, fuzz/book_kills.sh kills a
// recording loop at random moments.
//
//   book_kill_driver record <dataDir> <version> [kill-at <k>] [trace]
//       records version <version> of book 3; with kill-at, the process kills itself (SIGKILL)
//       at its k-th file-system call. Prints "recorded" or "not recorded", and "calls <n>".
//   book_kill_driver check <dataDir> [kill-at <k>] [trace]
//       what a start does: settles unfinished recordings, then reads book 3. Prints
//       "book <version>", or "torn <save version> <chest version>", then "leftover <name>" for
//       every file that is neither a table nor a book.
//   book_kill_driver loop <dataDir> <first version>
//       records versions <first>, <first>+1, ... until it is killed, printing "start <v>"
//       before and "done <v>" after each.
// "trace" prints each call as "call <k> <name>". Versions 1 to 30000; a version's state differs
// in both files, so that a book whose two files come from different versions is seen as torn.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "book_calls.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "base/text.h"
#include "state/books.h"
#include "state/game.h"

using namespace nomorika;

namespace {

void setVersion(Game& g, int v) {
  g.hero = {NumText(v), 1 + v % 30, v, v, v, v % 4, 1 + v % 4, 0};
  g.pos.mapName = "101";
  g.pos.heroX = 1 + v % 20;
  g.pos.heroY = 1 + v % 12;
  g.pos.townMap = "101";
  for (int i = 1; i <= 8; ++i) g.bag.foodBag[i] = g.bag.itemBag[i] = (v + i) % 32;
  g.chests = {};
  g.chests.chestCount = 1 + v % 7;
  // Chest 1 holds gold to the amount of the version, so the chest file tells its version; the
  // others go through every kind a book may hold, each with a content and state it allows.
  static const int kKinds[] = {1, 2, 3, 9};
  for (int k = 1; k <= g.chests.chestCount; ++k) {
    const int kind = kKinds[(k - 1) % 4];
    g.chests.chestKind[k] = kind;
    g.chests.chestContent[k] = kind == 2 || kind == 3 ? 1 + (v + k) % 31 : v;
    g.chests.chestState[k] = v % 3 - 1;
  }
}

// The version each file of the book holds; -1 when the file does not match any version whole.
std::pair<int, int> versionsRead(Game& g) {
  const std::string name = ReadBook(g, "3");
  const int saveV = g.hero.heroGold;
  Game expect{g.host};
  setVersion(expect, saveV);
  const bool saveWhole = name == expect.hero.heroName && g.hero.heroExp == saveV && g.pos.heroX == expect.pos.heroX &&
                         g.bag.itemBag == expect.bag.itemBag;
  const int chestV = g.chests.chestCount > 0 ? g.chests.chestContent[1] : -1;
  setVersion(expect, chestV);
  const bool chestsWhole = g.chests.chestCount == expect.chests.chestCount &&
                           g.chests.chestContent == expect.chests.chestContent &&
                           g.chests.chestState == expect.chests.chestState;
  return {saveWhole ? saveV : -1, chestsWhole ? chestV : -1};
}

class DriverCalls : public test::BookCalls {
 public:
  using BookCalls::BookCalls;
  bool trace = false;
  void report() const {
    if (trace)
      for (std::size_t i = 0; i < names.size(); ++i) std::printf("call %zu %s\n", i + 1, names[i].c_str());
  }
};

int usage() {
  std::fprintf(stderr, "usage: book_kill_driver record|check|loop <dataDir> ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  std::string dir = argv[2];
  if (dir.back() != '/') dir += '/';
  int version = 0, killAt = 0;
  bool trace = false;
  int at = 3;
  if (command != "check") {
    if (argc < 4) return usage();
    version = std::atoi(argv[3]);
    at = 4;
  }
  for (; at < argc; ++at) {
    if (std::strcmp(argv[at], "kill-at") == 0 && at + 1 < argc) killAt = std::atoi(argv[++at]);
    else if (std::strcmp(argv[at], "trace") == 0) trace = true;
    else return usage();
  }
  setvbuf(stdout, nullptr, _IONBF, 0);  // lines printed before a kill are not lost

  test::ScriptedHost host;
  Game g{host};
  g.dirs.dataDir = dir;
  DriverCalls calls(killAt ? test::BookCalls::Mode::Kill : test::BookCalls::Mode::None, killAt);
  calls.trace = trace;

  if (command == "record") {
    setVersion(g, version);
    const bool ok = SaveBook(g, "3", calls);
    calls.report();
    std::printf("%s\ncalls %d\n", ok ? "recorded" : "not recorded", calls.count);
    return ok ? 0 : 1;
  }
  if (command == "loop") {
    for (int v = version;; ++v) {
      setVersion(g, v);
      std::printf("start %d\n", v);
      if (!SaveBook(g, "3")) return 1;
      std::printf("done %d\n", v);
    }
  }
  if (command == "check") {
    RecoverBooks(dir, calls);
    calls.report();
    int status = 0;
    try {
      auto [saveV, chestV] = versionsRead(g);
      if (saveV >= 0 && saveV == chestV) {
        std::printf("book %d\n", saveV);
      } else {
        std::printf("torn %d %d\n", saveV, chestV);
        status = 1;
      }
    } catch (const DataError& e) {
      std::printf("error %s\n", e.what());
      status = 1;
    }
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || (name.size() > 4 && name.substr(name.size() - 4) == ".DAT")) continue;
        std::printf("leftover %s\n", name.c_str());
        status = 1;
      }
      ::closedir(d);
    }
    return status;
  }
  return usage();
}
