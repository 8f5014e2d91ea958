#pragma once
// The OK window of the battle.

namespace nomorika {

struct Game;
struct Form;

// Shows the OK window modally with its bottom right corner 1000 twips up and left of the
// bottom right corner of `beside` (the battle window); returns when "OK" has closed it.
void ShowOkWindow(Game& g, const Form& beside);

}  // namespace nomorika
