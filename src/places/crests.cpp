// The crest window: one line per crest slot, so each crest keeps its own line.
#include "places/crests.h"

#include "dialogs/open_dialog.h"
#include "places/monw_design.h"
#include "places/place_texts.h"
#include "state/game.h"

namespace nomorika {

void CrestWindow(Game& g) {
  OpenDialog(g, "monw", [&g](Form& f) {
    Picture& mado = *f[monw::mado].picture;
    bool any = false;
    for (int i = 1; i <= 4; ++i) any = any || !ItemNameOf(g, g.bag.crests[i]).empty();
    if (any) {
      for (int i = 1; i <= 4; ++i) mado.print(ItemNameOf(g, g.bag.crests[i]));
    } else {
      // Four empty rows would look like a broken window; the narrow window takes the
      // sentence on three rows.
      for (const char* row : {"紋章は", "まだ", "ありません"}) mado.print(row);
    }
    f[monw::Command1].onClick = [&g, &f] { g.host.close(f); };
    f.setFocus(monw::Command1);
  });
}

}  // namespace nomorika
