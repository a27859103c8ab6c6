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
  Request request;
  if (const std::optional<int> answered = read_options(argc, argv, request)) return *answered;
  switch (request.command) {
    case Command::list_components:
      return list_components();
    case Command::flash:
    case Command::dew:
    case Command::bubble:
      return run_phase(request);
    case Command::heating:
      return run_heating(request);
    case Command::envelope:
      return run_envelope(request);
    case Command::states:
      break;
  }
  return run_states(request);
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
