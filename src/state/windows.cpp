/*
 * Keeps one slot per dialog, in registry order, and holds a form in it only once that dialog has
 * been loaded. install must run first, because a name without a slot throws.
 */
#include "state/windows.h"

#include <stdexcept>

namespace nomorika {

void Windows::install(const std::vector<WindowRow>& rows) {
  slots_.clear();
  for (const WindowRow& r : rows) slots_.push_back({r, nullptr});
}

Windows::Slot& Windows::slot(const std::string& name) {
  for (Slot& s : slots_)
    if (name == s.row.name) return s;
  throw std::logic_error("no window named " + name + " in the window registry");
}

Form& Windows::load(const std::string& name, std::unique_ptr<Form>& previous) {
  Slot& s = slot(name);
  // Any form previous already held is destroyed here, and the slot stays empty if design throws.
  previous = std::move(s.form);
  s.form = s.row.design();
  return *s.form;
}

Form* Windows::loaded(const std::string& name) { return slot(name).form.get(); }

std::vector<Form*> Windows::inUnloadOrder() {
  std::vector<Form*> forms{&Rpgw};
  for (Slot& s : slots_)
    if (s.form) forms.push_back(s.form.get());
  return forms;
}

}  // namespace nomorika
