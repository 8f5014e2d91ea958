#pragma once
// The keys of the main window.

namespace nomorika {

struct Game;

// A key pressed while the main window is active (it sees every key before its controls).
// A held key acts once: the next action needs a release first. True when the key was used.
bool MapKeyDown(Game& g, int code);
// Puts the animation of the map figures back to its start.
void ResetMapFigures(Game& g);

}  // namespace nomorika
