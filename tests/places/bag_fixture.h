#pragma once
// A started game for the bag and food window: names for every item and food, the hero's name,
// and a scripted pupil who works the bag window and reads the pages that follow.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text.h"
#include "flow_fixture.h"
#include "places/itemw_design.h"
#include "state/main_window_names.h"

namespace nomorika::test {

class BagWindowTest : public FlowTest {
 protected:
  void SetUp() override {
    StartUp(g, dir.dir());
    w.place.left = 1500;
    w.place.top = 900;
    g.hero.heroName = "ゆうと ";
    for (int n = 1; n < int(g.tables.itemName.size()); ++n) g.tables.itemName[n] = "道具" + NumText(n);
    for (int n = 1; n < int(g.tables.foodName.size()); ++n) g.tables.foodName[n] = "食" + NumText(n);
  }

  static void fill(std::array<int, 9>& bag, std::initializer_list<int> contents) {
    bag.fill(0);
    int i = 1;
    for (int n : contents) bag[i++] = n;
  }
  static std::vector<int> slots(const std::array<int, 9>& bag) { return {bag.begin() + 1, bag.end()}; }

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
  // The next message page is read (every row printed in it, joined) and closed with PUSH.
  void readPage() {
    host.then("textw", [this](Form& f) {
      std::string text;
      for (const std::string& row : f["mado"].picture->rows()) text += row;
      pages.push_back(text);
      clickControl(f, "push");
    });
  }

  std::vector<std::string> pages;  // the message pages read, in order
};

}  // namespace nomorika::test
