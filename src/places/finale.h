#pragma once
// The master's final sequence.

namespace nomorika {

struct Game;

// The master speaks and poses his problems; sets g.map.finaleDone to 1 when the adventure is won.
void ScriptedMessage(Game& g);

}  // namespace nomorika
