#include "app/run.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/command_line.h"
#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/font_warm_up.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/running_copy.h"
#include "platform/single_instance.h"
#include "sound/sdl/sdl_sound.h"
#include "state/data_folder.h"
#include "state/game.h"
#include "state/learning_record.h"
#include "state/settings_state.h"

namespace nomorika {

namespace {

// The folder the program lies in, ending in '/'.
std::string ProgramFolder(const char* argv0) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path = n > 0 ? std::string(buf, std::size_t(n)) : std::string(argv0);
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Where the game's files and the books are, as the program's place and the environment say.
DataFolderRequest Where(const char* argv0, const std::string& chosenDir) {
  return DataFolderRequest{ProgramFolder(argv0), NOMORIKA_INSTALLED_DATA, chosenDir, Env("XDG_DATA_HOME"), Env("HOME")};
}

// nomorika --export-record FILE.csv: the learning record of the books' folder as CSV, with no window.
int ExportRecordCommand(const char* argv0, const CommandLine& c) {
  if (c.rest.size() > 2) {  // argv[0] and the closing null: anything more is a mistake
    std::fprintf(stderr, "nomorika: unexpected argument %s\n", c.rest[1]);
    return 2;
  }
  const std::string record = RecordPath(ChooseDataFolders(Where(argv0, c.dataDir)).dataDir);
  std::string why;
  if (!ExportRecord(record, c.exportRecord, why)) {
    std::fprintf(stderr, "nomorika: the learning record was not exported: %s\n", why.c_str());
    return 1;
  }
  return 0;
}

// The settings as kept, with the window size given at the start in place of the kept one.
class StartScale : public SettingsStore {
 public:
  StartScale(SettingsStore& kept, const char* scale) : kept_(kept), scale_(scale ? scale : "") {}
  std::optional<std::string> read(const std::string& key) override {
    if (key == settings_key::windowScale && !scale_.empty()) return scale_;
    return kept_.read(key);
  }
  void write(const std::string& key, const std::string& value) override {
    // What the pupil chooses counts from now on; the size given at the start is never kept.
    if (key == settings_key::windowScale) {
      if (value == scale_) return;
      scale_.clear();
    }
    kept_.write(key, value);
  }
  void flush() override { kept_.flush(); }

 private:
  SettingsStore& kept_;
  std::string scale_;
};

}  // namespace

int RunGame(int argc, char** argv) {
  CommandLine c = ParseCommandLine(argc, argv);
  if (!c.error.empty()) {
    std::fprintf(stderr, "nomorika: %s\nTry '%s --help' for more information.\n", c.error.c_str(), argv[0]);
    return 2;
  }
  if (c.help) {
    std::fputs(UsageText(argv[0]).c_str(), stdout);
    return 0;
  }
  if (c.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (c.exportAsked) return ExportRecordCommand(argv[0], c);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "nomorika: no display is available (DISPLAY is not set).\n"
                 "Start the game from a desktop session, or under a virtual display: xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  StartFontWarmUp();
  int qtArgc = int(c.rest.size()) - 1;
  QApplication app(qtArgc, c.rest.data());
  FontToolkitReady();
  // The second thread ends before the application object does, however this function returns.
  struct AwaitFonts {
    ~AwaitFonts() { AwaitFontWarmUp(); }
  } awaitFonts;
  app.setApplicationName("nomorika");
  app.setDesktopFileName("io.github.nomorika.Nomorika");
  if (app.arguments().size() > 1) {
    std::fprintf(stderr, "nomorika: unexpected argument %s\nTry '%s --help' for more information.\n",
                 app.arguments().at(1).toLocal8Bit().constData(), argv[0]);
    return 2;
  }
  SdlSound sound;
  SystemClock clock;
  SystemRandom random;
  QtSettingsStore kept;
  // NOMORIKA_SCALE=1|2|3|full starts with every window at that size, whatever the settings keep
  // (until the pupil chooses another size); the kept settings are not changed by it.
  StartScale settings(kept, std::getenv("NOMORIKA_SCALE"));
  QtHost host(sound, clock, random);
  host.keepSettingsIn(settings);
  // A second start brings the running copy to the front, and ends having shown nothing.
  const QString door = QString::fromStdString(SingleInstance::socketPathFor(SingleInstance::defaultLockPath()));
  if (host.anotherCopyRunning()) {
    RunningCopyDoor::knock(door);
    return 0;
  }
  RunningCopyDoor front(door, BringWindowsToFront);  // open before start-up's own message boxes
  Game game(host);
  StartUp(game, Where(argv[0], c.dataDir));
  // The installed hicolor icon, where there is one: looking it up in the icon theme takes longer
  // than the window takes to appear, and the window manager shows it as soon as it is set.
  host.afterFirstPaint([&app] { app.setWindowIcon(QIcon::fromTheme("nomorika")); });
  int status = app.exec();
  sound.close();
  return status;
}

}  // namespace nomorika
