#pragma once
// The master's final sequence.

namespace nomorika {

struct Game;

// Reads and checks the master's words (lastmesg.txt) and the people's lines of the ending
// (MESSAGE.DAT) into g.places, so that a fault in them stops the start of an adventure and
// never the end of one. Throws DataError naming the file and line.
void ReadFinaleTexts(Game& g);

// The master speaks and poses his problems; sets g.map.finaleDone to 1 when the adventure is won.
void ScriptedMessage(Game& g);

}  // namespace nomorika
