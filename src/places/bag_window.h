#pragma once
// The bag window that the items and the food share: the player picks a row, then an action,
// and confirms with OK.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"

namespace nomorika {

struct Game;

// What the player chose in the bag window.
struct BagChoice {
  int bagSlot = 0;    // the slot picked, 1..8; 0 = none
  int bagAction = 0;  // 1 the first action, 2 the second; 0 = none
};

// The rows of the list: the names of slots 1..8, up to the first slot without a name.
std::vector<std::string> BagRows(const std::array<int, 9>& bag, const std::string* names, int nameCount);

// Shows the bag window modally with `rows` and the two action captions. Without
// `bottomRight` the window is centred over the main window; with it, the window's lower right
// corner goes to (bottomRight->left, bottomRight->top), in twips on the screen.
BagChoice RunBagWindow(Game& g, const char* firstAction, const char* secondAction,
                       const std::vector<std::string>& rows, std::optional<Twips> bottomRight = std::nullopt);

// Empties `slot` of a bag: every later slot moves up by one and slot 8 becomes empty.
void CloseUpBag(std::array<int, 9>& bag, int slot);

}  // namespace nomorika
