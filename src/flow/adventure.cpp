#include "flow/startup.h"
#include "state/game.h"

namespace nomorika {

// Starting the adventure from the chosen book comes with the map world; until then the
// dialog only closes.
void OkwOk(Game& g) {
  Form& w = g.win.Rpgw;
  if (w["Text1"].text.empty() || w["Text1"].text == "未登録" || g.books.slotIndex == 0) return;
  g.host.close(*g.win.okw);
}

}  // namespace nomorika
