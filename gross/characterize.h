// characterize_inputs: gross inputs characterized the way the program's set-up does
// it. The program and the library share this one path, so both give the same gas from
// the same inputs.
#pragma once

#include "gross/gross.h"

namespace gasz::gross {

// PARAMGS, then CHARGS on the heating value HV, the relative density RELDEN, the
// fractions X (characterized in place) and the reference conditions, with the flow
// basis as the reference of both the heating value's volume and the relative density;
// the base state goes into method.facts, the messages to msg. An input method other
// than 1 or 2 is refused (kBadInputMethod) before anything runs: its final stage
// would run without a heating value and report success with ZB = 0. A
// characterization whose base state is not usable gives kNoUsableGas. Returns IERR,
// kOk on success.
int characterize_inputs(GrossMethod& method, int MTH, double HV, double RELDEN, Fractions& X,
                        const ReferenceConditions& ref, console::Display* msg = nullptr);

}  // namespace gasz::gross
