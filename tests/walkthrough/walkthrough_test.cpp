// The whole adventure of the built game directory, played by a scripted pupil from the template
// book to the ending at each level of problems, once answering every problem right and once
// getting every fifth problem wrong at first. It prints what a pupil would meet on the way.
//
// The estimated playing time is at a pupil's pace: 45 s per battle (reading the problem, working
// it out on paper, typing the answer and reading the monster's remark) and 0.6 s per step of
// walking, messages and menus included. The route is the shortest one; a pupil finding the way
// alone walks more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "base/text.h"
#include "fixture_world.h"
#include "flow/startup.h"
#include "pupil.h"
#include "state/books.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;
using test::Pupil;
using test::PupilHost;
using test::PupilLog;

constexpr double kSecondsPerBattle = 45, kSecondsPerStep = 0.6;

// A game directory to play in: the DATA2 of the given one copied, with book 1 emptied to the
// template, and every other folder and file of it linked, so that the player's books of the
// build stay untouched.
class PlayDir {
 public:
  explicit PlayDir(const std::string& source) {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() / ("nomorika_walk_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const auto& e : fs::directory_iterator(source)) {
      const std::string name = e.path().filename().string();
      if (e.is_directory() && (name == "DATA2" || name == "data2" || name == "Data2")) {
        fs::copy(e.path(), root_ / name, fs::copy_options::recursive);
        data_ = root_ / name;
      } else if (e.is_directory()) {
        fs::create_directory_symlink(e.path(), root_ / name);
      } else {
        fs::create_symlink(e.path(), root_ / name);
      }
    }
    if (!data_.empty()) {
      fs::copy_file(data_ / "SAVE0.DAT", data_ / "SAVE1.DAT", fs::copy_options::overwrite_existing);
      fs::copy_file(data_ / "TAKARA0.DAT", data_ / "TAKARA1.DAT", fs::copy_options::overwrite_existing);
    }
  }
  ~PlayDir() {
    std::error_code ec;
    fs::remove_all(root_, ec);  // links are removed, not followed
  }
  std::string dir() const { return root_.string() + "/"; }

 private:
  fs::path root_, data_;
};

struct Playthrough {
  const char* option;  // the level on the setup screen
  const char* folder;
  int wrongEvery;
  unsigned seed;
};

void Print(const Playthrough& r, const PupilLog& log, bool withPlan) {
  std::printf("\n== %s, %s ==\n", r.folder, r.wrongEvery ? "every fifth problem wrong at first" : "every answer right");
  if (withPlan)
    for (const std::string& l : log.lines) std::printf("  %s\n", l.c_str());
  std::printf("steps %d, battles %d (wrong answers %d, defeats %d), chests %d, trades %d\n", log.steps, log.battles,
              log.wrongAnswers, log.defeats, log.chests, log.trades);
  std::printf("nights at inns %d, meals %d, foods bought %d, books recorded %d\n", log.nights, log.meals, log.foodsBought,
              log.recordings);
  std::printf("level on arrival:");
  for (const auto& [area, level] : log.arrivals) std::printf(" %s %d;", area.c_str(), level);
  std::printf(" at the master %d\n", log.levelAtMaster);
  const double seconds = log.battles * kSecondsPerBattle + log.steps * kSecondsPerStep;
  std::printf("estimated playing time %.0f min (%.1f s per battle, %.1f s per step)\n", seconds / 60, kSecondsPerBattle,
              kSecondsPerStep);
  std::fflush(stdout);
}

// Plays one run to the ending, records the book and reads it back; returns what the pupil did.
PupilLog Play(const std::string& source, const Playthrough& r, bool printPlan) {
  PlayDir dir(source);
  const datacheck::World world = datacheck::readWorld(dir.dir());
  const datacheck::Proof proof = datacheck::prove(world);
  for (const datacheck::Fault& f : proof.faults) ADD_FAILURE() << f.file << ", line " << f.line << ": " << f.what;
  if (!proof.faults.empty()) return {};

  PupilHost host(r.seed);
  Game g{host};
  Pupil pupil(g, host, world, r.wrongEvery);
  StartUp(g, dir.dir());
  Form& w = g.win.Rpgw;
  clickListLine(w, rpgw::List1, 0);
  w[rpgw::Text1].text = "ユウキ";
  clickControl(w, r.option);
  w[rpgw::HScroll1].value = 5;  // the middle frequency
  clickControl(w, rpgw::ok);
  EXPECT_EQ(g.pacing.encounterSteps, 15);
  EXPECT_EQ(g.dirs.monDir, dir.dir() + r.folder + "/");

  try {
    pupil.follow(proof.plan);
  } catch (const std::exception& e) {
    Print(r, pupil.log(), true);
    ADD_FAILURE() << e.what();
    return pupil.log();
  }
  Print(r, pupil.log(), printPlan);

  // The ending: in the first town, the crests won, the bag the master leaves.
  EXPECT_EQ(g.flags.endingMode, 1);
  EXPECT_EQ(g.pos.mapName, "101");
  EXPECT_EQ(g.pos.heroX, 19);
  EXPECT_EQ(g.pos.heroY, 6);
  EXPECT_EQ(g.bag.crests, (std::array<int, 5>{0, 23, 24, 25, 26}));
  EXPECT_EQ(g.bag.itemBag, (std::array<int, 9>{g.bag.itemBag[0], 3, 27, 28, 30, 0, 0, 0, 0}));

  // Recorded and read back as it stands.
  EXPECT_TRUE(SaveBook(g, "1"));
  test::ScriptedHost otherHost;
  Game back{otherHost};
  back.dirs = g.dirs;
  EXPECT_EQ(ReadBook(back, "1"), g.hero.heroName);
  EXPECT_EQ(back.hero.heroLevel, g.hero.heroLevel);
  EXPECT_EQ(back.hero.heroExp, g.hero.heroExp);
  EXPECT_EQ(back.hero.heroGold, g.hero.heroGold);
  EXPECT_EQ(back.hero.travelAbility, g.hero.travelAbility);
  EXPECT_EQ(back.pos.mapName, "101");
  EXPECT_EQ(back.bag.itemBag, (std::array<int, 9>{back.bag.itemBag[0], 3, 27, 28, 30, 0, 0, 0, 0}));
  EXPECT_EQ(back.bag.crests, g.bag.crests);
  EXPECT_EQ(back.chests.chestCount, g.chests.chestCount);
  EXPECT_EQ(back.chests.chestState, g.chests.chestState);
  return pupil.log();
}

// The pupil on a small world of the tests: a key before its door, gold earned for boots, a star
// traded for a crest, the gate and the master.
TEST(Walkthrough, APupilPlaysASmallWorldToItsEnding) {
  test::GameDirFixture source;
  test::FixtureWorld{}.write(source);
  for (const Playthrough& r : {Playthrough{rpgw::Option3, "MON21", 0, 1}, Playthrough{rpgw::Option3, "MON21", 5, 2}}) {
    SCOPED_TRACE(r.wrongEvery);
    const PupilLog log = Play(source.dir(), r, r.wrongEvery == 0);
    EXPECT_EQ(log.chests, 5);
    EXPECT_EQ(log.trades, 2);
    EXPECT_GE(log.battles, 5);  // the master's five at least
    EXPECT_EQ(log.wrongAnswers > 0, r.wrongEvery > 0);
  }
}

TEST(Walkthrough, EveryLevelReachesTheEndingWithEveryAnswerRight) {
  const Playthrough runs[] = {{rpgw::Option3, "MON21", 0, 21}, {rpgw::Option2, "MON22", 0, 22}, {rpgw::Option1, "MON23", 0, 23}};
  bool first = true;
  for (const Playthrough& r : runs) {
    SCOPED_TRACE(r.folder);
    const PupilLog log = Play(NOMORIKA_GAME_DIR, r, first);
    first = false;
    EXPECT_EQ(log.wrongAnswers, 0);
    EXPECT_EQ(log.defeats, 0);  // right answers cost no HP
    // The numbers of the monsters and the level table are balanced for this: a pupil who knows
    // the level's mathematics meets the master at level 20 to 25.
    EXPECT_GE(log.levelAtMaster, 20);
    EXPECT_LE(log.levelAtMaster, 25);
  }
}

TEST(Walkthrough, APupilWhoGetsEveryFifthProblemWrongStillFinishes) {
  const Playthrough r{rpgw::Option2, "MON22", 5, 5};
  const PupilLog log = Play(NOMORIKA_GAME_DIR, r, false);
  EXPECT_GT(log.wrongAnswers, 0);
  EXPECT_GE(log.battles, 5 * log.wrongAnswers);
  EXPECT_GT(log.levelAtMaster, 1);
}

}  // namespace
}  // namespace nomorika
