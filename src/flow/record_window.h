#pragma once
// 学習の記録: what a book's adventures practised, the mistakes with their right answers, and
// practice of those mistakes; opened from the setup screen and from the map.
#include <string>

namespace nomorika {

struct Game;

// Opens the learning record for the adventures of it, opening the record when this run has not
// yet; an unreadable record is set aside and the pupil told, once. False when it cannot be kept.
bool EnsureRecordOpen(Game& g);

// Shows the learning record of book `book` (1..8), whose hero is `heroName`; returns when the
// window has closed. A units file that cannot be read is reported, naming its file and line,
// and its problems go by their monster.
void OpenRecordWindow(Game& g, int book, const std::string& heroName);

}  // namespace nomorika
