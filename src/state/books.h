#pragma once
// Adventure books: SAVE<n>.DAT (hero, position, bag, crests) and TAKARA<n>.DAT (the chests).
// Book 0 is the template every new adventure starts from and is never written.
#include <string>

namespace nomorika {

struct Game;

// Records book n ("1".."8"). Both files are written beside the old ones and then put in
// their place, so a failure leaves the old book whole. Returns false (and tells the player
// that nothing was recorded) when the book could not be written.
bool SaveBook(Game& g, const std::string& n);
// Reads book n ("0".."8") into the game state and returns the stored hero name.
// Throws DataError when a file is missing or malformed.
std::string ReadBook(Game& g, const std::string& n);
// The stored hero name of book n (1..8). Throws DataError when the file is missing or empty.
std::string ReadBookName(Game& g, int n);

std::string saveFileName(const std::string& n);
std::string chestFileName(const std::string& n);

}  // namespace nomorika
