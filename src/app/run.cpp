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
  QtSettingsStore settings;
  QtHost host(sound, clock, random);
  host.keepSettingsIn(settings);
  Game game(host);
  StartUp(game, QCoreApplication::applicationDirPath().toStdString());
  int status = app.exec();
  sound.close();
  return status;
}

}  // namespace nomorika
