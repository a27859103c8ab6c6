// run_states, run_heating, list_components, run_phase: the commands of gasz, each a whole
// run from its Request.
#pragma once

#include <vector>

#include "cli/request.h"
#include "gasz/model.h"

namespace gasz::cli {

// A row per state: the exit status 0 when every state was computed, 1 when some row
// failed, 2 when the output could not be written. Bad input is an InputError.
int run_states(const Request& request);

// One row of the reference properties of one composition, with their uncertainties when
// --u-gas gives those: 0, or 2 when the output could not be written. A refusal of the
// summation method is an InputError, as bad input is.
int run_heating(const Request& request);

// gasz heating -i: a row of the reference properties `props` per analysis of the file,
// each property followed by its uncertainty when the file has u.NAME columns; 1 when the
// method refused some row's gas (those rows without values, "no gas").
int run_heating_rows(const Request& request, const std::vector<Prop>& props);

// The component names and formulas, one per line.
int list_components();

// gasz flash, dew and bubble: rows by GERG-2008 for the composition of the gas, the
// exit status as for run_states. Gross inputs are an InputError.
int run_phase(const Request& request);

// The states of -T and -P, or of -i; an InputError for neither or both.
struct States;
void read_run_states(const StatesInput& request, States& in, int threads, bool normalize);

}  // namespace gasz::cli
