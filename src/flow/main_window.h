#pragma once
// The main window's wiring: every button, key and event of Rpgw is handed to the game here.

namespace nomorika {

struct Game;

// Builds the main window from its design, takes in the window registry and wires every
// handler of the main window.
void InstallMainWindow(Game& g);
// Gives the direction buttons their pictures from the buttons strip (after it has been read).
void ShowDirectionPictures(Game& g);

// A key pressed while the main window is active (it sees every key before its controls).
// A held key acts once: the next action needs a release first. True when the key was used.
bool MapKeyDown(Game& g, int code);
// The main window was minimised or restored.
void RpgwResize(Game& g);
// The main window is being closed from outside (0 close box, 3 task list).
void RpgwQueryUnload(Game& g, int mode);

}  // namespace nomorika
