#include "places/bag_window.h"

#include <memory>

#include "dialogs/open_dialog.h"
#include "places/itemw_design.h"
#include "state/game.h"

namespace nomorika {

std::vector<std::string> BagRows(const std::array<int, 9>& bag, const std::string* names, int nameCount) {
  std::vector<std::string> rows;
  for (int i = 1; i <= 8; ++i) {
    const int n = bag[i];
    if (n < 1 || n >= nameCount || names[n].empty()) break;
    rows.push_back(names[n]);
  }
  return rows;
}

void CloseUpBag(std::array<int, 9>& bag, int slot) {
  if (slot < 1 || slot > 8) return;
  for (int i = slot; i < 8; ++i) bag[i] = bag[i + 1];
  bag[8] = 0;
}

namespace {

// An empty bag says so where a picked row would stand, since its list has nothing to show.
constexpr const char* kEmptyBag = "何も持っていません";

// The handlers share the choice, which outlives the window's showing.
void Wire(Game& g, Form& f, const std::shared_ptr<BagChoice>& choice) {
  using namespace itemw;
  f[List1].onClick = [&f, choice] {
    const int row = f[List1].listIndex;
    if (row < 0 || row >= int(f[List1].items.size())) return;
    choice->bagSlot = f[List1].listIndex + 1;
    f[Label1].caption = f[List1].items[f[List1].listIndex];
    f[Command1].visible = true;
    f[Command2].visible = true;
    f.setFocus(Command1);
  };
  // The list stays usable after an action was chosen: OK then applies the action chosen last
  // to the row picked last.
  auto chooser = [&f, choice](int action, const char* other) {
    return [&f, choice, action, other] {
      choice->bagAction = action;
      f[other].visible = false;
      f[Command4].visible = true;
      f.setFocus(Command4);
    };
  };
  f[Command1].onClick = chooser(1, Command2);
  f[Command2].onClick = chooser(2, Command1);
  f[Command4].onClick = [&g, &f, choice] {
    if (f[Label1].caption.empty()) choice->bagSlot = 0;
    g.host.close(f);
  };
  f[Command3].onClick = [&f, choice] {
    f[Label1].caption = f[List1].items.empty() ? kEmptyBag : "";
    for (const char* b : {Command1, Command2, Command4}) f[b].visible = false;
    *choice = BagChoice{};
  };
  f[Command5].onClick = [&g, &f, choice] {
    *choice = BagChoice{};
    g.host.close(f);
  };
}

}  // namespace

BagChoice RunBagWindow(Game& g, const char* firstAction, const char* secondAction,
                       const std::vector<std::string>& rows, std::optional<Twips> bottomRight) {
  auto choice = std::make_shared<BagChoice>();
  OpenDialog(g, "itemw", [&](Form& f) {
    f[itemw::Command1].caption = firstAction;
    f[itemw::Command2].caption = secondAction;
    f[itemw::List1].items = rows;
    f[itemw::List1].listIndex = -1;
    if (rows.empty()) f[itemw::Label1].caption = kEmptyBag;
    if (bottomRight) {
      f.place.left = bottomRight->left - f.place.width;
      f.place.top = bottomRight->top - f.place.height;
    }
    Wire(g, f, choice);
  });
  return *choice;
}

}  // namespace nomorika
