#pragma once

namespace nomorika {

// Builds the real platform (Qt windows, SDL2_mixer sound, system clock and random), runs
// start-up from the program's folder and the event loop. With `quitAfterFirstPaint` the
// program ends once the setup screen has been painted (for measuring start-up).
// `gameDir` replaces the program's own folder (for the start-up probe, which lives elsewhere).
int RunGame(int argc, char** argv, bool quitAfterFirstPaint, const char* gameDir = nullptr);

}  // namespace nomorika
