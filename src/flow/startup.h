#pragma once
// Start-up of the program and the setup screen of the main window.
#include <string>

namespace nomorika {

struct Game;
struct DataError;

// Runs start-up in its order and shows the setup screen. `programDir` is the folder of the
// program file. Ends the program (through the host) for a second copy or bad data.
void StartUp(Game& g, const std::string& programDir);

// Tells the player which file and line are wrong, writes the same on standard error, and ends
// the program with a non-zero status.
[[noreturn]] void ReportDataError(Game& g, const DataError& e);

// Setup-screen handlers.
void SetupListClick(Game& g);
// Enter in the name box (fromButton false) or a click on `ok` (true).
void SetupConfirmName(Game& g, bool fromButton);
void SetupOptionClick(Game& g, const std::string& option);
// Keeps the name box storable: no double quote, nothing the books' code page cannot hold,
// at most eight characters. Returns true when something was refused.
bool SanitizeHeroName(std::string& name);

// The confirmation dialog.
void ShowOkw(Game& g);
void OkwCancel(Game& g);
// The player confirmed: starts the adventure.
void OkwOk(Game& g);

// The main window was minimised or restored.
void RpgwResize(Game& g);
// The main window is being closed from outside (0 close box, 3 task list).
void RpgwQueryUnload(Game& g, int mode);

}  // namespace nomorika
