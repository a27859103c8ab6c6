// characterize_inputs: the gross inputs of a SETUPREC characterized the way the
// program's set-up does it. The program and the library share this one path, so
// both give the same gas from the same inputs.
#pragma once

#include "gross/gross.h"
#include "record/setuprec.h"

namespace gasz::gross {

// PARAMGS, then CHARGS on HVGROSS, RELDEN, XGROSS and the reference conditions,
// with the flow basis as the reference of both the heating value's volume and
// the relative density. An input method other than 1 or 2 is refused
// (kBadInputMethod) before anything runs: its final stage would run without a
// heating value and report success with ZB = 0. A characterization whose base
// state is not usable gives kNoUsableGas. Returns IERR, kOk on success.
int characterize_inputs(GrossMethod& method, SETUPREC& st, int MTH);

}  // namespace gasz::gross
