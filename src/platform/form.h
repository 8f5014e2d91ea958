#pragma once
// The form model: the game's windows as plain objects built from their design tables.
// Controls hold their state; handlers are the game's code. A binding (Qt, or the scripted
// host of the tests) shows a form, keeps the display in step with it and feeds it events.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace nomorika {

struct DataError;

enum class ControlKind { Button, PictureButton, Option, List, Text, HScroll, Label, Timer, Picture, Shape };

// Places and sizes in twips (15 twips to a pixel).
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
};
constexpr int kTwipsPerPixel = 15;

struct Font {
  std::string face;  // the design's face; the binding picks a Japanese font that matches it
  double points = 9;
};
inline const char* const kGothic = "ＭＳ ゴシック";
inline const char* const kPGothic = "ＭＳ Ｐゴシック";

// Key codes as the game's key handlers see them.
namespace key {
constexpr int Back = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34,
              End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, F1 = 112;
}

enum class WindowState { Normal, Minimized };

struct Control {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string caption;
  Twips place;
  bool visible = true;
  bool enabled = true;
  Pixel backColor = rgb(192, 192, 192);
  Pixel foreColor = kBlack;
  bool opaque = true;  // false: a label that lets the form's colour through
  Font font;
  enum class Align { Left, Right, Center } align = Align::Left;  // labels: where the text stands

  int value = 0;               // option buttons: 1 when chosen; scroll bars: the position
  int minimum = 0, maximum = 0;  // scroll bars
  std::string text;            // text boxes
  bool textSelected = false;   // text boxes: the whole text is selected, so typing replaces it
  int maxLength = 0;           // text boxes, in characters; 0 = no limit
  std::vector<std::string> items;  // list boxes
  int listIndex = -1;          // list boxes: the selected line from 0, -1 = none
  int interval = 0;            // timers, in milliseconds; a timer runs while enabled
  std::shared_ptr<Picture> picture;  // picture boxes and picture buttons

  std::function<void()> onClick;
  std::function<void()> onTimer;
  std::function<void()> onChange;          // text boxes, after the text changed by typing
  std::function<bool(int keyCode)> onKeyDown;  // true = the key was used up
  // Buttons that act on a click only: Enter and Space pressed while they hold the focus do
  // nothing (the map's direction buttons, so paging through messages never walks the hero).
  bool clickOnly = false;
};

struct Form {
  std::string name;
  std::string caption;
  Twips place;  // outer place and size
  Pixel backColor = rgb(192, 192, 192);
  Font font{kPGothic, 9};
  bool windowMenu = false;  // a close box and window menu (only the main window has one)
  bool minimizeBox = false;
  bool keyPreview = false;
  std::string defaultButton;  // Enter clicks it unless a button has the focus
  // Escape and the title bar's close box click it; a window without one ignores both.
  std::string cancelButton;
  // Why a dialog has no default button, or no way out by Escape and its close box (a window
  // that must be answered); every dialog names its buttons or says why not.
  std::string noDefaultBecause;
  std::string noCancelBecause;
  std::vector<Control> controls;

  bool shown = false;
  bool modal = false;
  WindowState state = WindowState::Normal;
  std::string focus;             // the control with the focus
  std::uint64_t focusSerial = 0;  // grows with every focus request

  // Handlers of the form itself.
  std::function<bool(int keyCode, int shift)> onKeyDown;  // key preview; true = used up
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<bool(char32_t ch)> onKeyPress;  // key preview of characters; true = used up
  std::function<void()> onResize;               // after `state` changed
  std::function<void(int mode)> onQueryUnload;  // closed from outside: 0 close box, 3 task list
  std::function<void()> onActivate;              // the window got the keyboard back
  // Bad data met by any of this form's handlers ends up here (the game reports it and ends).
  std::function<void(const DataError&)> onDataError;

  Control& add(Control c);
  Control& operator[](const std::string& controlName);
  const Control& operator[](const std::string& controlName) const;
  Control* find(const std::string& controlName);
  const Control* find(const std::string& controlName) const;

  void setFocus(const std::string& controlName);

  // Design size in pixels.
  int widthPx() const { return place.width / kTwipsPerPixel; }
  int heightPx() const { return place.height / kTwipsPerPixel; }
};

// Event routing shared by every binding, so the tests and the real windows behave alike. Every
// handler runs through these, so a data error raised in any of them reaches onDataError.
// A click reaches a control only while it is visible and enabled.
void clickControl(Form& f, const std::string& controlName);
// A key goes first to the form (key preview), then to the focused control; Enter then clicks
// the focused button, or else the default button; Escape clicks the cancel button. Returns true
// when the key was used up.
bool pressKey(Form& f, int keyCode, int shift = 0);
void releaseKey(Form& f, int keyCode, int shift = 0);
// A typed character: key preview, then the focused text box (which takes it within its length).
bool typeChar(Form& f, char32_t ch);
// One tick of the named timer, if it is enabled.
void tickTimer(Form& f, const std::string& timerName);
// Chooses list line `line` (from 0) and clicks the list.
void clickListLine(Form& f, const std::string& listName, int line);
// The user edited a text box (the binding passes the whole new text) or moved a scroll bar.
void editText(Form& f, const std::string& controlName, const std::string& text);
void moveScroll(Form& f, const std::string& controlName, int value);
// The window was minimised or restored.
void changeWindowState(Form& f, WindowState state);
// The window is being closed from outside the game (0 close box, 3 task list).
void closeFromOutside(Form& f, int mode);
// The window became the active window (it has the keyboard again).
void activateForm(Form& f);
// The close box of a dialog: what its way out does (its cancel button, while that is shown and
// enabled); nothing for a window that must be answered.
void clickCancel(Form& f);
// Option buttons that belong together: choosing one clears the others.
using OptionGroup = std::span<const char* const>;
void chooseOption(Form& f, OptionGroup group, const std::string& chosen);
// The chosen option's place in the group, from 0; -1 when none is chosen.
int chosenOption(const Form& f, OptionGroup group);
// A character typed outside a text box, for the form's key preview. True when used up.
bool previewChar(Form& f, char32_t ch);

}  // namespace nomorika
