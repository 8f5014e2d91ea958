#include "app/run.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "base/datafile.h"

#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_settings.h"
#include "sound/sdl/sdl_sound.h"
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

// nomorika --export-record FILE.csv: the learning record as CSV, with no window.
int ExportRecordCommand(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s --export-record FILE.csv\n", argv[0]);
    return 2;
  }
  const std::string record = RecordPath(folderNoCase(ProgramFolder(argv[0]), "DATA2"));
  std::string why;
  if (!ExportRecord(record, argv[2], why)) {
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
  if (argc >= 2 && std::string(argv[1]) == "--export-record") return ExportRecordCommand(argc, argv);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "nomorika: no display is available (DISPLAY is not set).\n"
                 "Start the game from a desktop session, or under a virtual display: xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  app.setApplicationName("nomorika");
  SdlSound sound;
  SystemClock clock;
  SystemRandom random;
  QtSettingsStore kept;
  // NOMORIKA_SCALE=1|2|3|full starts with every window at that size, whatever the settings keep
  // (until the pupil chooses another size); the kept settings are not changed by it.
  StartScale settings(kept, std::getenv("NOMORIKA_SCALE"));
  QtHost host(sound, clock, random);
  host.keepSettingsIn(settings);
  Game game(host);
  StartUp(game, QCoreApplication::applicationDirPath().toStdString());
  int status = app.exec();
  sound.close();
  return status;
}

}  // namespace nomorika
