// read_options: gasz's command line wired into a Request.
#pragma once

#include <optional>

#include "cli/request.h"

namespace gasz::cli {

// The options of argv in `request`; an exit status instead when the command line is
// answered already (--help, --version) or is not one gasz takes (2, the message printed).
std::optional<int> read_options(int argc, char** argv, Request& request);

}  // namespace gasz::cli
