/*
 * Carries events from a binding to the game's handlers. Each entry point first updates the
 * control's state, where the event changes it, and then runs the handler through Run or Dispatch,
 * so the handler sees the new state. Dispatch passes a DataError to the form's onDataError.
 * Controls are looked up by name in the order they were added.
 */
#include "platform/form.h"

#include <stdexcept>

#include "base/datafile.h"
#include "base/text.h"

namespace nomorika {

// The reference lasts only until the next add, which may move the controls in memory.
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
// An unknown name throws out_of_range, which Dispatch does not catch, since it handles only
// DataError.
Control& Form::operator[](const std::string& controlName) {
  if (Control* c = find(controlName)) return *c;
  throw std::out_of_range("no control " + controlName + " on " + name);
}
const Control& Form::operator[](const std::string& controlName) const {
  return const_cast<Form&>(*this)[controlName];
}

void Form::setFocus(const std::string& controlName) {
  focus = controlName;
  // Grows even when the same control is named again, so a repeated request can still be noticed.
  ++focusSerial;
}

namespace {

// Runs one handler of `f`. The report is copied first: a handler may close and free its form.
template <class R, class F>
R Dispatch(Form& f, F handler, R otherwise) {
  auto report = f.onDataError;
  try {
    return handler();
  } catch (const DataError& e) {
    // Without a report the error goes on to the caller. With one, `otherwise` is the result once
    // the report returns; the key handlers pass true, so a failed key counts as used up.
    if (!report) throw;
    report(e);
  }
  return otherwise;
}

void Run(Form& f, const std::function<void()>& handler) {
  if (handler) Dispatch(f, [&] { handler(); return 0; }, 0);
}

bool IsButton(const Control* c) {
  return c && (c->kind == ControlKind::Button || c->kind == ControlKind::PictureButton);
}

}  // namespace

void clickControl(Form& f, const std::string& controlName) {
  Control& c = f[controlName];
  if (!c.visible || !c.enabled) return;
  // Sets only this option; clearing the others of its group is left to chooseOption.
  if (c.kind == ControlKind::Option) c.value = 1;
  Run(f, c.onClick);
}

bool pressKey(Form& f, int keyCode, int shift) {
  // A handler that closes and frees the form must return true, because a false lets the code below
  // go on reading it.
  if (f.keyPreview && f.onKeyDown && Dispatch(f, [&] { return f.onKeyDown(keyCode, shift); }, true)) return true;
  Control* focused = f.find(f.focus);
  if (focused && focused->onKeyDown && Dispatch(f, [&] { return focused->onKeyDown(keyCode); }, true)) return true;
  // Must come before the Enter step, or Enter on such a button would click it.
  if ((keyCode == key::Enter || keyCode == key::Space) && focused && focused->clickOnly) return true;
  if (keyCode == key::Enter) {
    // A focused button wins over the default one. The key counts as used up even if the target is
    // hidden or disabled and clickControl ignores it.
    const std::string target = IsButton(focused) ? focused->name : f.defaultButton;
    if (target.empty()) return false;
    clickControl(f, target);
    return true;
  }
  if (keyCode == key::Escape && !f.cancelButton.empty()) {
    clickCancel(f);
    return true;
  }
  return false;
}

void releaseKey(Form& f, int keyCode, int shift) {
  if (f.keyPreview && f.onKeyUp) Run(f, [&] { f.onKeyUp(keyCode, shift); });
}

bool previewChar(Form& f, char32_t ch) {
  return f.keyPreview && f.onKeyPress && Dispatch(f, [&] { return f.onKeyPress(ch); }, true);
}

bool typeChar(Form& f, char32_t ch) {
  if (previewChar(f, ch)) return true;
  Control* focused = f.find(f.focus);
  if (!focused || focused->kind != ControlKind::Text || !focused->enabled || !focused->visible) return false;
  if (ch < 32) return false;
  // Selected text is dropped before the length test, so a full box still takes a character that
  // replaces its selection. Otherwise a full box uses up the character without changing.
  std::string text = focused->textSelected ? std::string() : focused->text;
  if (focused->maxLength > 0 && int(charCount(text)) >= focused->maxLength) return true;
  editText(f, focused->name, text + toUtf8(std::u32string(1, ch)));
  return true;
}

void editText(Form& f, const std::string& controlName, const std::string& text) {
  Control& c = f[controlName];
  c.text = text;
  c.textSelected = false;
  Run(f, c.onChange);
}

void moveScroll(Form& f, const std::string& controlName, int value) {
  Control& c = f[controlName];
  // An unchanged position runs no handler, so setting the same value again has no effect.
  if (c.value == value) return;
  c.value = value;
  Run(f, c.onChange);
}

void changeWindowState(Form& f, WindowState state) {
  if (f.state == state) return;
  f.state = state;
  Run(f, f.onResize);
}

void closeFromOutside(Form& f, int mode) {
  if (f.onQueryUnload) Run(f, [&] { f.onQueryUnload(mode); });
}

void activateForm(Form& f) { Run(f, f.onActivate); }

void clickCancel(Form& f) {
  if (!f.cancelButton.empty()) clickControl(f, f.cancelButton);
}

void chooseOption(Form& f, OptionGroup group, const std::string& chosen) {
  // Writes every option of the group without running onClick; a name outside the group clears them
  // all.
  for (const char* o : group) f[o].value = chosen == o ? 1 : 0;
}

int chosenOption(const Form& f, OptionGroup group) {
  for (std::size_t i = 0; i < group.size(); ++i)
    if (f[group[i]].value == 1) return int(i);
  return -1;
}

void tickTimer(Form& f, const std::string& timerName) {
  Control& t = f[timerName];
  if (t.enabled) Run(f, t.onTimer);
}

void clickListLine(Form& f, const std::string& listName, int line) {
  Control& list = f[listName];
  if (!list.visible || !list.enabled || line < 0 || line >= int(list.items.size())) return;
  // Set before the click because the handler reads listIndex to learn the chosen line.
  list.listIndex = line;
  Run(f, list.onClick);
}

}  // namespace nomorika
