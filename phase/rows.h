// The rows every front end gives of the phase routines: a gas's composition as they take
// it, a flash's phase and the densities it names, and the words of branches and kinds.
// The tool, Python, the C interface and the page call these, so their bits and words agree.
#pragma once

#include <array>
#include <string_view>

#include "gasz/vocabulary.h"
#include "phase/envelope.h"
#include "phase/phase.h"

namespace gasz::phase {

// Mole percents by screen ID ([0] methane ... [20] CO) in GERG order, unscaled: the flash,
// the dew and bubble points and the phase check take them so.
Composition composition_of_percent(const std::array<double, 21>& percent);
// The same as mole fractions (percent / 100): the envelope takes them so.
Composition fractions_of_percent(const std::array<double, 21>& percent);

enum class PhaseLabel { two, gas, liquid };

// One state's flash as a row: the range first (a state it refuses gets no flash), then the
// flash. Single-phase rows name the phase by its kind and give its density in D_vap (gas)
// or D_liq (liquid); two-phase rows give both, and beta.
struct FlashRow {
  gasz::Status status = gasz::Status::bad_input;  // the range's status when done, else the failure
  bool done = false;
  PhaseLabel label = PhaseLabel::gas;
  bool has_vapour = false;  // D_vap and y are given
  bool has_liquid = false;  // D_liq and x are given
  Flash flash;
};

FlashRow flash_row(const Composition& z, double T, double P, bool extrapolate);

std::string_view label_text(PhaseLabel l);   // "two", "gas", "liquid"
std::string_view branch_text(Branch b);      // "single", "lower", "upper"
std::string_view kind_text(EnvelopeKind k);  // "dew", "bubble", "critical", ...
// A phase routine's status in the vocabulary (an iteration that failed reads as no root).
gasz::Status status_of(Status s);

}  // namespace gasz::phase
