#pragma once
// Quitting: the "終了" command with its quit dialog and recording into the chosen book.

namespace nomorika {

struct Game;

// The "終了" command of the map screen (also the quit key): the quit dialog during play; once
// the adventure is completed, only the question whether to end the game.
void QuitCommand(Game& g);

// The quit dialog's OK.
void EndwOk(Game& g);

// The main window's close box. Nothing is lost without a word: on the map it asks the quit
// question (the quit dialog with 記録して終了 chosen, or the farewell question once the adventure
// is completed); while a battle or another window is open, where nothing can be recorded, it
// asks whether to end without recording. On the setup screen there is nothing to record.
void CloseBoxQuit(Game& g);

}  // namespace nomorika
