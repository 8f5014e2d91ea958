#pragma once
// A game directory, the scripted host and one game, with helpers that drive the setup screen
// into an adventure the way a pupil does.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "fixtures_maps.h"
#include "flow/startup.h"
#include "scripted_host.h"
#include "state/game.h"

namespace nomorika::test {

class FlowTest : public ::testing::Test {
 protected:
  GameDirFixture dir;
  ScriptedHost host;
  Game g{host};
  Form& w = g.win.Rpgw;

  FlowTest() {
    for (const char* m : {"101", "150", "50"}) writeMap(m);
    // The master's nine words and one person's lines of the ending, which every start reads.
    dir.write("DATA2/lastmesg.txt", "\"よく来た\"\n\"一\"\n\"二\"\n\"三\"\n\"四\"\n\"五\"\n\"見事\"\n\"さらば\"\n\"おわり\"\n");
    dir.write("DATA2/MESSAGE.DAT", "\"ありがとう\",\"またね\"\n");
  }

  // A plain map of one ground with no entries, chests or events.
  void writeMap(const std::string& number, const std::string& title = "テストの町") {
    MapPlan plain;
    plain.title = "\"" + title + "\"";
    dir.write("MAP2/MAP" + number + ".DAT", MapText(plain));
  }

  // Book `n` (1..8) holding a hero called `name` on map `map`.
  void writeBook(int n, const std::string& name, const std::string& map = "101", int gold = 100) {
    dir.write("DATA2/SAVE" + std::to_string(n) + ".DAT", "\"" + name + "\",5,40,100," + std::to_string(gold) +
                                                             ",0,1\n\"" + map + "\",3,4,\"101\"\n0,0,0,0,0,0,0,0\n"
                                                             "0,0,0,0,0,0,0,0\n0,0,0,0\n");
  }

  // Start-up, then book `line` (from 0) chosen, `name` typed, a level and a frequency set, and
  // "ＯＫ" confirmed in the dialog.
  void beginAdventure(int line, const std::string& name, const char* level = "Option2", int scroll = 5) {
    begin(host, g, line, name, level, scroll);
  }
  // The same for another game on the same folder, for tables of cases.
  void begin(ScriptedHost& h, Game& game, int line, const std::string& name, const char* level = "Option2",
             int scroll = 5) {
    Form& main = game.win.Rpgw;
    StartUp(game, dir.dir());
    clickListLine(main, "List1", line);
    main["Text1"].text = name;
    clickControl(main, level);
    main["HScroll1"].value = scroll;
    h.then("okw", [](Form& f) { clickControl(f, "Command1"); });
    clickControl(main, "ok");
  }

  // How many effects have sounded on channel 2 so far.
  int effects() const { return host.soundImpl.count("play 2 "); }
};

}  // namespace nomorika::test
