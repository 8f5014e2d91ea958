// Opening 学習の記録 on a book whose record holds 10,000 judgements (a third of them mistakes, on
// the shipped 中級 problems, spread over sixty days): the book's rows read, the units of their
// level read, the summary, the unit and mistake lists, the chart, and the newest mistake typeset
// with the right answer read from its monster file — through the scripted host (the rules alone)
// and through the offscreen Qt binding (the window's widgets built, shown and painted once). What
// it leaves out: the X server's side of showing a window, and the record's first opening at the
// start of a run (record_bench measures that).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>

#include "battle/monster_slots.h"
#include "battle/practice.h"
#include "flow/record_window.h"
#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "recording_sound.h"
#include "scripted_host.h"
#include "state/game.h"

namespace {

using namespace nomorika;
namespace fs = std::filesystem;

constexpr std::int64_t kNow = 1'797'000'000;

// A copy of the game directory whose record holds 10,000 judgements of book 1.
struct World {
  fs::path dir;
  World() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/record_window_bench.XXXXXX";
    dir = mkdtemp(pattern.data());
    fs::copy(NOMORIKA_GAME_DIR, dir / "game", fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(dir / "game/DATA2"))
      if (e.path().filename().string().rfind("RECORD.DB", 0) == 0) fs::remove(e.path());
    LearningRecord r;
    r.open((dir / "game/DATA2" / kRecordFileName).string(), kNow);
    r.startAdventure({1, "ハルカ ", 2, true, kNow - 60 * 86400});
    std::vector<MonsterFile> monsters;
    for (int m = 1; m <= 34; ++m) monsters.push_back(ReadPlayableMonster((dir / "game/MON22/").string(), std::to_string(m)));
    for (int k = 0; k < 10'000; ++k) {
      const int m = k % 34, p = (k / 34) % 10;
      const SlotProblem q = SlotProblemOf(monsters[std::size_t(m)].problems[std::size_t(p)]);
      JudgementEntry j;
      j.at = kNow - 60 * 86400 + std::int64_t(k) * 518;
      j.levelFolder = "MON22";
      j.monster = std::to_string(m + 1);
      j.problem = p + 1;
      j.part1Codes = q.part1Codes;
      j.part1Text = q.part1Text;
      j.part2Codes = q.part2Codes;
      j.part2Text = q.part2Text;
      const bool miss = k % 3 == 0;
      j.typed = miss ? "x=k2k5k\r" : FirstRightAnswer(q);
      j.verdict = miss ? RecordVerdict::Unforeseen : RecordVerdict::Right;
      j.remark = miss ? "残念だがまちがってるぞ！！" : "せいかい！";
      j.seconds = 10 + k % 50;
      r.write(j);
    }
  }
  ~World() { fs::remove_all(dir); }
};

World& TheWorld() {
  static World w;
  return w;
}

void BM_OpenRecordWindowRules(benchmark::State& state) {
  test::ScriptedHost host;
  host.clockImpl.wall = kNow;
  Game g(host);
  StartUp(g, (TheWorld().dir / "game").string());
  for (auto _ : state) {
    host.then("kirokuw", [&host](Form& w) {
      if (w["mistakes"].items.size() != 3334 || !w["right"].visible) host.messages.push_back("not shown whole");
      host.close(w);
    });
    OpenRecordWindow(g, 1, "ハルカ ");
  }
  if (!host.messages.empty()) state.SkipWithError(host.messages.front().c_str());
}
BENCHMARK(BM_OpenRecordWindowRules)->Unit(benchmark::kMillisecond);

// A clock at the benchmark's day, so the chart holds the last thirty of the sixty days.
struct BenchClock : SystemClock {
  std::int64_t wallSeconds() override { return kNow; }
};

void BM_OpenRecordWindowQt(benchmark::State& state) {
  test::RecordingSound sound;
  BenchClock clock;
  SystemRandom random;
  QtHost host(sound, clock, random);
  Game g(host);
  StartUp(g, (TheWorld().dir / "game").string());
  bool whole = true;
  for (auto _ : state) {
    // Once the window is up: painted, then closed.
    QTimer::singleShot(0, [&] {
      Form* w = g.win.loaded("kirokuw");
      if (auto* view = dynamic_cast<QWidget*>(QApplication::activeModalWidget())) view->repaint();
      whole = whole && w && (*w)["mistakes"].items.size() == 3334;
      if (w) host.close(*w);
    });
    OpenRecordWindow(g, 1, "ハルカ ");
  }
  if (!whole) state.SkipWithError("the window was not shown whole");
}
BENCHMARK(BM_OpenRecordWindowQt)->Unit(benchmark::kMillisecond);

}  // namespace

// main() is the Qt benchmarks' own (qt_bench_main.cpp).
