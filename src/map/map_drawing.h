#pragma once
// Drawing the map and animating its figures: tiles from the tile strip, figures through their
// masks, the once-a-second animation of the hero and the people, slides and the night.

namespace nomorika {

struct Game;

void DrawMap(Game& g);
void DrawHero(Game& g);
void DrawEvents(Game& g);
// Puts the animation of the map figures back to its start.
void ResetMapFigures(Game& g);

// Animation: the timer's tick and its three steps.
void MapTimerTick(Game& g);
void AnimateHero(Game& g);
void AnimateEvents(Game& g);
void StepEvent(Game& g);
// Shows the hero's completed step and counts it; true when the count says a monster may come.
bool SlideHero(Game& g);
// Draws the hero's cell again, its ground and the hero on it, kept for repaints (a chest
// opened under him then shows open at once).
void RedrawHeroCell(Game& g);
// Covers the whole map with the night tile.
void DarkenMap(Game& g);

}  // namespace nomorika
