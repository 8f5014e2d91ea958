/*
 * Wires the main window: it builds the form, attaches the handlers of the setup screen and the map
 * screen, and routes keys and buttons to shared actions. The handlers capture the Game by
 * reference, so it must outlive the window. Two flags link them: keyArmed lets a key press act
 * once until a release, a dialog's end or the window's activation arms it again, and commandBusy
 * marks a running map command.
 */
#include "flow/main_window.h"

#include <initializer_list>

#include "dialogs/window_closing.h"
#include "flow/help.h"
#include "flow/quitting.h"
#include "flow/record_window.h"
#include "flow/rpgw_design.h"
#include "flow/settings.h"
#include "flow/setup_screen.h"
#include "flow/walking.h"
#include "flow/window_registry.h"
#include "map/map_drawing.h"
#include "map/map_overview.h"
#include "places/bag.h"
#include "places/crests.h"
#include "places/food.h"
#include "places/treasure.h"
#include "platform/data_error_report.h"
#include "sound/sound.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

bool IsOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// A map command: no encounter meanwhile and the people stop walking. Started by its button,
// the focus then goes back to the first direction button; started by its key, it stays.
template <class F>
void MapCommand(Game& g, bool byButton, F action) {
  // mapPaused is set here but not cleared, whereas commandBusy is held just for the action and the
  // return of the focus.
  g.flags.mapPaused = kTrue;
  g.flags.commandBusy = 1;
  action();
  if (byButton) g.win.Rpgw.setFocus(rpgw::button1);
  g.flags.commandBusy = 0;
}

}  // namespace

void InstallMainWindow(Game& g) {
  using namespace rpgw;
  Form& w = g.win.Rpgw;
  // Replaces the whole form, so it has to come before the handlers are attached; those set earlier
  // would be lost.
  w = MakeRpgw();
  g.win.install(WindowRegistry());
  w.onDataError = [&g](const DataError& e) { ReportDataError(g.host, e); };

  // The setup screen.
  w[List1].onClick = [&g] { SetupListClick(g); };
  w[ok].onClick = [&g] { SetupConfirmName(g, true); };
  w[kiroku].onClick = [&g] { SetupRecordButton(g); };
  w[Text1].onKeyDown = [&g](int code) {
    if (code != key::Enter) return false;
    SetupConfirmName(g, false);
    return true;
  };
  w[Text1].onChange = [&g] {
    if (SanitizeHeroName(g.win.Rpgw[Text1].text)) g.host.beep();
  };
  w[settei].onClick = [&g] { SettingsWindow(g); };
  for (const char* o : kLevelOptions) w[o].onClick = [&g, o] { chooseOption(g.win.Rpgw, kLevelOptions, o); };

  // Both screens.
  w.onKeyDown = [&g](int code, int) { return MapKeyDown(g, code); };
  w.onKeyUp = [&g](int, int) { g.flags.keyArmed = kTrue; };
  // Back from a dialog, a battle or the help window, whose window took the last key's release.
  w.onActivate = [&g] { g.flags.keyArmed = kTrue; };
  w.onResize = [&g] { RpgwResize(g); };
  w.onQueryUnload = [&g](int mode) { RpgwQueryUnload(g, mode); };
  w[Command7].onClick = [&g] { HelpButton(g); };

  // The map screen.
  for (int b = 1; b <= 4; ++b) w[kDirectionButtons[b - 1]].onClick = [&g, b] { DirectionButton(g, b); };
  w[Timer1].onTimer = [&g] { MapTimerTick(g); };
  // The overview does not go through MapCommand here, so this handler gives the focus back itself.
  w[Command1].onClick = [&g] {
    MapOverview(g);
    g.win.Rpgw.setFocus(button1);
  };
  w[Command2].onClick = [&g] { MapCommand(g, true, [&] { FoodMenu(g); }); };
  w[Command3].onClick = [&g] { MapCommand(g, true, [&] { ItemMenu(g); }); };
  w[Command4].onClick = [&g] { MapCommand(g, true, [&] { CrestWindow(g); }); };
  w[Command5].onClick = [&g] { MapCommand(g, true, [&] { Investigate(g, false); }); };
  w[Command6].onClick = [&g] { QuitCommand(g); };

  // The player's settings, kept from the last run.
  LoadSettings(g);
}

void ShowDirectionPictures(Game& g) {
  for (int i = 0; i < 4; ++i) {
    auto pic = std::make_shared<Picture>(32, 32);
    // The strip holds four tiles 32 pixels wide in button order: i = 2 copies from x = 64.
    pic->blitFrom(0, 0, 32, 32, g.pictures.buttons, 32 * i, 0, RasterOp::Copy);
    g.win.Rpgw[rpgw::kDirectionButtons[i]].picture = pic;
  }
}

bool MapKeyDown(Game& g, int code) {
  using namespace rpgw;
  // Holding a key down repeats the event; without this test one long press would run a command
  // several times.
  if (g.flags.keyArmed == 0) return false;
  // Cleared even for a key that matches nothing below; its release arms the keys again.
  g.flags.keyArmed = 0;
  Form& w = g.win.Rpgw;
  auto visible = [&w](const char* c) { return w[c].visible; };

  // The arrow keys act exactly as their direction buttons.
  const int arrows[] = {key::Left, key::Right, key::Up, key::Down};
  for (int d = 0; d < 4; ++d) {
    if (code == arrows[d] && w[kDirectionButtons[d]].enabled) {
      clickControl(w, kDirectionButtons[d]);
      return true;
    }
  }

  if (code == key::End && visible(Command7)) {
    // Unlike HelpButton, this leaves the focus where it is.
    g.flags.mapPaused = kTrue;
    g.host.help(g.dirs.helpFile, HelpCommand::Contents, 0);
    return true;
  }
  if (code == kMuteKey) {
    ToggleMute(g);
    return true;
  }
  // The letter keys answer in either case and in kana input (ﾓ, ﾀ, ｺ, ﾊ, ﾆ, ｽ, ﾄ, ﾗ).
  if (IsOneOf(code, {'M', 'm', 211}) && visible(Command1)) {
    MapOverview(g);
    return true;
  }
  if (IsOneOf(code, {'Q', 'q', 192}) && visible(Command6)) {
    MapCommand(g, false, [&] {
      // QuitCommand may move the focus, but a command started by its key should leave it as it
      // was, so it is saved and put back.
      std::string focus = w.focus;
      QuitCommand(g);
      if (w.focus != focus) w.setFocus(focus);
    });
    return true;
  }
  if (IsOneOf(code, {'B', 'b', 186}) && visible(Command4)) {
    MapCommand(g, false, [&] { CrestWindow(g); });
    return true;
  }
  if (IsOneOf(code, {'F', 'f', 202}) && visible(Command2)) {
    MapCommand(g, false, [&] { FoodMenu(g); });
    return true;
  }
  if (IsOneOf(code, {'I', 'i', 198}) && visible(Command3)) {
    MapCommand(g, false, [&] { ItemMenu(g); });
    return true;
  }
  // From here on the keys do not test a button of their own: Command1's visibility stands for the
  // map screen being up.
  if (IsOneOf(code, {'R', 'r', 189}) && visible(Command1)) {
    MapCommand(g, false, [&] { OpenRecordWindow(g, g.books.slotIndex, g.hero.heroName); });
    return true;
  }
  if (IsOneOf(code, {'S', 's', 196}) && visible(Command1)) {
    MapCommand(g, false, [&] { Investigate(g, true); });
    return true;
  }
  if (IsOneOf(code, {'O', 'o', 215}) && visible(Command1)) {
    MapCommand(g, false, [&] { SettingsWindow(g); });
    return true;
  }
  return false;
}

void RpgwResize(Game& g) {
  Form& w = g.win.Rpgw;
  // Forces the fixed outer size again, which undoes a resize, before the minimized state is passed
  // on.
  w.place.width = 9660;
  w.place.height = 7275;
  MainWindowResized(g, w.state == WindowState::Minimized);
}

void RpgwQueryUnload(Game& g, int mode) {
  // The close box goes to CloseBoxQuit and not to the common rule, which would end the program at
  // once.
  if (mode == 0) {
    CloseBoxQuit(g);
    return;
  }
  // OnQueryUnload ends the program without closing the sound, so that is done here first.
  if (mode == 3) CloseSound(g);
  OnQueryUnload(g, mode);
}

}  // namespace nomorika
