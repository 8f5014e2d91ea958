// Leaving a map over an edge or through an entry, the music of the world's areas, and the
// footsteps.
#include "map/map_change.h"

#include "base/text.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map/status_line.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The areas of the world by map number: 1 fields, 2 towns, 3 and 4 the deeper places;
// 0 for the numbers 100, 200 and 300, which belong to none.
int AreaOf(const std::string& mapName) {
  long long m = leadingNumber(mapName);
  if (m < 100) return 1;
  if (m > 100 && m < 200) return 2;
  if (m > 200 && m < 300) return 3;
  if (m > 300) return 4;
  return 0;
}

const char* AreaMusic(int area) {
  switch (area) {
    case 1: return "fbgm.wav";
    case 2: return "vbgm.wav";
    case 3: return "hbgm.wav";
    case 4: return "dbgm.wav";
  }
  return nullptr;
}

bool IsTown(const std::string& mapName) {
  long long m = leadingNumber(mapName);
  return m > 100 && m < 200;
}

}  // namespace

void StartAreaMusic(Game& g, const std::string& mapName) {
  if (const char* music = AreaMusic(AreaOf(mapName))) LoadWave(g, g.dirs.soundDir + music, 1);
  PlayWave(g, 1, -1);
  g.map.musicMap = mapName;
}

void ChangeAreaMusic(Game& g, const std::string& mapName) {
  int area = AreaOf(mapName);
  bool sameArea = area != 0 && area == AreaOf(g.map.musicMap);
  const char* music = AreaMusic(area);
  if (!sameArea && music) {
    FlushChannel(g, 1);
    LoadWave(g, g.dirs.soundDir + music, 1);
    PlayWave(g, 1, -1);
  }
  g.map.musicMap = mapName;
}

int CheckEdge(Game& g) {
  PositionRecord& pos = g.pos;
  const MapState& m = g.map;
  int neighbour;
  if (pos.heroX < 1) {
    neighbour = m.westMap;
    if (neighbour != 0) pos.heroX = kMapWidth;
  } else if (pos.heroX > kMapWidth) {
    neighbour = m.eastMap;
    if (neighbour != 0) pos.heroX = 1;
  } else if (pos.heroY > kMapHeight) {
    neighbour = m.southMap;
    if (neighbour != 0) pos.heroY = 1;
  } else if (pos.heroY < 1) {
    neighbour = m.northMap;
    if (neighbour != 0) pos.heroY = kMapHeight;
  } else {
    return -1;
  }
  if (neighbour == 0) {
    // An edge without a neighbour is a wall: the hero stays where he was.
    pos.heroX = pos.prevX;
    pos.heroY = pos.prevY;
    return -1;
  }
  pos.mapName = NumText(neighbour);
  if (m.exitX != 0) {
    pos.heroX = m.exitX;
    pos.heroY = m.exitY;
  }
  return neighbour;
}

void EnterMap(Game& g) {
  PositionRecord& pos = g.pos;
  MapState& m = g.map;
  ResetMapFigures(g);
  LoadMap(g, pos.mapName);
  SetCaption(g);
  if (IsTown(pos.mapName)) pos.townMap = pos.mapName;
  if (m.entryX != 0) {
    pos.heroX = m.entryX;
    pos.heroY = m.entryY;
  }
  m.entryX = 0;
  m.entryY = 0;
  if (InCellTable(pos.heroX, pos.heroY)) m.heroMark[pos.heroX][pos.heroY] = 1;
  DrawMap(g);
  ShowStatus(g);
  ChangeAreaMusic(g, pos.mapName);
}

void FootstepSound(Game& g) {
  MapState& m = g.map;
  bool onFoot = g.hero.travelMode == 1;
  if (m.footstepToggle == 1) {
    PlayEffect(g, onFoot ? "18" : "9");
    m.footstepToggle = 2;
  } else {
    PlayEffect(g, onFoot ? "18" : "11");
    m.footstepToggle = 1;
  }
}

}  // namespace nomorika
