#pragma once
// Walking: a direction button and the step it starts, with everything a cell can do to it.
// The step reaches up to the people, the places and the battle, so it lives above them.

namespace nomorika {

struct Game;

// Direction button `button` (1 west, 2 east, 3 north, 4 south) and the step it starts.
void DirectionButton(Game& g, int button);
void StepHero(Game& g);

}  // namespace nomorika
