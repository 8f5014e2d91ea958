/*
 * Stands in for a window system: showModal hands queued steps to the open form until one of them
 * closes it, and nested modal forms draw on the same queue.
 */
#include "scripted_host.h"

#include <stdexcept>

namespace nomorika::test {

void ScriptedHost::show(Form& f) {
  f.shown = true;
  f.modal = false;
  if (!mainForm) mainForm = &f;
}

void ScriptedHost::showModal(Form& f) {
  f.shown = true;
  f.modal = true;
  modalShown.push_back(f.name);
  modalStack.push_back(&f);
  while (f.shown) {
    if (script.empty()) {
      modalStack.pop_back();
      throw std::runtime_error("the script ran out while " + f.name + " was open");
    }
    // Taken off the queue before it runs, so a step that opens another modal form leaves the
    // following step at the front for it.
    Step step = std::move(script.front());
    script.pop_front();
    if (step.form != f.name) {
      modalStack.pop_back();
      throw std::runtime_error("a step for " + step.form + " came while " + f.name + " was open");
    }
    step.act(f);
  }
  modalStack.pop_back();
}

void ScriptedHost::close(Form& f) {
  f.shown = false;
}

bool ScriptedHost::isActive(const Form& f) const {
  if (!modalStack.empty()) return modalStack.back() == &f;
  return mainActive && &f == mainForm;
}

}  // namespace nomorika::test
