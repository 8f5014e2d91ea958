#pragma once

namespace nomorika {

// Builds the real platform (Qt windows, SDL2_mixer sound, system clock and random), runs
// start-up from the program's folder and the event loop. With `quitAfterFirstPaint` the
// program ends once the setup screen has been painted (for measuring start-up).
int RunGame(int argc, char** argv, bool quitAfterFirstPaint);

}  // namespace nomorika
