#pragma once
// The game's windows: the main window, alive for the whole run, and the dialogs, each loaded
// afresh from its design for every showing. Which dialogs exist, in which order a close from
// outside unloads them, and which design each is made from is the window registry; the main
// window's wiring fills it in at start-up.
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace nomorika {

using Design = std::unique_ptr<Form> (*)();

// A row of the window registry.
struct WindowRow {
  const char* name;
  Design design;
};

class Windows {
 public:
  Form Rpgw;

  // Takes the registry: the dialogs in their unload order, each with its design.
  void install(const std::vector<WindowRow>& rows);
  // Loads dialog `name` afresh from its design and returns it. The form it replaces stays
  // alive in `previous` until the caller lets it go (a dialog may be loaded from its own
  // handler). An unknown name is a programming error and throws std::logic_error.
  Form& load(const std::string& name, std::unique_ptr<Form>& previous);
  // The loaded form of dialog `name`, or nullptr while it has not been loaded.
  Form* loaded(const std::string& name);
  // The main window, then every loaded dialog, in the registry's order.
  std::vector<Form*> inUnloadOrder();

 private:
  struct Slot {
    WindowRow row;
    std::unique_ptr<Form> form;
  };
  Slot& slot(const std::string& name);
  std::vector<Slot> slots_;
};

}  // namespace nomorika
