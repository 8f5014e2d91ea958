#pragma once

namespace nomorika {

// Builds the real platform (Qt windows, SDL2_mixer sound, system clock and random), runs
// start-up from the program's folder and the event loop.
int RunGame(int argc, char** argv);

}  // namespace nomorika
