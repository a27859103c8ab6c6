// RunSpec: one run of gasz as its command line asks for it, before anything is read.
#pragma once

#include <string>

namespace gasz::cli {

// What a run does; main dispatches on it.
enum class Command {
  states,           // a gas and states in, a row of properties per state out
  list_components,  // the component names and formulas a gas may use
  flash,            // gasz flash: a PT flash by GERG-2008 per state
  dew,              // gasz dew: dew points at given temperatures or pressures
  bubble,           // gasz bubble: bubble points, the same way
};

// Where the gas comes from: exactly one of the first five is given.
struct GasSpec {
  std::string text;                       // -g: components with amounts
  std::string file;                       // --gas-file: JSON or "name value" lines
  std::string setup;                      // --setup: a setup file of the menu program
  std::string gross1, gross2;             // three comma-separated gross inputs
  std::string h2, co;                     // mol %, gross inputs only
  std::string ref_T_hv, ref_T_rd, ref_P;  // reference conditions, gross inputs only
};

struct StatesSpec {
  std::string T, P;   // VALUE or START:END:STEP
  std::string input;  // a CSV of states, "-" for stdin
};

struct OutputSpec {
  std::string props;   // comma-separated names; empty: T,P,D,Z,Fpv
  std::string format;  // csv, json or table; empty: table on a terminal, else csv
  std::string file;    // empty or "-": stdout
  std::string units = "si";
  int digits = 0;  // significant digits; 0: the shortest text that reads back exactly
};

struct RunSpec {
  Command command = Command::states;
  GasSpec gas;
  std::string method;  // as typed; empty: the gas's own
  StatesSpec states;
  OutputSpec output;
  int threads = -1;  // -1: chosen by the size of the batch
  bool extrapolate = false;
  bool phase_check = true;    // off: --no-phase-check
  bool compositions = false;  // flash, dew, bubble: the phases' mole fractions too
};

}  // namespace gasz::cli
