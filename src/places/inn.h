#pragma once
// The inn of a town: a night's rest for gold.

namespace nomorika {

struct Game;

// The inn of the current map asks whether the hero stays the night.
void InnVisit(Game& g);

}  // namespace nomorika
