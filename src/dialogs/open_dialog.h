#pragma once
// Opening a dialog: every window but the main window is loaded afresh from its design, placed,
// wired and shown modally by this one call.
#include <functional>
#include <string>

namespace nomorika {

struct Game;
struct Form;

// Loads dialog `name` from the window registry, centres it over the main window (where the
// main window is now) moved by (`shiftLeft`, `shiftTop`) twips, gives it the common closing
// rule and the data-error report, lets `wire` set its handlers, focus and contents (and change
// its place), and shows it modally. Returns when it has closed; the main window's keys are then
// armed again, since the release of a key that opened the dialog went to the dialog.
void OpenDialog(Game& g, const std::string& name, const std::function<void(Form&)>& wire, int shiftLeft = 0,
                int shiftTop = 0);

}  // namespace nomorika
