#include "flow/startup.h"

#include <unistd.h>

#include <cmath>
#include <iostream>

#include "base/datafile.h"
#include "flow/main_window.h"
#include "map/map_drawing.h"
#include "platform/data_error_report.h"
#include "sound/sound.h"
#include "state/books.h"
#include "state/data_folder.h"
#include "state/game.h"
#include "state/main_window_names.h"
#include "state/pictures.h"

namespace nomorika {

void StartUp(Game& g, const std::string& programDir) { StartUp(g, DataFolderRequest{programDir, "", "", "", ""}); }

void StartUp(Game& g, const DataFolderRequest& where) {
  // 1. One copy at a time; a second one ends before it shows anything.
  if (g.host.anotherCopyRunning()) g.host.endProgram(0);

  // 2. The main window and its handlers.
  InstallMainWindow(g);
  Form& w = g.win.Rpgw;

  try {
    // 3, 4. The game's folder is the current folder and the root of every data path; the books
    // are kept beside it, or in the user's folder seeded with the template books.
    const DataFolders folders = ChooseDataFolders(where);
    try {
      PrepareDataFolder(folders);
    } catch (const DataFolderError& e) {
      std::cerr << "nomorika: " << e.what() << std::endl;
      g.host.messageBox(e.what(), "ノモリカ");
      g.host.endProgram(2);
      return;
    }
    const std::string& dir = folders.gameDir;
    if (::chdir(dir.c_str()) != 0) throw DataError(dir, 0, "プログラムのフォルダに入れません。");
    g.dirs.appDir = dir;
    g.dirs.dataDir = folders.dataDir;

    // 5. The folders of the game's files, and the pictures of the setup screen (the other strips
    // are read when an adventure or the learning record first needs them, the tables once the
    // window is on screen).
    SetDirectories(g);
    RecoverBooks(g.dirs.dataDir);  // a recording stopped halfway is finished or undone first
    LoadSetupPictures(g);
    ShowDirectionPictures(g);

    // 6. The eight adventure books.
    Control& list = w[rpgw::List1];
    list.items.clear();
    for (int n = 1; n <= 8; ++n) {
      std::string name = ReadBookName(g, n);
      g.books.slotNames[n] = name.empty() ? kUnregistered : name;
      list.items.push_back(g.books.slotNames[n]);
    }
  } catch (const DataError& e) {
    ReportDataError(g.host, e);
  }

  // 7. Where each monster's problems begin (one generator, seeded once).
  for (int m = 1; m <= kMonsterFiles; ++m) g.pacing.nextProblem[m] = int(std::floor(g.host.random().fraction() * 10));

  // 8. Slides are paced by the clock; nothing to measure. 9. The map figures start afresh.
  ResetMapFigures(g);

  g.host.show(w);
  // 10. The tables and the opening music, once the window is on screen: reading the tables,
  // opening the sound device and decoding the music take longer than showing the window.
  g.host.afterFirstPaint([&g] {
    try {
      EnsureTables(g);
    } catch (const DataError& e) {
      ReportDataError(g.host, e);
    }
    StartOpeningMusic(g);
  });
}

}  // namespace nomorika
