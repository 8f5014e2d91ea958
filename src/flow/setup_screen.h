#pragma once
// The setup screen of the main window: the book list, the name box, the level and the
// confirmation dialog.
#include <string>

#include "platform/form.h"

namespace nomorika {

struct Game;

// A book chosen in the list; the level and frequency it was last recorded with come back.
void SetupListClick(Game& g);
// The level the options show: 3 上級, 2 中級, 1 初級 (1 when none is chosen).
int ChosenLevel(const Form& w);
// Enter in the name box (fromButton false) or a click on `ok` (true).
void SetupConfirmName(Game& g, bool fromButton);
// Keeps the name box storable: nothing a book cannot hold and read back unchanged (a double
// quote, 〜 or ¥, which the code page changes), at most eight characters. Returns true when something was refused.
bool SanitizeHeroName(std::string& name);
// Whether the name box and the chosen book let an adventure start: a name that is not empty
// and not the empty book's word, and a book chosen.
bool NameCanStart(Game& g);

// "学習の記録": the learning record of the chosen book (a beep while none is chosen).
void SetupRecordButton(Game& g);

// The confirmation dialog.
void ShowOkw(Game& g);
void OkwCancel(Game& g);

}  // namespace nomorika
