#include "flow/setup_screen.h"

#include "base/text.h"
#include "dialogs/open_dialog.h"
#include "flow/adventure.h"
#include "flow/okw_design.h"
#include "flow/record_window.h"
#include "state/books.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

int ChosenLevel(const Form& w) {
  const int chosen = chosenOption(w, rpgw::kLevelOptions);
  return chosen < 0 ? 1 : 3 - chosen;
}

namespace {

void ShowLevel(Form& w, int level) {
  if (level >= 1 && level <= 3) chooseOption(w, rpgw::kLevelOptions, rpgw::kLevelOptions[3 - level]);
}

// The level and frequency the chosen book was last recorded with. What the previous book's
// settings put on the screen goes first where the pupil has not changed it since, so a book
// without settings finds the screen as the pupil left it.
void RestoreBookSettings(Game& g, int slot) {
  Form& w = g.win.Rpgw;
  Control& scroll = w[rpgw::HScroll1];
  BookChoice& b = g.books;
  if (b.restored.level != 0 && ChosenLevel(w) == b.restored.level) ShowLevel(w, b.beforeRestore.level);
  if (b.restored.frequency != 0 && scroll.value == b.restored.frequency) scroll.value = b.beforeRestore.frequency;
  b.restored = {};
  if (b.slotNames[slot] == kUnregistered) return;  // an empty book was never played
  const BookSettings s = ReadBookSettings(g.dirs.dataDir, slot);
  if (s.level != 0) {
    b.beforeRestore.level = ChosenLevel(w);
    ShowLevel(w, s.level);
    b.restored.level = s.level;
  }
  if (s.frequency >= scroll.minimum && s.frequency <= scroll.maximum && s.frequency != 0) {
    b.beforeRestore.frequency = scroll.value;
    scroll.value = s.frequency;
    b.restored.frequency = s.frequency;
  }
}

}  // namespace

void SetupListClick(Game& g) {
  Form& w = g.win.Rpgw;
  Control& list = w[rpgw::List1];
  if (list.listIndex < 0 || list.listIndex >= int(list.items.size())) return;
  g.books.slotIndex = list.listIndex + 1;
  RestoreBookSettings(g, g.books.slotIndex);
  Control& box = w[rpgw::Text1];
  box.text = list.items[list.listIndex];
  box.textSelected = true;  // typing replaces the name the list put there
  w[rpgw::ok].visible = true;
  w.setFocus(rpgw::Text1);
}

bool NameCanStart(Game& g) {
  const std::string& name = g.win.Rpgw[rpgw::Text1].text;
  return !name.empty() && name != kUnregistered && g.books.slotIndex != 0;
}

void SetupConfirmName(Game& g, bool fromButton) {
  Form& w = g.win.Rpgw;
  Control& box = w[rpgw::Text1];
  if (!NameCanStart(g)) {
    g.host.beep();
    if (fromButton) w.setFocus(rpgw::Text1);
    return;
  }
  std::string s = box.text;
  if (charCount(s) % 2 == 1) box.text = s + " ";
  w[rpgw::List1].items[g.books.slotIndex - 1] = s;
  ShowOkw(g);
}

bool SanitizeHeroName(std::string& name) {
  std::u32string kept;
  bool refused = false;
  for (char32_t c : toU32(name)) {
    const bool storable = c >= 32 && storableText(toUtf8(std::u32string(1, c)));
    if (storable && kept.size() < 8) kept.push_back(c);
    else refused = true;
  }
  if (refused) name = toUtf8(kept);
  return refused;
}

void SetupRecordButton(Game& g) {
  const int book = g.books.slotIndex;
  if (book < 1 || book > 8) {
    // Which book's record: the pupil chooses one in the list first.
    g.host.beep();
    g.win.Rpgw.setFocus(rpgw::List1);
    return;
  }
  OpenRecordWindow(g, book, g.books.slotNames[book]);
}

void ShowOkw(Game& g) {
  // Beside the centre of the main window: 1100 twips to the right and 550 up.
  OpenDialog(
      g, "okw",
      [&g](Form& d) {
        d[okw::Command1].onClick = [&g] { OkwOk(g); };
        d[okw::Command2].onClick = [&g] { OkwCancel(g); };
        d.setFocus(okw::Command1);
      },
      1100, -550);
}

void OkwCancel(Game& g) {
  Form& w = g.win.Rpgw;
  int i = g.books.slotIndex;
  if (i >= 1 && i <= 8) w[rpgw::List1].items[i - 1] = g.books.slotNames[i];
  w[rpgw::Text1].text.clear();
  w[rpgw::ok].visible = false;
  g.host.close(*g.win.loaded("okw"));
  w.setFocus(rpgw::List1);
}

}  // namespace nomorika
