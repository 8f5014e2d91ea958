/*
 * Runs a dialog's life in one call: load, place, set the common handlers, let the caller wire it,
 * show it modally and arm the main window's keys.
 */
#include "dialogs/open_dialog.h"

#include "dialogs/window_closing.h"
#include "platform/data_error_report.h"
#include "state/game.h"

namespace nomorika {

void OpenDialog(Game& g, const std::string& name, const std::function<void(Form&)>& wire, int shiftLeft,
                int shiftTop) {
  std::unique_ptr<Form> previous;
  Form& d = g.win.load(name, previous);
  const Form& main = g.win.Rpgw;
  d.place.left = main.place.left + (main.place.width - d.place.width) / 2 + shiftLeft;
  d.place.top = main.place.top + (main.place.height - d.place.height) / 2 + shiftTop;
  d.onQueryUnload = [&g, &d](int mode) { DialogQueryUnload(g, d, mode); };
  d.onDataError = [&g](const DataError& e) { ReportDataError(g.host, e); };
  // Called after the defaults are set, so the caller can override them.
  wire(d);
  g.host.showModal(d);
  g.flags.keyArmed = kTrue;
}

}  // namespace nomorika
