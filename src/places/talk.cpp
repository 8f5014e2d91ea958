// Talk arrives with the places; until then people keep silent.
#include "places/talk.h"

namespace nomorika {

void TalkEvent(Game&, int) {}
void EndingTalk(Game&, int) {}

}  // namespace nomorika
