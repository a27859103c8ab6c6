// The calculator page's side of the library: what the page's fields need beyond the
// library's own parser (parse.h) and facade (model.h). Plain C++, so the embind
// layer in bind.cpp stays a thin translation and the native comparison can run it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gasz/gerg2008.h"
#include "gasz/gross_inputs.h"
#include "gasz/heating.h"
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

// The gross method's description of a composition (mole percent by screen ID): its
// inputs of gross method `method` computed by the summation method at `ref`, the
// composition kept for the reference properties. The command-line tool's road, so the
// same inputs to the bit. False with the reason, and in `field` which of the page's
// fields it names ("trefhv", "trefdr", "pref" for conditions without a table, "gas"
// for a gas the summation method refuses).
bool gross_of_composition(const std::array<double, 21>& percent, int method,
                          const heating::GrossReference& ref, model::GasDescription& out,
                          std::string& why, std::string& field);

// The calorific-value panel: the summation method on a composition at reference
// conditions given as text the library's parser reads ("15 C", "101.325 kPa").
struct ReferenceValues {
  bool ok = false;
  std::string error;
  // On a refusal, the field it names: "combustion", "metering", "pressure", or "gas"
  // for the composition.
  std::string field;
  heating::Result result;
};
ReferenceValues reference_values(const std::array<double, 21>& percent, std::string_view combustion,
                                 std::string_view metering, std::string_view pressure);

// The properties method m gives for every state, in the vocabulary's order (T and P,
// the state itself, left out).
std::vector<Prop> method_props(model::Method m);

// Why a state has the status note, for the page's tooltip.
enum class NoteReason : std::uint8_t {
  none,             // no note
  default_density,  // the detailed method: a root past the usual density limit, found by
                    // the search's default procedure
  denser_roots,     // GERG-2008: the gas-branch root; denser roots exist at this pressure
  dense_root,       // GERG-2008: a dense root; no gas-branch root at this pressure
  other,            // a note the page has no text of its own for
};
// The tooltip's text of a reason ("" for none).
std::string_view note_text(NoteReason r);

// Why a state of `gas` with the status note has it. GERG-2008 as the method itself is
// asked, set up for the gas's composition into `gerg` the first time.
NoteReason note_reason(const model::Gas& gas, const model::State& s,
                       std::unique_ptr<Gerg2008Gas>& gerg);

struct Batch {
  bool ok = false;  // false: the gas could not be set up, see error
  std::string error;
  model::Method method = model::Method::detailed;
  bool extrapolate = false;  // compute outside the range of validity, status "extrapolated"
  bool phase_check = true;   // off: every state computed as a single phase
  std::string note;          // empty, or the gross input that puts every state out of range
  std::vector<Prop> props;
  std::unique_ptr<model::Gas> gas;
  std::vector<model::State> states;    // T major for a grid, file order for a file
  std::vector<model::Result> results;  // one per state, filled by compute_part
  std::vector<NoteReason> notes;       // one per state, filled by compute_part
  // GERG-2008 as the method itself, asked only about noted states: the facade says
  // "note" without saying which.
  std::unique_ptr<Gerg2008Gas> gerg;
};

// The states one request may ask for: enough for any plot, small enough that
// the page never freezes for long.
inline constexpr std::size_t kMaxStates = 200000;

// True for a number of states one request may compute; else false, with the reason.
bool states_fit(std::size_t n, std::string& error);

// Every (T, P) of the two lists, T major; none with error set for an empty list or
// more than kMaxStates.
bool grid_states(const std::vector<double>& T, const std::vector<double>& P,
                 std::vector<model::State>& out, std::string& error);

// Sets up the gas for the states, computing none of them yet.
Batch set_up_batch(model::Method m, const model::GasDescription& gas,
                   std::vector<model::State> states);

// Computes states [begin, end) of a set-up batch through the facade's batch: every
// state as right after the set-up, the Helmholtz properties for a method that offers
// them. Parts in any order and of any size give the same results.
void compute_part(Batch& b, std::size_t begin, std::size_t end);

// The grid of the two lists set up and computed whole; outside the range of validity
// only with extrapolate.
Batch compute_batch(model::Method m, const model::GasDescription& gas, const std::vector<double>& T,
                    const std::vector<double>& P, bool extrapolate = false);

}  // namespace gasz::web
