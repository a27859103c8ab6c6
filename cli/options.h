// read_options: gasz's command line wired into a RunSpec.
#pragma once

#include <optional>

#include "cli/run_spec.h"

namespace gasz::cli {

// The options of argv in `spec`; an exit status instead when the command line is
// answered already (--help, --version) or is not one gasz takes (2, the message printed).
std::optional<int> read_options(int argc, char** argv, RunSpec& spec);

}  // namespace gasz::cli
