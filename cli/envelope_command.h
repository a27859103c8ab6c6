// add_envelope_command, run_envelope: `gasz envelope`, the phase envelope of a gas by
// GERG-2008.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/request.h"

namespace gasz::cli {

// The subcommand and its own options; the gas and output options are the tool's.
CLI::App* add_envelope_command(CLI::App& app, Request& request);

// Rows kind,T,P,D_vap,D_liq along the curve (with the incipient phase's mole fractions
// under --compositions): 0 for a whole trace, 1 for a trace that stopped early (its rows
// kept, the reason on stderr) or a gas without an envelope, 2 when the output could not be
// written. Gross inputs and state options are an InputError.
int run_envelope(const Request& request);

}  // namespace gasz::cli
