// run_states, list_components: the commands of gasz, each a whole run from its RunSpec.
#pragma once

#include "cli/run_spec.h"

namespace gasz::cli {

// A row per state: the exit status 0 when every state was computed, 1 when some row
// failed, 2 when the output could not be written. Bad input is an InputError.
int run_states(const RunSpec& spec);

// The component names and formulas, one per line.
int list_components();

}  // namespace gasz::cli
