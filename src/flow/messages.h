#pragma once
// The message window and the OK window: everything the world says goes through here.
#include <string>

namespace nomorika {

struct Game;

// Shows msgLines 1..n one after another; returns when the window has closed.
void ShowMessage(Game& g, int n);
// Asks msgLines(1); the reply is msgLines(9) after "はい", msgLines(10) after "いいえ".
void AskYesNo(Game& g, int n);

}  // namespace nomorika
