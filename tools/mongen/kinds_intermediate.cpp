// Intermediate problems: their kinds are added here.
#include "problem.h"

namespace mongen {

void AddIntermediateKinds() {}

}  // namespace mongen
