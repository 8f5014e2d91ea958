#pragma once
// People and signs that speak when the hero steps towards them.

namespace nomorika {

struct Game;

// Event n of the map speaks.
void TalkEvent(Game& g, int n);
// Event n speaks its ending line once the adventure is won.
void EndingTalk(Game& g, int n);

}  // namespace nomorika
