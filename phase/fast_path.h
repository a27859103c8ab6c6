// single_phase_above: the temperature above which a gas is single-phase at every pressure.
#pragma once

#include "phase/phase.h"

namespace gasz::phase {

// A temperature (K) above which z is single-phase at every pressure, so a state's
// stability test may be skipped there; +infinity where no such bound is known (every
// state then gets the full test). The bound lies above the highest cricondentherm of
// every branch of the envelope, with a margin; a water-bearing gas, whose aqueous
// branch is not traced, has none.
double single_phase_above(const Composition& z);

}  // namespace gasz::phase
