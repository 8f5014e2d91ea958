#pragma once
// What the tests of the places share: a started game with a name for every item and food, the
// bag filled from a list, the master's two files, and a scripted pupil who reads the message
// window page by page (and its caption) and answers its questions.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text.h"
#include "fixtures.h"
#include "flow_fixture.h"
#include "places/itemw_design.h"
#include "scripted_host.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika::test {

// Items 1..31 are "道具<n>", foods 1..31 "食<n>".
inline void NameItemsAndFoods(Game& g) {
  for (int n = 1; n < int(g.tables.itemName.size()); ++n) g.tables.itemName[n] = "道具" + NumText(n);
  for (int n = 1; n < int(g.tables.foodName.size()); ++n) g.tables.foodName[n] = "食" + NumText(n);
}

// The bag's slots 1.. hold `contents` in order, the rest nothing.
inline void FillBag(std::array<int, 9>& bag, std::initializer_list<int> contents) {
  bag.fill(0);
  int i = 1;
  for (int n : contents) bag[i++] = n;
}
// Slots 1..8.
inline std::vector<int> BagSlots(const std::array<int, 9>& bag) { return {bag.begin() + 1, bag.end()}; }

// The master's entry i, as WriteMasterFiles writes it.
inline std::string MasterWords(int i) { return "導師の言葉" + std::to_string(i); }
// The master's words in DATA2/lastmesg.txt (`entries` of them, MasterWords(0)...) and two
// people's lines of the ending in DATA2/MESSAGE.DAT.
inline void WriteMasterFiles(const GameDirFixture& dir, int entries = 10) {
  std::string speech;
  for (int i = 0; i < entries; ++i) speech += "\"" + MasterWords(i) + "\"\n";
  dir.write("DATA2/lastmesg.txt", speech);
  dir.write("DATA2/MESSAGE.DAT", "\"町の人1\",\"ありがとう\"\n\"町の人2\",\"おめでとう\"\n");
}

// The pupil at the message window. Each call queues what he does in the next window.
class PageReader {
 public:
  explicit PageReader(ScriptedHost& host) : host_(host) {}

  // Every page of the next message window is read, then it is closed with PUSH.
  void read() {
    host_.then("textw", [this](Form& f) {
      captions.push_back(f.caption);
      std::size_t seen = 0;
      while (f.shown) {
        const auto& rows = f["mado"].picture->rows();
        std::string page;
        for (std::size_t i = seen; i < rows.size(); ++i) page += rows[i];
        seen = rows.size();
        pages.push_back(page);
        clickControl(f, "push");
      }
    });
  }
  void read(int windows) {
    for (int i = 0; i < windows; ++i) read();
  }
  // The first page of the next message window is read (every row printed in it, joined) and
  // PUSH is clicked once.
  void readPage() {
    host_.then("textw", [this](Form& f) {
      captions.push_back(f.caption);
      std::string text;
      for (const std::string& row : f["mado"].picture->rows()) text += row;
      pages.push_back(text);
      clickControl(f, "push");
    });
  }
  // The question of the next message window is read and answered; the reply is read too.
  void answer(bool yes) {
    host_.then("textw", [this, yes](Form& f) {
      captions.push_back(f.caption);
      std::string q;
      for (const std::string& r : f["mado"].picture->rows()) q += r;
      pages.push_back(q);
      const std::size_t seen = f["mado"].picture->rows().size();
      clickControl(f, yes ? "hai" : "iie");
      std::string reply;
      const auto& rows = f["mado"].picture->rows();
      for (std::size_t i = seen; i < rows.size(); ++i) reply += rows[i];
      pages.push_back(reply);
      while (f.shown) clickControl(f, "push");
    });
  }

  std::vector<std::string> pages;     // every page read, in order
  std::vector<std::string> captions;  // the caption of every message window read

 private:
  ScriptedHost& host_;
};

// A started game with the main window placed, every item and food named, and the pupil.
class PlacesGameTest : public FlowTest {
 protected:
  void SetUp() override {
    StartUp(g, dir.dir());
    w.place.left = 1500;
    w.place.top = 900;
    NameItemsAndFoods(g);
  }

  static void fill(std::array<int, 9>& bag, std::initializer_list<int> contents) { FillBag(bag, contents); }
  static std::vector<int> slots(const std::array<int, 9>& bag) { return BagSlots(bag); }

  void read() { pupil.read(); }
  void read(int windows) { pupil.read(windows); }
  void readPage() { pupil.readPage(); }
  void answer(bool yes) { pupil.answer(yes); }

  PageReader pupil{host};
  std::vector<std::string>& pages = pupil.pages;
  std::vector<std::string>& captions = pupil.captions;
};

// The places' world: the hero ゆうと at level 3 with 5 HP and 100 gold on cell (10, 6), the keys,
// crests and travel items named as the game names them, foods priced 10 gold a number, an
// empty bag.
class PlacesTest : public PlacesGameTest {
 protected:
  void SetUp() override {
    PlacesGameTest::SetUp();
    g.hero.heroName = "ゆうと";
    g.hero.heroLevel = 3;
    g.hero.heroHp = 5;
    g.hero.heroGold = 100;
    g.pos.heroX = g.pos.prevX = 10;
    g.pos.heroY = g.pos.prevY = 6;
    g.tables.itemName[1] = "銀の鍵";
    g.tables.itemName[2] = "金の鍵";
    g.tables.itemName[3] = "魔法の鍵";
    g.tables.itemName[4] = "宝箱の鍵";
    for (int n = 23; n <= 26; ++n) g.tables.itemName[n] = "紋章" + NumText(n);
    g.tables.itemName[27] = "長ぐつ";
    g.tables.itemName[28] = "登山ぐつ";
    g.tables.itemName[29] = "小舟";
    g.tables.itemName[30] = "";
    for (int n = 1; n <= 31; ++n) g.tables.foodPrice[n] = 10 * n;
    g.tables.levelMaxHp[3] = 36;
    g.bag = {};
  }

  // Event n of the current map.
  void event(int n, const std::string& kind, const std::string& line1, const std::string& line2 = "") {
    g.map.eventKind[n] = kind;
    g.map.eventText[1][n] = line1;
    g.map.eventText[2][n] = line2;
  }

  std::string status() const { return w[rpgw::Label2].caption; }
};

// The bag and food window: the hero "ゆうと " and a pupil who works the bag window.
class BagWindowTest : public PlacesGameTest {
 protected:
  void SetUp() override {
    PlacesGameTest::SetUp();
    g.hero.heroName = "ゆうと ";
  }

  // What the pupil does while the bag window is open.
  void inBag(std::function<void(Form&)> act) { host.then("itemw", std::move(act)); }
  // Picks list row `row` (from 0), clicks `action` ("Command1" or "Command2"), then OK.
  void choose(int row, const char* action) {
    inBag([row, action](Form& f) {
      clickListLine(f, itemw::List1, row);
      clickControl(f, action);
      clickControl(f, itemw::Command4);
    });
  }
  void cancel() {
    inBag([](Form& f) { clickControl(f, itemw::Command5); });
  }
};

}  // namespace nomorika::test
