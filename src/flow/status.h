#pragma once
// The texts of the map screen: the status line under the map and the window's caption.

namespace nomorika {

struct Game;

void ShowStatus(Game& g);
void SetCaption(Game& g);

}  // namespace nomorika
