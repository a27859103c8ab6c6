// gasz: a gas and a list of states in, a row of numbers per state out (CSV, JSON lines
// or a table). Usage errors and bad input exit with 2 and write nothing to -o; a state
// that cannot be computed keeps its row, with its status, and makes the exit status 1.
#include <exception>
#include <iostream>

#include "cli/commands.h"
#include "cli/envelope_command.h"
#include "cli/input.h"
#include "cli/options.h"

namespace gasz::cli {
namespace {

int run(int argc, char** argv) {
  RunSpec spec;
  if (const std::optional<int> answered = read_options(argc, argv, spec)) return *answered;
  switch (spec.command) {
    case Command::list_components:
      return list_components();
    case Command::flash:
    case Command::dew:
    case Command::bubble:
      return run_phase(spec);
    case Command::heating:
      return run_heating(spec);
    case Command::envelope:
      return run_envelope(spec);
    case Command::states:
      break;
  }
  return run_states(spec);
}

}  // namespace
}  // namespace gasz::cli

int main(int argc, char** argv) {
  try {
    return gasz::cli::run(argc, argv);
  } catch (const gasz::cli::InputError& e) {
    std::cerr << "gasz: " << e.message << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "gasz: " << e.what() << "\n";
    return 2;
  }
}
