#pragma once
// The texts of the map screen: the status line under the map and the window's caption.
#include <string>

namespace nomorika {

struct Game;

// Rewrites the three status labels from the hero's name, level, HP, gold and experience.
void ShowStatus(Game& g);
// Rewrites the main window's caption from the current map's title and the hero's name.
void SetCaption(Game& g);

// The caption for a map title: "ノモリカ２" alone for an empty title; otherwise the first "*"
// of the title stands for the hero's name.
std::string CaptionText(const std::string& mapTitle, const std::string& heroName);

}  // namespace nomorika
