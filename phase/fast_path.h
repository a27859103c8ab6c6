// single_phase_above: the temperature above which every state of a gas is single-phase, so
// that a phase check may skip the stability test there.
#pragma once

#include "phase/phase.h"

namespace gasz::phase {

// The highest cricondentherm of the traced envelope plus a margin; for a single component,
// its critical temperature plus the margin. +infinity where the answer is not known to
// hold: water present (its aqueous branch is not traced), a trace that failed or left
// 700 K, or one that left 70 MPa above its cricondentherm.
double single_phase_above(const Composition& z);

}  // namespace gasz::phase
