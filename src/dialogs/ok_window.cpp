/*
 * Opens the "clickw" dialog through OpenDialog and moves it from the centre towards the lower
 * right of the given window.
 */
#include "dialogs/ok_window.h"

#include "dialogs/clickw_design.h"
#include "dialogs/open_dialog.h"
#include "state/game.h"

namespace nomorika {

void ShowOkWindow(Game& g, const Form& beside) {
  OpenDialog(g, "clickw", [&g, &beside](Form& c) {
    // OpenDialog has centred the window before this runs, so these assignments override that
    // place.
    c.place.left = beside.place.left + beside.place.width - 1000 - c.place.width;
    c.place.top = beside.place.top + beside.place.height - 1000 - c.place.height;
    c[clickw::Command1].onClick = [&g, &c] { g.host.close(c); };
    c.setFocus(clickw::Command1);
  });
}

}  // namespace nomorika
