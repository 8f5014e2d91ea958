// Memory over many battles: a hero walks to and fro on the first field of the shipped world
// (a copy of this build's game directory) and answers every monster right, with the real
// rules, the real SDL2_mixer sound (dummy driver) and either the offscreen Qt binding
// (--host qt, the windows the pupil sees) or the scripted host (--host scripted, the rules
// alone). After a few battles to warm up, it plays N more and reports how much the resident
// memory and the heap in use grew.
//   battle_soak [--host qt|scripted] [--battles N] [--warmup N]
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "battle/battle.h"
#include "battle/pracw_design.h"
#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "scripted_host.h"
#include "sound/sdl/sdl_sound.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace {

using namespace nomorika;
namespace fs = std::filesystem;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

long HeapInUseKb() {
  const struct mallinfo2 m = mallinfo2();
  return long((m.uordblks + m.hblkhd) / 1024);
}

// A copy of the game directory whose book 1 holds a level-1 hero on the first field.
fs::path PrepareGameDir() {
  fs::path dir = fs::temp_directory_path() / ("battle_soak_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(NOMORIKA_GAME_DIR, dir, fs::copy_options::recursive);
  std::ofstream book(dir / "DATA2" / "SAVE1.DAT", std::ios::binary | std::ios::trunc);
  book << "\"soak\",1,30,0,50,0,1\r\n\"1\",6,4,\"101\"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n";
  std::ofstream(dir / "DATA2" / "TAKARA1.DAT", std::ios::binary | std::ios::trunc);
  return dir;
}

// The pupil: plays whatever modal window is in front, and walks on the map between them.
struct Player {
  Game& g;
  std::function<void()> afterEvent;  // the binding's step after every event it forwards
  int battles = 0;  // battles that came
  int won = 0;      // of those, won at the first answer (all, unless an answer cannot be typed)
  int fights = 0;   // "fight" commands given
  int steps = 0;
  int stepsAtBattle = 0;
  bool started = false;

  // One action on the modal form `f` in front.
  void act(Form& f) {
    if (f.name == "pracw") {
      Form& w = f;
      if (w[pracw::enter].enabled) {
        // The right answer of the problem, typed, then Enter.
        const SlotProblem& p = CurrentProblem(g);
        std::string right;
        for (int i = 1; i <= p.answerCount; ++i)
          if (p.answerDamage[i] == -1) right = p.answerCodes[i];
        for (char c : right) typeChar(w, char32_t(static_cast<unsigned char>(c)));
        clickControl(w, pracw::enter);
      } else {
        ++fights;
        clickControl(w, pracw::Command1);
      }
    } else if (!pressKey(f, key::Enter)) {
      // Nothing took Enter: the first button that can be clicked.
      for (Control& c : f.controls)
        if (c.kind == ControlKind::Button && c.visible && c.enabled) {
          clickControl(f, c.name);
          break;
        }
    }
    afterEvent();
  }

  // One step left or right on the map.
  void step() {
    const int before = fights;
    clickControl(g.win.Rpgw, ++steps % 2 ? rpgw::button2 : rpgw::button1);
    afterEvent();
    if (fights == before) return;
    ++battles;
    stepsAtBattle = steps;
    if (fights == before + 1 && g.battle.endResult == 99) ++won;
  }

  // The setup screen: book 1 and ＯＫ (the confirmation is a modal window the player answers).
  void startAdventure() {
    started = true;
    clickListLine(g.win.Rpgw, rpgw::List1, 0);
    afterEvent();
    clickControl(g.win.Rpgw, rpgw::ok);
    afterEvent();
  }
};

// The scripted host with a player in place of a script, real pictures and real sound.
class PlayedHost : public test::ScriptedHost {
 public:
  PlayedHost(SoundBackend& s) : sound_(s) {}
  Player* player = nullptr;
  void showModal(Form& f) override {
    f.shown = true;
    f.modal = true;
    for (int acts = 0; f.shown; ++acts) {
      if (acts > 1000) throw std::runtime_error("the player cannot get out of " + f.name);
      player->act(f);
    }
  }
  bool loadImage(const std::string& path, Surface& out) override {
    QImage img;
    if (!img.load(QString::fromStdString(path))) return false;
    img = img.convertToFormat(QImage::Format_RGB32);
    out = Surface(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) out.pixels[std::size_t(y) * out.width + x] = img.pixel(x, y) | 0xFF000000u;
    return true;
  }
  SoundBackend& sound() override { return sound_; }
  Random& random() override { return random_; }  // monsters come as in the game

 private:
  SoundBackend& sound_;
  SystemRandom random_;
};

struct Figures {
  long rss0 = 0, heap0 = 0, rss1 = 0, heap1 = 0;
  int steps0 = 0, steps1 = 0, won0 = 0;
};

void Report(const char* host, int warmup, int battles, const Figures& f, int won) {
  std::printf("host %s: %d battles (%d won at the first answer) after %d to warm up, %d steps: resident %.1f -> "
              "%.1f MB, growth %.2f MB (%.1f KB a battle); heap in use growth %.2f MB\n",
              host, battles, won, warmup, f.steps1 - f.steps0, f.rss0 / 1024.0, f.rss1 / 1024.0,
              (f.rss1 - f.rss0) / 1024.0, double(f.rss1 - f.rss0) / battles, (f.heap1 - f.heap0) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string hostName = "qt";
  int battles = 100, warmup = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--host") hostName = argv[i + 1];
    else if (a == "--battles") battles = std::atoi(argv[i + 1]);
    else if (a == "--warmup") warmup = std::atoi(argv[i + 1]);
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = PrepareGameDir();
  // A runtime folder of its own, so the one-copy lock never meets a game someone is playing.
  const fs::path runtime = dir.string() + "_run";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  QApplication app(argc, argv);
  SdlSound sound;
  SystemClock clock;
  SystemRandom random;
  Figures fig;
  bool ok = false;
  // Ends as the game does, leaving the windows and the game as they are (a heap profiler then
  // counts everything still held as held at the end).
  auto finish = [&](const Player& p) {
    if (ok) Report(hostName.c_str(), warmup, battles, fig, p.won - fig.won0);
    else std::fprintf(stderr, "battle_soak: no battle came in 5000 steps\n");
    fs::remove_all(dir);
    fs::remove_all(runtime);
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(ok ? 0 : 1);
  };

  // Between battles, on the map: takes the figures at the two marks; false when done.
  auto onMap = [&](Player& p) {
    if (p.battles >= warmup && fig.rss0 == 0)
      fig.rss0 = ResidentKb(), fig.heap0 = HeapInUseKb(), fig.steps0 = p.steps, fig.won0 = p.won;
    if (p.battles >= warmup + battles) {
      fig.rss1 = ResidentKb(), fig.heap1 = HeapInUseKb(), fig.steps1 = p.steps;
      ok = true;
      return false;
    }
    // A map where no battle comes would walk for ever.
    return p.steps - p.stepsAtBattle < 5000;
  };

  if (hostName == "scripted") {
    PlayedHost host(sound);
    Game game(host);
    Player player{game, [] {}};
    host.player = &player;
    StartUp(game, dir.string());
    player.startAdventure();
    while (onMap(player)) player.step();
    finish(player);
  } else {
    QtHost host(sound, clock, random);
    host.frameMillis = 0;  // the slides need not be watched
    Game game(host);
    Player player{game, [&host] { host.afterEvent(); }};
    StartUp(game, dir.string());
    // The player acts from the event loop, as the pupil's clicks come, so that every modal
    // window runs its own loop: each action first asks for the next one.
    std::function<void()> next = [&] {
      if (auto* view = dynamic_cast<FormView*>(QApplication::activeModalWidget())) {
        QTimer::singleShot(0, &app, next);
        if (view->form().shown) player.act(view->form());
        return;
      }
      if (!player.started) {
        QTimer::singleShot(0, &app, next);
        player.startAdventure();
        return;
      }
      if (!onMap(player)) {
        QCoreApplication::exit(0);  // not quit(): that would close the windows, and the main window asks first
        return;
      }
      QTimer::singleShot(0, &app, next);
      player.step();
    };
    QTimer::singleShot(0, &app, next);
    app.exec();
    finish(player);
  }
}
