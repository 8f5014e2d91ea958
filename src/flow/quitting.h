#pragma once
// Quitting: the "終了" command with its quit dialog, recording into the chosen book, and the
// ways the program ends.
#include <string>

namespace nomorika {

struct Game;

// Closes the help window and the sound and ends the program; nothing is recorded.
[[noreturn]] void ExitGame(Game& g);
// The common closing rule of every window: closed by the user (0) or the task list (3), the
// program ends without recording; any other reason lets the close go ahead.
void OnQueryUnload(Game& g, int mode);

// The "終了" command of the map screen (also the quit key): the quit dialog during play; once
// the adventure is completed, only the question whether to end the game.
void QuitCommand(Game& g);

// The quit dialog's handlers.
void EndwOptionClick(Game& g, const std::string& option);
void EndwOk(Game& g);
void EndwCancel(Game& g);

}  // namespace nomorika
