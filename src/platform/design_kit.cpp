/*
 * Fills plain Control and Form values from the arguments and leaves the rest at the form model's
 * defaults. No handlers are attached and no control joins a form here; the caller does both.
 */
#include "platform/design_kit.h"

namespace nomorika {

Control button(const char* name, const char* caption, Twips place, bool visible) {
  Control c;
  c.name = name;
  c.kind = ControlKind::Button;
  c.caption = caption;
  c.place = place;
  c.visible = visible;
  c.backColor = colors::buttonFace;
  c.font = {kPGothic, 12};
  return c;
}

Control label(const char* name, const char* caption, Twips place, Pixel back) {
  Control c;
  c.name = name;
  c.kind = ControlKind::Label;
  c.caption = caption;
  c.place = place;
  c.backColor = back;
  c.font = {kPGothic, 12};
  return c;
}

Control option(const char* name, const char* caption, Twips place, Pixel back) {
  // Starts from a label to share its font and colours; value stays 0, so the option begins
  // unchosen.
  Control c = label(name, caption, place, back);
  c.kind = ControlKind::Option;
  return c;
}

std::unique_ptr<Form> dialog(const char* name, const char* caption, Twips place, Pixel back,
                             const char* defaultButton) {
  auto f = std::make_unique<Form>();
  f->name = name;
  f->caption = caption;
  f->place = place;
  f->backColor = back;
  f->defaultButton = defaultButton;
  return f;
}

Control pictureBox(const char* name, Twips place, Pixel back, int w, int h) {
  Control c;
  c.name = name;
  c.kind = ControlKind::Picture;
  c.place = place;
  c.backColor = back;
  // Width and height fall back separately: 3000 twips without a given w make 200 pixels. Copies of
  // the control share this one picture through the pointer.
  c.picture = std::make_shared<Picture>(w > 0 ? w : place.width / kTwipsPerPixel,
                                        h > 0 ? h : place.height / kTwipsPerPixel, back);
  return c;
}

}  // namespace nomorika
