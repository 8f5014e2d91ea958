#include "platform/form.h"

#include <stdexcept>

#include "state/text.h"

namespace nomorika {

Control& Form::add(Control c) {
  controls.push_back(std::move(c));
  return controls.back();
}

Control* Form::find(const std::string& controlName) {
  for (auto& c : controls)
    if (c.name == controlName) return &c;
  return nullptr;
}
const Control* Form::find(const std::string& controlName) const {
  return const_cast<Form*>(this)->find(controlName);
}
Control& Form::operator[](const std::string& controlName) {
  if (Control* c = find(controlName)) return *c;
  throw std::out_of_range("no control " + controlName + " on " + name);
}
const Control& Form::operator[](const std::string& controlName) const {
  return const_cast<Form&>(*this)[controlName];
}

void Form::setFocus(const std::string& controlName) {
  focus = controlName;
  ++focusSerial;
}

void clickControl(Form& f, const std::string& controlName) {
  Control& c = f[controlName];
  if (!c.visible || !c.enabled) return;
  if (c.kind == ControlKind::Option) c.value = 1;
  if (c.onClick) c.onClick();
}

bool pressKey(Form& f, int keyCode, int shift) {
  if (f.keyPreview && f.onKeyDown && f.onKeyDown(keyCode, shift)) return true;
  Control* focused = f.find(f.focus);
  if (focused && focused->onKeyDown && focused->onKeyDown(keyCode)) return true;
  if (keyCode == key::Enter && !f.defaultButton.empty()) {
    bool onButton = focused && (focused->kind == ControlKind::Button || focused->kind == ControlKind::PictureButton);
    if (!onButton) {
      clickControl(f, f.defaultButton);
      return true;
    }
    if (focused) {
      clickControl(f, focused->name);
      return true;
    }
  }
  return false;
}

void releaseKey(Form& f, int keyCode, int shift) {
  if (f.keyPreview && f.onKeyUp) f.onKeyUp(keyCode, shift);
}

bool typeChar(Form& f, char32_t ch) {
  if (f.keyPreview && f.onKeyPress && f.onKeyPress(ch)) return true;
  Control* focused = f.find(f.focus);
  if (!focused || focused->kind != ControlKind::Text || !focused->enabled || !focused->visible) return false;
  if (ch < 32) return false;
  if (focused->maxLength > 0 && int(charCount(focused->text)) >= focused->maxLength) return true;
  focused->text += toUtf8(std::u32string(1, ch));
  if (focused->onChange) focused->onChange();
  return true;
}

void tickTimer(Form& f, const std::string& timerName) {
  Control& t = f[timerName];
  if (t.enabled && t.onTimer) t.onTimer();
}

void clickListLine(Form& f, const std::string& listName, int line) {
  Control& list = f[listName];
  if (!list.visible || !list.enabled || line < 0 || line >= int(list.items.size())) return;
  list.listIndex = line;
  if (list.onClick) list.onClick();
}

}  // namespace nomorika
