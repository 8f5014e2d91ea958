#include "flow/adventure.h"

#include <iostream>

#include "base/datafile.h"
#include "base/text.h"
#include "battle/battle.h"
#include "battle/monster_slots.h"
#include "flow/record_window.h"
#include "flow/setup_screen.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map/status_line.h"
#include "places/finale.h"
#include "sound/sound.h"
#include "state/books.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

// Problems come every so many steps: 23 at the left end of the scroll bar, 7 at the right.
int EncounterSteps(int scrollValue) { return 5 + 2 * (10 - scrollValue); }

// The learning record beside the books, opened with the first adventure of the run; each
// adventure is noted in it. An unreadable record is set aside and the pupil told, once.
void StartRecording(Game& g, int book, int level, bool fromTemplate) {
  EnsureRecordOpen(g);
  g.record.startAdventure({book, g.hero.heroName, level, fromTemplate, g.host.clock().wallSeconds()});
}

}  // namespace

void OkwOk(Game& g) {
  using namespace rpgw;
  Form& w = g.win.Rpgw;
  if (!NameCanStart(g)) {
    g.host.beep();
    return;
  }
  g.host.close(*g.win.loaded("okw"));
  EnsureTables(g);  // read once the setup screen was painted, unless the pupil was quicker
  LoadPictures(g);  // the map's, the battle's and the notation's strips, read once
  g.hero.heroName = w[Text1].text;
  const int level = ChosenLevel(w);
  g.pacing.encounterSteps = EncounterSteps(w[HScroll1].value);
  g.books.played = {level, w[HScroll1].value};  // kept beside the book when it is recorded

  // An empty book starts from the template book 0 and keeps the typed name; an existing
  // book keeps the name stored in it.
  const int slot = g.books.slotIndex;
  const std::string book = g.books.slotNames[slot] != kUnregistered ? NumText(slot) : "0";
  const std::string storedName = ReadBook(g, book);
  if (book != "0") g.hero.heroName = storedName;

  g.dirs.monDir = folderNoCase(g.dirs.appDir, "MON2" + NumText(level));
  // A monster file that could not be fought must stop the start, not a battle mid-adventure.
  CheckLevelMonsters(g);
  // So must a fault in the master's words, found otherwise only at the very end.
  ReadFinaleTexts(g);
  g.hero.savedGold = g.hero.heroGold;
  LoadMap(g, g.pos.mapName);

  for (const char* c : kSetupControls) w[c].visible = false;
  for (const char* c : kMapCommands) w[c].visible = true;
  w[mapw].visible = true;

  const long long m = leadingNumber(g.pos.mapName);
  if (m > 100 && m < 200) g.pos.townMap = g.pos.mapName;

  g.map.heroMark[g.pos.heroX][g.pos.heroY] = 1;  // ReadBook keeps the position on the map
  SetCaption(g);
  DrawMap(g);
  ShowStatus(g);
  g.pos.prevX = g.pos.heroX;
  g.pos.prevY = g.pos.heroY;
  LoadBattleWindow(g);  // loaded with the hero's name, not shown

  for (const char* b : kDirectionButtons) w[b].enabled = true;
  w.setFocus(button1);
  InitSound(g);  // the opening music may not have opened the mixer yet
  StartAreaMusic(g, g.pos.mapName);
  StartRecording(g, slot, level, book == "0");
}

}  // namespace nomorika
