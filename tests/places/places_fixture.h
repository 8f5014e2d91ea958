#pragma once
// A started game standing on a map of the test world, with named items and foods, and a
// scripted pupil who reads every page of the message window (and its caption) and answers
// its questions.
#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "flow_fixture.h"
#include "state/main_window_names.h"

namespace nomorika::test {

class PlacesTest : public FlowTest {
 protected:
  void SetUp() override {
    StartUp(g, dir.dir());
    w.place.left = 1500;
    w.place.top = 900;
    g.hero.heroName = "ゆうと";
    g.hero.heroLevel = 3;
    g.hero.heroHp = 5;
    g.hero.heroGold = 100;
    g.pos.heroX = g.pos.prevX = 10;
    g.pos.heroY = g.pos.prevY = 6;
    for (int n = 1; n <= 31; ++n) g.tables.itemName[n] = "道具" + NumText(n);
    g.tables.itemName[1] = "銀の鍵";
    g.tables.itemName[2] = "金の鍵";
    g.tables.itemName[3] = "魔法の鍵";
    g.tables.itemName[4] = "宝箱の鍵";
    for (int n = 23; n <= 26; ++n) g.tables.itemName[n] = "紋章" + NumText(n);
    g.tables.itemName[27] = "長ぐつ";
    g.tables.itemName[28] = "登山ぐつ";
    g.tables.itemName[29] = "小舟";
    g.tables.itemName[30] = "";
    for (int n = 1; n <= 31; ++n) {
      g.tables.foodName[n] = "食" + NumText(n);
      g.tables.foodPrice[n] = 10 * n;
    }
    g.tables.levelMaxHp[3] = 36;
    g.bag = {};
  }

  static void fill(std::array<int, 9>& bag, std::initializer_list<int> contents) {
    bag.fill(0);
    int i = 1;
    for (int n : contents) bag[i++] = n;
  }
  static std::vector<int> slots(const std::array<int, 9>& bag) { return {bag.begin() + 1, bag.end()}; }

  // Every page of the next message window is read, then it is closed with PUSH.
  void read() {
    host.then("textw", [this](Form& f) {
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
  // The question of the next message window is read and answered; the reply is read too.
  void answer(bool yes) {
    host.then("textw", [this, yes](Form& f) {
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

  // Event n of the current map.
  void event(int n, const std::string& kind, const std::string& line1, const std::string& line2 = "") {
    g.map.eventKind[n] = kind;
    g.map.eventText[1][n] = line1;
    g.map.eventText[2][n] = line2;
  }

  std::string status() const { return w[rpgw::Label2].caption; }

  std::vector<std::string> pages;     // every page read, in order
  std::vector<std::string> captions;  // the caption of every message window read
};

}  // namespace nomorika::test
