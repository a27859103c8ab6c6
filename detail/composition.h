// A composition in mole percent, in the order of the composition screen, turned
// into the detailed method's characterization input and characterized. The
// program's set-up and the library share this one path, so both give the same
// gas from the same percents.
#pragma once

#include <array>

#include "detail/detail.h"
#include "record/components.h"

namespace gasz::detail {

// Mole percents of the 21 components by screen ID: [0] methane, [1] ethane, ...
// [12] carbon dioxide, [13] nitrogen, ... [20] carbon monoxide.
using ScreenPercents = std::array<double, kMaxComp>;

// The detailed number (1..21) of each screen ID (index ID - 1).
inline constexpr std::array<int, kMaxComp> kDetailedNumber = [] {
  std::array<int, kMaxComp> n{};
  for (const ComponentInfo& c : kGasComponents) n[c.id - 1] = c.detailed;
  return n;
}();

// NCOMP, COMPID and XFRAC in detailed-number order. Entries past NCOMP are 0.
struct CharacterizationInput {
  int NCOMP = 0;
  std::array<int, kMaxComp> COMPID{};
  std::array<double, kMaxComp> XFRAC{};
};

// Normalized by the sum (a zero sum counts as 1), placed at the detailed
// numbers, zero entries left out; negative entries stay.
CharacterizationInput characterization_input(const ScreenPercents& XCOMP);

// PARAMDL and CHARDL for the composition, the base state into det.facts, the
// messages of its search to msg. False when the gas has no usable equation of
// state: no component, fractions adding to 0, or a base state that is not finite
// with ZB > 0. When CHARDL computes nothing, ZB and DB keep their values.
bool characterize_composition(DetailMethod& det, const ScreenPercents& XCOMP,
                              console::Display* msg = nullptr);

}  // namespace gasz::detail
