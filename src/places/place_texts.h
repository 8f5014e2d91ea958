#pragma once
// Small text and bag rules the places share: names fitted to a field, the hero's name put in,
// lines split into two pages, and what the hero holds.
#include <array>
#include <string>
#include <utility>

namespace nomorika {

struct Game;

// The first "*" of `line` becomes the hero's name; any later "*" stays.
std::string WithHeroName(const Game& g, const std::string& line);
// The text before the first "+" and the text after it; without a "+", the whole text and "".
std::pair<std::string, std::string> SplitPages(const std::string& text);
// `text` left-aligned in exactly `width` characters: padded with blanks or cut.
std::string PadRight(const std::string& text, std::size_t width);
// `text` right-aligned in `width` characters: blanks in front, or only its last `width`.
std::string PadLeft(const std::string& text, std::size_t width);

// Item n's name, or "" for a number outside the item table.
std::string ItemNameOf(const Game& g, int n);
std::string FoodNameOf(const Game& g, int n);

// Slots in use, counted from slot 1 up to the first empty slot (8 when none is empty).
int BagCount(const std::array<int, 9>& bag);
// Whether item n lies in the bag (up to its first empty slot), or in its crest slot for 23..26.
bool HoldsInBag(const Game& g, int n);
bool HoldsItem(const Game& g, int n);
bool IsCrest(int n);
// The best door key carried (items 1..3), 0 for none; with `chestKey` item 4 counts as level 4.
int KeyLevel(const Game& g, bool chestKey);

// Sets msgLines 1..n from `pages` and shows them.
void ShowPages(Game& g, std::initializer_list<std::string> pages, const std::string& caption = "メッセージ");
// Asks `question` with the two replies; returns true for はい. The answer is not left behind
// in yesNoAnswer, so it can never be taken for the answer to another question later.
bool AskPlace(Game& g, const std::string& question, const std::string& yes, const std::string& no,
              const std::string& caption = "メッセージ");

}  // namespace nomorika
