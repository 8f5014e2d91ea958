#pragma once
// The designs of the game's windows: places and sizes in twips, captions, colours and fonts.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace colors {
constexpr Pixel darkBlue = rgb(0, 0, 128);
constexpr Pixel blue = rgb(0, 0, 255);
constexpr Pixel teal = rgb(0, 128, 128);
constexpr Pixel lightYellow = rgb(255, 255, 192);
constexpr Pixel olive = rgb(128, 128, 0);
constexpr Pixel cyan = rgb(0, 255, 255);
constexpr Pixel silver = rgb(192, 192, 192);
constexpr Pixel buttonFace = rgb(192, 192, 192);
constexpr Pixel white = rgb(255, 255, 255);
}  // namespace colors

// The main window: setup screen first, map screen once an adventure starts.
Form MakeRpgw();
// The confirmation dialog of the setup screen.
std::unique_ptr<Form> MakeOkw();
// The message window: the text area `mado` and the buttons はい, いいえ and PUSH (hidden at load).
std::unique_ptr<Form> MakeTextw();
// The quit dialog with its three choices.
std::unique_ptr<Form> MakeEndw();
// The OK window of the battle.
std::unique_ptr<Form> MakeClickw();

// Small builders for design tables.
Control button(const char* name, const char* caption, Twips place, bool visible = true);
Control label(const char* name, const char* caption, Twips place, Pixel back);
Control option(const char* name, const char* caption, Twips place, Pixel back);

}  // namespace nomorika
