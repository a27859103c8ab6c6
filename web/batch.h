// The calculator page's side of the library: what the page's fields need beyond the
// library's own parser (parse.h) and facade (model.h). Plain C++, so the embind
// layer in bind.cpp stays a thin translation and the native comparison can run it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gasz/model.h"
#include "gasz/vocabulary.h"

namespace gasz::web {

// A composition read from the paste box.
struct GasText {
  bool ok = false;
  std::string error;                 // what was wrong, for the status line
  std::string note;                  // the normalization the set-up will make, if any
  std::array<double, 21> percent{};  // mole percent by screen ID
};

// The library's gas description ("methane=90, ethane=5", items joined by "," or ";")
// with what a paste box adds: items on lines of their own, and two columns (name,
// value) pasted from a spreadsheet, split by a tab or the last blank of the line.
GasText parse_gas_text(std::string_view text);

// The gross fields as the page shows them: amounts in mole percent.
struct GrossFields {
  int input = 1;  // 1: HV, RELDEN, CO2; 2: RELDEN, N2, CO2
  double HV = 0, RELDEN = 0, N2 = 0, CO2 = 0, H2 = 0, CO = 0;  // MJ/m^3, -, mole %
  double TREFHV = 298.15, TREFDR = 273.15, PREF = 0.101325;    // K, K, MPa
};

// The facade's description of the gross fields: percents become fractions. The facade
// judges them: inputs outside the gross method's input ranges give a gas whose every
// state is out of range (Batch::note says which input).
model::GasDescription gross_description(const GrossFields& in);

// The properties method m gives for every state, in the vocabulary's order (T and P,
// the state itself, left out).
std::vector<Prop> method_props(model::Method m);

struct Batch {
  bool ok = false;  // false: the gas could not be set up, see error
  std::string error;
  std::string note;  // empty, or the gross input that puts every state out of range
  std::vector<Prop> props;
  std::unique_ptr<model::Gas> gas;
  std::vector<model::State> states;    // T major
  std::vector<model::Result> results;  // one per state
};

// Sets up the gas and computes every (T, P) of the two lists, T major, through the
// facade's batch: every state as right after the set-up, the Helmholtz properties
// for a method that offers them; outside the range of validity only with extrapolate.
Batch compute_batch(model::Method m, const model::GasDescription& gas, const std::vector<double>& T,
                    const std::vector<double>& P, bool extrapolate = false);

// The states one request may ask for: enough for any plot, small enough that
// the page never freezes for long.
inline constexpr std::size_t kMaxStates = 200000;

}  // namespace gasz::web
