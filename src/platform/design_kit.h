#pragma once
// What the design tables of the game's windows are made of: the design's colours and small
// builders for buttons, labels, option buttons and fixed dialogs.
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

Control button(const char* name, const char* caption, Twips place, bool visible = true);
Control label(const char* name, const char* caption, Twips place, Pixel back);
Control option(const char* name, const char* caption, Twips place, Pixel back);
// A picture box filled with `back`; its image is the control's size in pixels unless w x h is given.
Control pictureBox(const char* name, Twips place, Pixel back, int w = 0, int h = 0);

// A fixed dialog without a window menu; `place` is its outer size at load.
std::unique_ptr<Form> dialog(const char* name, const char* caption, Twips place, Pixel back,
                             const char* defaultButton);

}  // namespace nomorika
