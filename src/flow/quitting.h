#pragma once
// Quitting: the "終了" command with its quit dialog and recording into the chosen book.

namespace nomorika {

struct Game;

// The "終了" command of the map screen (also the quit key): the quit dialog during play; once
// the adventure is completed, only the question whether to end the game.
void QuitCommand(Game& g);

// The quit dialog's OK.
void EndwOk(Game& g);

}  // namespace nomorika
