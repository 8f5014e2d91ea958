#pragma once
// Food: eating restores HP, on the map and in a battle.
#include <optional>

#include "platform/form.h"

namespace nomorika {

struct Game;

// The food window: the player may eat or drink one thing, which restores HP up to the
// level's maximum. Returns the slot eaten from (1..8; the later foods move up, foodBag[0]
// holds what was eaten), or 0 when nothing was eaten. The status line is refreshed either way.
// The window is centred over the main window.
int FoodMenu(Game& g);

// The same with the window placed by the caller: its lower right corner goes to the point
// (bottomRight.left, bottomRight.top), in twips on the screen (width and height are not used).
// The battle puts it 20 twips inside its own lower right corner:
//   FoodMenu(g, Twips{b.left + b.width - 20, b.top + b.height - 20})   with b = pracw's place
int FoodMenu(Game& g, std::optional<Twips> bottomRight);

}  // namespace nomorika
