#pragma once
// How the program ends: the game's own exit, and the common closing rule of every window.

namespace nomorika {

struct Game;
struct Form;

// Closes the help window and the sound and ends the program; nothing is recorded.
[[noreturn]] void ExitGame(Game& g);
// The common closing rule of every window: closed by the user (0) or the task list (3), all
// windows go and the program ends without recording; any other reason lets the close go ahead.
void OnQueryUnload(Game& g, int mode);
// The closing rule of a dialog: its close box does what its own way out does (its cancel
// button), or nothing where the window must be answered; only the task list ends the game.
void DialogQueryUnload(Game& g, Form& d, int mode);

}  // namespace nomorika
