#include "app/run.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "flow/startup.h"
#include "platform/qt/qt_host.h"
#include "sound/sdl/sdl_sound.h"
#include "state/game.h"

namespace nomorika {

int RunGame(int argc, char** argv, bool quitAfterFirstPaint, const char* gameDir) {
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
  StartUp(game, gameDir ? std::string(gameDir) : QCoreApplication::applicationDirPath().toStdString());
  host.helpFile = game.dirs.helpFile;
  if (quitAfterFirstPaint) {
    QTimer::singleShot(0, &app, [&] {
      if (FormView* v = host.viewOf(game.win.Rpgw)) v->repaint();
      // Start-up is what is measured: the process ends here, without the sound device's
      // tear-down (which waits for the mixer thread).
      std::fflush(stdout);
      ::_exit(0);
    });
  }
  int status = app.exec();
  sound.close();
  return status;
}

}  // namespace nomorika
