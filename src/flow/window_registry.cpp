#include "flow/window_registry.h"

#include "dialogs/clickw_design.h"
#include "dialogs/textw_design.h"
#include "flow/endw_design.h"
#include "flow/okw_design.h"

namespace nomorika {

const std::vector<WindowRow>& WindowRegistry() {
  static const std::vector<WindowRow> rows = {
      {"textw", MakeTextw},
      {"endw", MakeEndw},
      {"clickw", MakeClickw},
      {"okw", MakeOkw},
  };
  return rows;
}

}  // namespace nomorika
