#include "map/map_keys.h"

#include <initializer_list>

#include "flow/quitting.h"
#include "map/map_world.h"
#include "map/pending_places.h"
#include "platform/form.h"
#include "state/game.h"

namespace nomorika {

namespace {

bool IsOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The map commands started from the keyboard: no encounter meanwhile, the people stop
// walking, and the focus stays where it was.
template <class F>
void KeyCommand(Game& g, F action) {
  g.flags.commandBusy = 1;
  g.flags.mapPaused = kTrue;
  action();
  g.flags.commandBusy = 0;
}

}  // namespace

bool MapKeyDown(Game& g, int code) {
  if (g.flags.keyArmed == 0) return false;
  g.flags.keyArmed = 0;
  Form& w = g.win.Rpgw;
  auto enabled = [&w](const char* c) { return w[c].enabled; };
  auto visible = [&w](const char* c) { return w[c].visible; };

  // The arrow keys act exactly as their direction buttons.
  const struct {
    int code;
    const char* button;
  } arrows[] = {{key::Left, "button1"}, {key::Right, "button2"}, {key::Up, "button3"}, {key::Down, "button4"}};
  for (const auto& a : arrows) {
    if (code == a.code && enabled(a.button)) {
      if (w[a.button].onClick) w[a.button].onClick();
      return true;
    }
  }

  if (code == key::End && visible("Command7")) {
    g.flags.mapPaused = kTrue;
    g.host.help(HelpCommand::Contents, 0);
    return true;
  }
  // The letter keys answer in either case and in kana input (ﾓ, ﾀ, ｺ, ﾊ, ﾆ, ﾄ).
  if (IsOneOf(code, {'M', 'm', 211}) && visible("Command1")) {
    MapOverview(g);
    return true;
  }
  if (IsOneOf(code, {'Q', 'q', 192}) && visible("Command6")) {
    KeyCommand(g, [&] {
      std::string focus = w.focus;
      QuitCommand(g);
      if (w.focus != focus) w.setFocus(focus);
    });
    return true;
  }
  if (IsOneOf(code, {'B', 'b', 186}) && visible("Command4")) {
    KeyCommand(g, [&] { CrestWindow(g); });
    return true;
  }
  if (IsOneOf(code, {'F', 'f', 202}) && visible("Command2")) {
    KeyCommand(g, [&] { FoodMenu(g); });
    return true;
  }
  if (IsOneOf(code, {'I', 'i', 198}) && visible("Command3")) {
    KeyCommand(g, [&] { ItemMenu(g); });
    return true;
  }
  if (IsOneOf(code, {'S', 's', 196}) && visible("Command1")) {
    KeyCommand(g, [&] { Investigate(g, true); });
    return true;
  }
  return false;
}

}  // namespace nomorika
