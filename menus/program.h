// run_program: one whole run of the menu program on a console; returns the exit status.
#pragma once

#include "console/console.h"

namespace gasz::menus {

// End of input at any prompt ends the run cleanly with status 0, the report
// stream flushed and closed.
int run_program(console::Console& con);

}  // namespace gasz::menus
