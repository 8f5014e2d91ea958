#pragma once
// Investigating: chests, hidden things and the chest key.

namespace nomorika {

struct Game;

// The investigate command; from the keyboard the chest key of level 4 does not count.
void Investigate(Game& g, bool byKey);

}  // namespace nomorika
