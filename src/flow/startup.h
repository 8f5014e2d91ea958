#pragma once
// Start-up of the program: one copy at a time, the tables, the books, the setup screen.
#include <string>

namespace nomorika {

struct Game;
struct DataFolderRequest;

// Runs start-up in its order and shows the setup screen. `programDir` is the folder of the
// program file. Ends the program (through the host) for a second copy or bad data.
void StartUp(Game& g, const std::string& programDir);
// The same, with the game's files and the books where `where` finds them (state/data_folder.h);
// ends the program when the books' folder cannot be made.
void StartUp(Game& g, const DataFolderRequest& where);

}  // namespace nomorika
