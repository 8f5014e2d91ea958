// The real start-up (tables, the eight book names, the sound layer, the main window built and
// painted) of the game directory of this build, ending after the first paint. It builds the
// same platform as the program does and ends without the sound device's tear-down (which
// waits for the mixer thread), so the figure is start-up alone.
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/font_warm_up.h"
#include "platform/qt/qt_host.h"
#include "sound/sdl/sdl_sound.h"
#include "state/game.h"

int main(int argc, char** argv) {
  using namespace nomorika;
  StartFontWarmUp();  // as the program does: the fonts found on a second thread
  QApplication app(argc, argv);
  FontToolkitReady();
  SdlSound sound;
  SystemClock clock;
  SystemRandom random;
  QtHost host(sound, clock, random);
  Game game(host);
  StartUp(game, NOMORIKA_GAME_DIR);
  QTimer::singleShot(0, &app, [&] {
    if (FormView* v = host.viewOf(game.win.Rpgw)) v->repaint();
    std::fflush(stdout);
    AwaitFontWarmUp();
    ::_exit(0);
  });
  return app.exec();
}
