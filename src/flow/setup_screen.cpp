#include "flow/setup_screen.h"

#include "base/text.h"
#include "dialogs/open_dialog.h"
#include "flow/adventure.h"
#include "flow/okw_design.h"
#include "state/books.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

void SetupListClick(Game& g) {
  Form& w = g.win.Rpgw;
  Control& list = w[rpgw::List1];
  if (list.listIndex < 0 || list.listIndex >= int(list.items.size())) return;
  g.books.slotIndex = list.listIndex + 1;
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
