#pragma once
// Start-up of the program: one copy at a time, the tables, the books, the setup screen.
#include <string>

namespace nomorika {

struct Game;

// Runs start-up in its order and shows the setup screen. `programDir` is the folder of the
// program file. Ends the program (through the host) for a second copy or bad data.
void StartUp(Game& g, const std::string& programDir);

}  // namespace nomorika
