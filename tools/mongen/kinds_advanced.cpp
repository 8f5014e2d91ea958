// Advanced problems: their kinds are added here.
#include "problem.h"

namespace mongen {

void AddAdvancedKinds() {}

}  // namespace mongen
