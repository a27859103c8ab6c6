// Request: one run of gasz as its command line asks for it, before anything is read.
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
  heating,          // a composition in, its reference properties (GCV ... Mref) out
  envelope,         // the phase envelope of the gas by GERG-2008
};

// Where the gas comes from: exactly one of the first five is given.
struct GasInput {
  std::string text;                       // -g: components with amounts
  std::string file;                       // --gas-file: JSON or "name value" lines
  std::string setup;                      // --setup: a setup file of the menu program
  std::string gross1, gross2;             // three comma-separated gross inputs
  std::string h2, co;                     // mol %, gross inputs only
  std::string ref_T_hv, ref_T_rd, ref_P;  // reference conditions of the gross method
  int gross_method = 0;                   // 1 or 2: the gross method's inputs from a
                                          // composition; 0: not given (1)
  bool normalize = false;  // a composition of any sum; else only one near 100 % (or 1)
};

// The reference conditions of the reference properties, as typed (empty: the default),
// and the uncertainties of the amounts (gasz heating only).
struct ReferenceInput {
  std::string combustion_T, metering_T, metering_P;
  std::string u_gas;        // "methane=0.03, ethane=0.02": in the unit of the amounts
  std::string correlation;  // a CSV file of the amounts' correlation matrix
};

struct StatesInput {
  std::string T, P;   // VALUE or START:END:STEP
  std::string input;  // a CSV of states, "-" for stdin
};

struct OutputChoice {
  std::string props;   // comma-separated names; empty: T,P,D,Z,Fpv (heating: GCV ... Mref)
  std::string format;  // csv, json or table, any case; empty: by the -o name, else table
                       // on a terminal, else csv
  std::string file;    // empty or "-": stdout
  std::string units = "si";
  int digits = 0;             // significant digits; 0: 8 in a table, else the shortest exact text
  bool compositions = false;  // the phases' mole fractions as columns too
};

struct Request {
  Command command = Command::states;
  GasInput gas;
  ReferenceInput reference;
  std::string method;  // as typed: a method, "all" or a list; empty: the gas's own
  StatesInput states;
  OutputChoice output;
  int threads = -1;  // -1: chosen by the size of the batch; 0: all cores
  bool extrapolate = false;
  bool phase_check = true;  // off: --no-phase-check
};

}  // namespace gasz::cli
