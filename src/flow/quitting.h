#pragma once
// Ending the program.

namespace nomorika {

struct Game;

// Closes the help window and the sound and ends the program; nothing is recorded.
[[noreturn]] void ExitGame(Game& g);
// The common closing rule of every window: closed by the user (0) or the task list (3), the
// program ends without recording; any other reason lets the close go ahead.
void OnQueryUnload(Game& g, int mode);

}  // namespace nomorika
