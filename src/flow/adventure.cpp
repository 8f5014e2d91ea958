// The start of an adventure: the setup screen's choices become the game's state and the main
// window turns into the map screen.
#include "flow/startup.h"
#include "flow/status.h"
#include "map/map_world.h"
#include "state/books.h"
#include "base/datafile.h"
#include "state/game.h"
#include "base/text.h"

namespace nomorika {

namespace {

const char* const kSetupControls[] = {"ok",      "Option1", "Option2", "Option3", "HScroll1", "Label3", "Label8",
                                      "Label6",  "Label10", "Label12", "Label13", "Text1",    "List1"};
const char* const kMapControls[] = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "mapw"};

// Problems come every so many steps: 23 at the left end of the scroll bar, 7 at the right.
int EncounterSteps(int scrollValue) { return 5 + 2 * (10 - scrollValue); }

}  // namespace

void OkwOk(Game& g) {
  Form& w = g.win.Rpgw;
  if (w["Text1"].text.empty() || w["Text1"].text == "未登録" || g.books.slotIndex == 0) return;
  g.host.close(*g.win.okw);

  try {
    g.hero.heroName = w["Text1"].text;
    const int level = w["Option1"].value == 1 ? 3 : w["Option2"].value == 1 ? 2 : 1;
    g.pacing.encounterSteps = EncounterSteps(w["HScroll1"].value);

    // An empty book starts from the template book 0 and keeps the typed name; an existing
    // book keeps the name stored in it.
    const int slot = g.books.slotIndex;
    const std::string book = g.books.slotNames[slot] != "未登録" ? NumText(slot) : "0";
    const std::string storedName = ReadBook(g, book);
    if (book != "0") g.hero.heroName = storedName;

    g.dirs.monDir = folderNoCase(g.dirs.appDir, "MON2" + NumText(level));
    g.hero.savedGold = g.hero.heroGold;
    LoadMap(g, g.pos.mapName);
  } catch (const DataError& e) {
    ReportDataError(g, e);
  }

  for (const char* c : kSetupControls) w[c].visible = false;
  for (const char* c : kMapControls) w[c].visible = true;

  const long long m = leadingNumber(g.pos.mapName);
  if (m > 100 && m < 200) g.pos.townMap = g.pos.mapName;

  g.map.heroMark[g.pos.heroX][g.pos.heroY] = 1;  // ReadBook keeps the position on the map
  SetCaption(g);
  DrawMap(g);
  ShowStatus(g);
  g.pos.prevX = g.pos.heroX;
  g.pos.prevY = g.pos.heroY;
  // The battle window's hero-name label is set here once the battle window exists.

  for (const char* b : {"button1", "button2", "button3", "button4"}) w[b].enabled = true;
  w.setFocus("button1");
  StartAreaMusic(g, g.pos.mapName);
}

}  // namespace nomorika
