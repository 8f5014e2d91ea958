#include "app/run.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "sound/sdl/sdl_sound.h"
#include "state/game.h"

namespace nomorika {

int RunGame(int argc, char** argv) {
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
  QtHost host(sound, clock, random);
  Game game(host);
  StartUp(game, QCoreApplication::applicationDirPath().toStdString());
  int status = app.exec();
  sound.close();
  return status;
}

}  // namespace nomorika
