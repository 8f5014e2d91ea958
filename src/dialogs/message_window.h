#pragma once
// The message window: everything the world says goes through here.
#include <string>

namespace nomorika {

struct Game;

inline const char* const kMessageCaption = "メッセージ";

// Shows msgLines 1..n one after another, one more on each "PUSH"; returns when the window has
// closed, after the map has been redrawn. `caption` is the window's title for this message
// only (talk passes "会話"); the next message is titled "メッセージ" again unless its caller
// passes another.
void ShowMessage(Game& g, int n, const std::string& caption = kMessageCaption);
// Asks msgLines(1) with "はい" and "いいえ"; the reply is msgLines(9) after "はい", msgLines(10)
// after "いいえ", then lines 2..n follow on "PUSH". Returns when the window has closed, with
// the answer in yesNoAnswer (1 yes, 0 no). The map is not redrawn.
void AskYesNo(Game& g, int n, const std::string& caption = kMessageCaption);
// The quit question of a completed adventure, asked as AskYesNo asks. It is the one question
// that ends the game: in the ending mode, the "PUSH" after its "はい" ends the program.
void AskToEndGame(Game& g, int n);
// Prints one line of a message into the open message window in rows of at most 14
// characters, under the rows already printed. Nine rows are visible; further rows are kept
// but lie below the visible area.
void PrintWrapped(Game& g, const std::string& text);

}  // namespace nomorika
