#include "flow/startup.h"

#include <unistd.h>

#include <cstdlib>

#include <cmath>
#include <iostream>

#include "flow/designs.h"
#include "flow/help.h"
#include "flow/quitting.h"
#include "map/map_keys.h"
#include "map/map_world.h"
#include "sound/sound.h"
#include "state/books.h"
#include "base/codec.h"
#include "base/datafile.h"
#include "state/game.h"
#include "state/pictures.h"
#include "base/text.h"

namespace nomorika {

namespace {
const char* const kUnregistered = "未登録";
}

void ReportDataError(Game& g, const DataError& e) {
  std::cerr << "nomorika: data error: " << e.what() << std::endl;
  g.host.messageBox("ゲームのデータに誤りがあります。\n" + std::string(e.what()), "ノモリカ");
  g.host.endProgram(2);
  std::abort();  // no host comes back from ending the program
}

void StartUp(Game& g, const std::string& programDir) {
  // 1. One copy at a time; a second one ends before it shows anything.
  if (g.host.anotherCopyRunning()) g.host.endProgram(0);

  // 2. The main window and its handlers.
  Form& w = g.win.Rpgw;
  w = MakeRpgw();
  w.place.left = 0;
  w.place.top = 0;
  w.caption = "ノモリカ";
  w["List1"].onClick = [&g] { SetupListClick(g); };
  w["ok"].onClick = [&g] { SetupConfirmName(g, true); };
  w["Text1"].onKeyDown = [&g](int code) {
    if (code != key::Enter) return false;
    SetupConfirmName(g, false);
    return true;
  };
  w["Text1"].onChange = [&g] {
    if (SanitizeHeroName(g.win.Rpgw["Text1"].text)) g.host.beep();
  };
  for (const char* o : {"Option1", "Option2", "Option3"}) w[o].onClick = [&g, o] { SetupOptionClick(g, o); };
  w.onKeyDown = [&g](int code, int) { return MapKeyDown(g, code); };
  w.onKeyUp = [&g](int, int) { g.flags.keyArmed = kTrue; };
  w.onResize = [&g] { RpgwResize(g); };
  w.onQueryUnload = [&g](int mode) { RpgwQueryUnload(g, mode); };
  w["Command7"].onClick = [&g] { HelpButton(g); };
  w["Command6"].onClick = [&g] { QuitCommand(g); };
  InstallMapHandlers(g);

  try {
    // 3, 4. The program's folder is the current folder and the root of every data path.
    std::string dir = programDir;
    if (dir.empty() || dir.back() != '/') dir += '/';
    if (::chdir(dir.c_str()) != 0) throw DataError(dir, 0, "the program's folder cannot be entered");
    g.dirs.appDir = dir;

    // 5. The static tables, and the pictures the windows are drawn from.
    LoadTables(g);
    LoadPictures(g);

    // 6. The eight adventure books.
    Control& list = w["List1"];
    list.items.clear();
    for (int n = 1; n <= 8; ++n) {
      std::string name = ReadBookName(g, n);
      g.books.slotNames[n] = name.empty() ? kUnregistered : name;
      list.items.push_back(g.books.slotNames[n]);
    }
  } catch (const DataError& e) {
    ReportDataError(g, e);
  }

  // 7. Where each monster's problems begin (one generator, seeded once).
  for (int m = 1; m <= kMonsterFiles; ++m) g.pacing.nextProblem[m] = int(std::floor(g.host.random().fraction() * 10));

  // 8. Slides are paced by the clock; nothing to measure. 9. The map figures start afresh.
  ResetMapFigures(g);

  // 10. The opening music.
  if (InitSound(g)) {
    LoadWave(g, g.dirs.soundDir + "open.wav", 1);
    PlayWave(g, 1, -1);
  } else {
    g.sound.soundOff = kTrue;
  }
  g.host.show(w);
}

void SetupListClick(Game& g) {
  Form& w = g.win.Rpgw;
  Control& list = w["List1"];
  if (list.listIndex < 0 || list.listIndex >= int(list.items.size())) return;
  g.books.slotIndex = list.listIndex + 1;
  w["Text1"].text = list.items[list.listIndex];
  w["ok"].visible = true;
  w.setFocus("Text1");
}

void SetupConfirmName(Game& g, bool fromButton) {
  Form& w = g.win.Rpgw;
  Control& box = w["Text1"];
  if (box.text.empty() || box.text == kUnregistered || g.books.slotIndex == 0) {
    if (fromButton) w.setFocus("Text1");
    return;
  }
  std::string s = box.text;
  if (charCount(s) % 2 == 1) box.text = s + " ";
  w["List1"].items[g.books.slotIndex - 1] = s;
  ShowOkw(g);
}

void SetupOptionClick(Game& g, const std::string& chosen) {
  for (const char* o : {"Option1", "Option2", "Option3"}) g.win.Rpgw[o].value = chosen == o ? 1 : 0;
}

bool SanitizeHeroName(std::string& name) {
  std::u32string kept;
  bool refused = false;
  for (char32_t c : toU32(name)) {
    bool storable = c != U'"' && c >= 32;
    if (storable) {
      try {
        utf8ToCp932(toUtf8(std::u32string(1, c)));
      } catch (const CodecError&) {
        storable = false;
      }
    }
    if (storable && kept.size() < 8) kept.push_back(c);
    else refused = true;
  }
  if (refused) name = toUtf8(kept);
  return refused;
}

void ShowOkw(Game& g) {
  const Form& main = g.win.Rpgw;
  g.win.okw = MakeOkw();
  Form& d = *g.win.okw;
  d.place.width = 1110;
  d.place.height = 1545;
  d.place.top = main.place.top + (main.place.height - d.place.height) / 2 - 550;
  d.place.left = main.place.left + (main.place.width - d.place.width) / 2 + 1100;
  d["Command1"].onClick = [&g] { OkwOk(g); };
  d["Command2"].onClick = [&g] { OkwCancel(g); };
  d.onQueryUnload = [&g](int mode) { OnQueryUnload(g, mode); };
  d.setFocus("Command1");
  g.host.showModal(d);
}

void OkwCancel(Game& g) {
  Form& w = g.win.Rpgw;
  int i = g.books.slotIndex;
  if (i >= 1 && i <= 8) w["List1"].items[i - 1] = g.books.slotNames[i];
  w["Text1"].text.clear();
  w["ok"].visible = false;
  g.host.close(*g.win.okw);
  w.setFocus("List1");
}

void RpgwResize(Game& g) {
  Form& w = g.win.Rpgw;
  w.place.width = 9660;
  w.place.height = 7275;
  MainWindowResized(g, w.state == WindowState::Minimized);
}

void RpgwQueryUnload(Game& g, int mode) {
  if (mode == 0 || mode == 3) CloseSound(g);
  OnQueryUnload(g, mode);
}

}  // namespace nomorika
