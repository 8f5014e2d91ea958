// Walking on the map: the direction buttons, the step and everything a cell can do to it.
#include "flow/walking.h"

#include "base/text.h"
#include "battle/encounter.h"
#include "battle/level_up.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map/tile_kinds.h"
#include "places/doors.h"
#include "places/exchange.h"
#include "places/finale.h"
#include "places/inn.h"
#include "places/store.h"
#include "places/talk.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

void HeroGoesBack(Game& g) {
  g.pos.heroX = g.pos.prevX;
  g.pos.heroY = g.pos.prevY;
}

int EventAt(const Game& g, int x, int y) { return InCellTable(x, y) ? g.map.eventAt[x][y] : 0; }
int EntryAt(const Game& g, int x, int y) { return InCellTable(x, y) ? g.map.entryAt[x][y] : 0; }

void EnterEntry(Game& g, int i) {
  g.pos.mapName = NumText(g.map.entryMap[i]);
  g.flags.mapChange = i;
  g.map.entryX = g.map.entryToX[i];
  g.map.entryY = g.map.entryToY[i];
  PlayEffect(g, "7");
}

// A step towards a person, a sign, the store, the inn or the master.
void MeetEvent(Game& g, int n) {
  int t = int(leadingNumber(g.map.eventKind[n]));
  if (g.flags.endingMode == 1) {
    if (t == 6) TalkEvent(g, n);
    else EndingTalk(g, n);
    return;
  }
  if (t > 10) {
    TradeEvent(g, n);
  } else if (t == 2) {
    OpenStore(g);
  } else if (t == 1) {
    InnVisit(g);
  } else if (t == 8) {
    ScriptedMessage(g);
    if (g.map.finaleDone == 1) {
      // The adventure is won: the hero is carried back to the first town.
      g.flags.endingMode = 1;
      g.pos.mapName = "101";
      g.flags.mapChange = 101;
      g.map.entryX = 19;
      g.map.entryY = 6;
    }
  } else {
    TalkEvent(g, n);
  }
}

// Ground that needs a travel ability; the hero goes back when he lacks it.
void SpecialGround(Game& g) {
  HeroRecord& h = g.hero;
  double ground = CellValueAt(g, g.pos.heroX, g.pos.heroY);
  if (isSea(ground)) {
    if (h.travelAbility == 3) h.travelMode = 4;
    else HeroGoesBack(g);
  } else if (ground == 75) {
    if (h.travelAbility >= 2) h.travelMode = 3;
    else HeroGoesBack(g);
  } else if (ground == 74) {
    if (h.travelAbility >= 1) {
      h.travelMode = 2;
    } else {
      h.travelMode = 1;
      HeroGoesBack(g);
    }
  } else if (h.travelMode > 1) {
    h.travelMode = 1;
  }
}

}  // namespace

void DirectionButton(Game& g, int button) {
  PositionRecord& pos = g.pos;
  pos.prevX = pos.heroX;
  pos.prevY = pos.heroY;
  switch (button) {
    case 1: --pos.heroX; pos.heroDir = 1; break;
    case 2: ++pos.heroX; pos.heroDir = 2; break;
    case 3: --pos.heroY; pos.heroDir = 3; break;
    case 4: ++pos.heroY; pos.heroDir = 0; break;
    default: return;
  }
  StepHero(g);
}

void StepHero(Game& g) {
  PositionRecord& pos = g.pos;
  ControlFlags& f = g.flags;

  f.mapChange = CheckEdge(g);
  if (f.mapChange >= 1) {
    // Walked off the map: no slide, no footstep, no step count, no level check.
    EnterMap(g);
    f.mapChange = 0;
    return;
  }

  double c = CellValueAt(g, pos.heroX, pos.heroY);
  int i = EntryAt(g, pos.heroX, pos.heroY);
  if (isEntryTile(c) && i != 0) EnterEntry(g, i);

  if (isImpassable(c)) HeroGoesBack(g);

  if (int n = EventAt(g, pos.heroX, pos.heroY); n > 0) {
    HeroGoesBack(g);
    MeetEvent(g, n);
  }

  SpecialGround(g);

  if (isDoor(CellValueAt(g, pos.heroX, pos.heroY))) DoorEvent(g);

  if (pos.heroX != pos.prevX || pos.heroY != pos.prevY) {
    if (SlideHero(g)) TryEncounter(g);
    FootstepSound(g);
  }

  // At most one level per step.
  HeroRecord& h = g.hero;
  if (h.heroLevel >= 0 && h.heroLevel < kMaxLevels && g.tables.levelExp[h.heroLevel + 1] < h.heroExp) LevelUp(g);

  if (f.mapChange < 1) return;
  EnterMap(g);
  f.mapChange = 0;
}

}  // namespace nomorika
