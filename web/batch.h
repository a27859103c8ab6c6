// The calculator page's side of the library: reading the gas text and the state
// fields, setting up a gas, and computing a list of states with a status each.
// Plain C++, so the embind layer in bind.cpp stays a thin translation.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "detail/composition.h"
#include "gasz/gross.h"
#include "gasz/vocabulary.h"

namespace gasz::web {

// The 21 components by screen ID, as the composition table shows them.
extern const std::array<std::string_view, detail::kMaxComp> kComponentNames;

// A composition read from the paste box.
struct GasText {
  bool ok = false;
  std::string error;                 // what was wrong, for the status line
  detail::ScreenPercents percent{};  // mole percent by screen ID
};

// "methane=90, ethane=5 ..." or two columns (name, value) pasted from a
// spreadsheet. Names are those of kComponentNames, their formulas or screen IDs.
GasText parse_gas_text(std::string_view text);

// A list of temperatures or pressures in K or MPa.
struct Values {
  bool ok = false;
  std::string error;
  std::vector<double> si;
};

// A value or START:END:STEP, optionally followed by a unit label ("60 F",
// "1000:2000:100 psig"); a bare number is K or MPa. quantity is 'T' or 'P'.
Values parse_values(std::string_view text, char quantity);

enum class Method { detailed, gross, gerg2008 };

// Everything a method needs to set up a gas.
struct GasSpec {
  Method method = Method::detailed;
  detail::ScreenPercents percent{};  // detailed, GERG-2008
  GrossInputs gross;                 // gross
};

// The properties a method gives for every state it computes, in table order.
std::vector<Prop> method_props(Method m);
// False for a method this build does not carry.
bool method_available(Method m);

struct StateResult {
  double T = 0, P = 0;  // K, MPa, as asked
  Status status = Status::no_gas;
  std::vector<double> values;  // aligned with Batch::props; empty for a failure
  std::vector<std::string> messages;
};

struct Batch {
  bool ok = false;  // false: the gas could not be set up, see error
  std::string error;
  std::vector<Prop> props;
  std::vector<StateResult> states;
};

// Sets up the gas and computes every (T, P) of the two lists, T major. Every
// state is computed as right after the set-up, so no state depends on the one
// before it (the density search starts from cached temperature terms).
Batch compute_batch(const GasSpec& gas, const std::vector<double>& T, const std::vector<double>& P);

// The states one request may ask for: enough for any plot, small enough that
// the page never freezes for long.
inline constexpr std::size_t kMaxStates = 200000;

}  // namespace gasz::web
