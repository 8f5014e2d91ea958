#pragma once
// Exchanges: people who trade gold, items and crests.

namespace nomorika {

struct Game;

// Event n offers its exchange.
void TradeEvent(Game& g, int n);

}  // namespace nomorika
