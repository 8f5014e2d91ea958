// Drawing the map and animating its figures: tiles are copied from the tile strip, figures
// are put on through their masks (AND, then XOR), and the once-a-second timer lets the hero
// and the people step in place and walk their paths.
#include "map/map_drawing.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "map/map_file.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

Picture& MapPicture(Game& g) { return *g.win.Rpgw[rpgw::mapw].picture; }

void SetTimer(Game& g, bool on) { g.win.Rpgw[rpgw::Timer1].enabled = on; }

int CellLeft(int x) { return (x - 1) * kCellPixels; }
int CellTop(int y) { return (y - 1) * kCellPixels; }

// The tile of tile code `code` over cell (x, y).
void DrawTile(Game& g, int code, int x, int y) {
  if (code < 0 || code > kMaxTileCode) code = 0;
  MapPicture(g).blitFrom(CellLeft(x), CellTop(y), kCellPixels, kCellPixels, g.pictures.tiles,
                         g.tables.tileCol[code] * kCellPixels, g.tables.tileRow[code] * kCellPixels, RasterOp::Copy);
}

// A chest that has been opened is drawn open: the tile strip keeps the open picture of each
// chest tile in its last row, under the closed one. A chest lying on other ground stays unseen.
constexpr int kChestTiles[] = {70, 71};
constexpr int kOpenedChestRow = 3;

bool OpenedChestAt(const Game& g, int x, int y) {
  if (!InCellTable(x, y)) return false;
  const int c = g.map.chestAt[x][y];
  return c >= 1 && c <= kMaxChests && g.chests.chestState[c] == -1;
}

void DrawGroundTile(Game& g, int x, int y) {
  const int code = TileAt(g, x, y);
  if (std::find(std::begin(kChestTiles), std::end(kChestTiles), code) != std::end(kChestTiles) &&
      OpenedChestAt(g, x, y)) {
    MapPicture(g).blitFrom(CellLeft(x), CellTop(y), kCellPixels, kCellPixels, g.pictures.tiles,
                           g.tables.tileCol[code] * kCellPixels, kOpenedChestRow * kCellPixels, RasterOp::Copy);
    return;
  }
  DrawTile(g, code, x, y);
}

// Figure `f` with its top left corner at pixel (px, py): the mask by AND, then the figure by XOR.
void DrawFigureAt(Game& g, int f, int px, int py) {
  if (f < 0 || f > kMaxFigures) return;
  int sx = g.tables.figureCol[f] * kCellPixels, sy = g.tables.figureRow[f] * kCellPixels;
  Picture& p = MapPicture(g);
  p.blitFrom(px, py, kCellPixels, kCellPixels, g.pictures.figureMask, sx, sy, RasterOp::And);
  p.blitFrom(px, py, kCellPixels, kCellPixels, g.pictures.figures, sx, sy, RasterOp::Xor);
}

void DrawFigure(Game& g, int f, int x, int y) { DrawFigureAt(g, f, CellLeft(x), CellTop(y)); }

int HeroFigure(const Game& g, int frame) {
  if (g.hero.travelMode <= 1) return 2 * g.pos.heroDir + frame;
  return 2 * g.hero.travelMode + 4 + frame;
}

int EventFigure(int kind, int frame) { return 2 * (kind + 6) + frame; }

int KindOf(const Game& g, int n) { return int(leadingNumber(g.map.eventKind[n])); }

int Toggle(int frame) { return frame == 1 ? 2 : 1; }

void SetMark(Game& g, int x, int y, int v) {
  if (InCellTable(x, y)) g.map.heroMark[x][y] = v;
}
int MarkAt(const Game& g, int x, int y) { return InCellTable(x, y) ? g.map.heroMark[x][y] : 0; }

void DrawAllTiles(Game& g, int onlyCode = -1) {
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      if (onlyCode < 0) DrawGroundTile(g, x, y);
      else DrawTile(g, onlyCode, x, y);
    }
}

// Draws the block `f` sliding from cell (fromX, fromY) by (dx, dy) cells in four frames,
// the ground of the target cell redrawn under each frame and the trail erased at the end.
void Slide(Game& g, int f, int fromX, int fromY, int toX, int toY, int dx, int dy) {
  for (int i = 1; i <= 4; ++i) {
    DrawGroundTile(g, toX, toY);
    DrawFigureAt(g, f, CellLeft(fromX) + dx * i * 8, CellTop(fromY) + dy * i * 8);
    g.host.pauseFrame();
  }
  DrawGroundTile(g, fromX, fromY);
}

// The figures of the events at their waypoints, in the current frame.
void DrawEventFigures(Game& g) {
  const MapState& m = g.map;
  for (int n = 1; n <= kMapEvents; ++n) {
    int t = KindOf(g, n);
    int s = m.eventStep[n];
    if (t != 0) DrawFigure(g, EventFigure(t, m.eventFrame), m.eventPathX[s][n], m.eventPathY[s][n]);
  }
}

}  // namespace

void ResetMapFigures(Game& g) {
  MapState& m = g.map;
  m.heroFrame = 1;
  m.footstepToggle = 1;
  m.bagAction = 1;
  for (int n = 1; n <= kMapEvents; ++n) {
    m.eventStep[n] = 1;
    m.eventKind[n].clear();
  }
}

void DrawMap(Game& g) {
  SetTimer(g, false);
  Picture& p = MapPicture(g);
  p.setKeep(false);
  DrawAllTiles(g);
  int hero = HeroFigure(g, g.map.heroFrame);
  DrawHero(g);
  DrawEvents(g);
  p.setKeep(true);
  DrawAllTiles(g);
  // Only the kept image is to hold the bare ground: drawing into it reaches the screen as well,
  // so the figures are put back on the screen alone.
  p.setKeep(false);
  DrawFigure(g, hero, g.pos.heroX, g.pos.heroY);
  if (g.flags.mapAnimating == 1) DrawEventFigures(g);
  p.setKeep(true);
  SetTimer(g, true);
}

void DrawHero(Game& g) {
  int f = HeroFigure(g, g.map.heroFrame);
  g.map.heroFrame = Toggle(g.map.heroFrame);
  Picture& p = MapPicture(g);
  bool keep = p.keep();
  p.setKeep(false);
  DrawFigure(g, f, g.pos.heroX, g.pos.heroY);
  p.setKeep(true);
  DrawFigure(g, f, g.pos.heroX, g.pos.heroY);
  p.setKeep(keep);
  SetMark(g, g.pos.prevX, g.pos.prevY, 0);
  SetMark(g, g.pos.heroX, g.pos.heroY, 1);
}

void RedrawHeroCell(Game& g) {
  Picture& p = MapPicture(g);
  const bool keep = p.keep();
  p.setKeep(true);
  DrawGroundTile(g, g.pos.heroX, g.pos.heroY);
  // heroFrame is the frame drawn next, so the one on show is the other.
  DrawFigure(g, HeroFigure(g, Toggle(g.map.heroFrame)), g.pos.heroX, g.pos.heroY);
  p.setKeep(keep);
}

void DrawEvents(Game& g) {
  if (g.flags.mapAnimating != 1) return;
  MapState& m = g.map;
  Picture& p = MapPicture(g);
  bool keep = p.keep();
  for (bool kept : {false, true}) {
    p.setKeep(kept);
    m.eventFrame = 1;
    for (int n = 1; n <= kMapEvents; ++n) {
      // A figure never stands on the hero; past waypoint 8 it goes on from waypoint 1, and a
      // path that lies wholly under the hero leaves the figure where it is.
      for (int tries = 0; tries < kWaypoints; ++tries) {
        int s = m.eventStep[n];
        if (MarkAt(g, m.eventPathX[s][n], m.eventPathY[s][n]) != 1) break;
        m.eventStep[n] = s >= kWaypoints ? 1 : s + 1;
      }
    }
    DrawEventFigures(g);
  }
  p.setKeep(keep);
}

void MapTimerTick(Game& g) {
  if (g.host.isActive(g.win.Rpgw)) {
    g.flags.mapPaused = kFalse;
    if (g.map.wasInactive) DrawMap(g);
    g.map.wasInactive = false;
  } else {
    g.flags.mapPaused = kTrue;
    g.map.wasInactive = true;
  }
  AnimateHero(g);
  AnimateEvents(g);
  StepEvent(g);
}

void AnimateHero(Game& g) {
  if (g.flags.mapAnimating != 1) return;
  int f = HeroFigure(g, g.map.heroFrame);
  g.map.heroFrame = Toggle(g.map.heroFrame);
  Picture& p = MapPicture(g);
  p.setKeep(false);
  DrawGroundTile(g, g.pos.heroX, g.pos.heroY);
  DrawFigure(g, f, g.pos.heroX, g.pos.heroY);
  p.setKeep(true);
}

void AnimateEvents(Game& g) {
  if (g.flags.mapAnimating != 1) return;
  MapState& m = g.map;
  Picture& p = MapPicture(g);
  p.setKeep(false);
  m.eventFrame = Toggle(m.eventFrame);
  for (int n = 1; n <= kMapEvents; ++n) {
    int t = KindOf(g, n);
    if (t == 0 || t == 6) continue;  // signs keep still
    int s = m.eventStep[n];
    DrawFigure(g, EventFigure(t, m.eventFrame), m.eventPathX[s][n], m.eventPathY[s][n]);
  }
  p.setKeep(true);
}

void StepEvent(Game& g) {
  if (g.flags.mapPaused == kTrue) return;
  MapState& m = g.map;
  ++m.eventTurn;
  if (g.flags.mapAnimating != 1) {
    if (m.eventTurn > kMapEvents) m.eventTurn = kMapEvents + 1;  // still "past the last", without growing
    return;
  }
  if (m.eventTurn > kMapEvents) m.eventTurn = 1;
  int n = m.eventTurn;
  int t = KindOf(g, n);
  Picture& p = MapPicture(g);
  p.setKeep(false);
  if (t != 0 && t != 6) {
    int c = m.eventStep[n] + 1;
    if (c > kWaypoints) c = 1;
    int prev = c == 1 ? kWaypoints : c - 1;
    m.eventStep[n] = c;
    int cx = m.eventPathX[c][n], cy = m.eventPathY[c][n];
    int px = m.eventPathX[prev][n], py = m.eventPathY[prev][n];
    if (MarkAt(g, cx, cy) == 1) {
      m.eventStep[n] = prev;  // the hero is in the way: wait for the next turn
    } else if (cx != px || cy != py) {
      Slide(g, EventFigure(t, m.eventFrame), px, py, cx, cy, cx - px, cy - py);
      if (InCellTable(px, py)) m.eventAt[px][py] = 0;
      if (InCellTable(cx, cy)) m.eventAt[cx][cy] = n;
    }
  }
  p.setKeep(true);
}

bool SlideHero(Game& g) {
  PositionRecord& pos = g.pos;
  if (pos.heroX == pos.prevX && pos.heroY == pos.prevY) return false;
  int dx = 0, dy = 0;
  switch (pos.heroDir) {
    case 0: dy = 1; break;
    case 3: dy = -1; break;
    case 1: dx = -1; break;
    case 2: dx = 1; break;
  }
  g.map.heroFrame = 2;
  Picture& p = MapPicture(g);
  p.setKeep(false);
  Slide(g, HeroFigure(g, 1), pos.prevX, pos.prevY, pos.heroX, pos.heroY, dx, dy);
  p.setKeep(true);
  SetMark(g, pos.prevX, pos.prevY, 0);
  SetMark(g, pos.heroX, pos.heroY, 1);
  if (++g.map.stepCount <= g.pacing.encounterSteps) return false;
  g.map.stepCount = 0;
  return true;
}

void DarkenMap(Game& g) {
  constexpr int kNightTile = 98;
  g.flags.mapAnimating = -1;
  SetTimer(g, false);
  Picture& p = MapPicture(g);
  p.setKeep(false);
  DrawAllTiles(g, kNightTile);
  p.setKeep(true);
  DrawAllTiles(g, kNightTile);
  SetTimer(g, true);
}

}  // namespace nomorika
