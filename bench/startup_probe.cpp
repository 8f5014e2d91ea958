// The real start-up (tables, the eight book names, the sound layer, the main window built and
// painted) of the game directory of this build, ending after the first paint.
#include "app/run.h"

int main(int argc, char** argv) { return nomorika::RunGame(argc, argv, true, NOMORIKA_GAME_DIR); }
