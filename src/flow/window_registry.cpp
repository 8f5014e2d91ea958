/*
 * Pairs the name of each dialog with the function that builds its form, in one table that callers
 * read through WindowRegistry.
 */
#include "flow/window_registry.h"

#include "battle/deadw_design.h"
#include "battle/pracw_design.h"
#include "dialogs/clickw_design.h"
#include "dialogs/textw_design.h"
#include "flow/endw_design.h"
#include "flow/kirokuw_design.h"
#include "flow/okw_design.h"
#include "flow/settw_design.h"
#include "places/convw_design.h"
#include "places/itemw_design.h"
#include "places/monw_design.h"

namespace nomorika {

const std::vector<WindowRow>& WindowRegistry() {
  // Built on the first call and shared by later ones, so the returned reference does not dangle
  // when the function ends.
  static const std::vector<WindowRow> rows = {
      {"textw", MakeTextw},
      {"itemw", MakeItemw},
      {"monw", MakeMonw},
      {"pracw", MakePracw},
      {"kirokuw", MakeKirokuw},
      {"renshuw", MakeRenshuw},
      {"endw", MakeEndw},
      {"convw", MakeConvw},
      {"deadw", MakeDeadw},
      {"clickw", MakeClickw},
      {"okw", MakeOkw},
      {"settw", MakeSettw},
  };
  return rows;
}

}  // namespace nomorika
