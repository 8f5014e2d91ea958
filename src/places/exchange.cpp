// Exchanges arrive with the places; until then nobody trades.
#include "places/exchange.h"

namespace nomorika {

void TradeEvent(Game&, int) {}

}  // namespace nomorika
