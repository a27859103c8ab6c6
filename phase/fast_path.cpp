// single_phase_above: no bound yet, so every state gets the full stability test.
#include "phase/fast_path.h"

#include <limits>

namespace gasz::phase {

double single_phase_above(const Composition&) { return std::numeric_limits<double>::infinity(); }

}  // namespace gasz::phase
