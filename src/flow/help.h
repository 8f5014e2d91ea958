#pragma once
// The "Help" button of the main window.

namespace nomorika {

struct Game;

// Opens the help contents beside the game; the focus goes to the map's first direction button
// while an adventure runs.
void HelpButton(Game& g);

}  // namespace nomorika
