// The set-up of the detailed method from screen percents.
#include "detail/composition.h"

#include <cmath>
#include <span>

namespace gasz::detail {

CharacterizationInput characterization_input(const ScreenPercents& XCOMP) {
  double S = 0;
  for (double x : XCOMP) S += x;
  if (S == 0) S = 1;
  std::array<double, kMaxComp> y{};
  for (int k = 0; k < kMaxComp; ++k) y[kDetailedNumber[k] - 1] = XCOMP[k] / S;

  CharacterizationInput in;
  for (int n = 0; n < kMaxComp; ++n) {
    // Exactly zero only: a tiny or negative fraction is still a component.
    if (y[n] != 0) {
      in.COMPID[in.NCOMP] = n + 1;
      in.XFRAC[in.NCOMP] = y[n];
      ++in.NCOMP;
    }
  }
  return in;
}

bool characterize_composition(DetailMethod& det, const ScreenPercents& XCOMP,
                              console::Display* msg) {
  CharacterizationInput in = characterization_input(XCOMP);
  det.PARAMDL(in.NCOMP, std::span<const int>(in.COMPID.data(), in.NCOMP));
  MethodFacts& f = det.facts;
  if (!det.CHARDL(in.NCOMP, std::span<double>(in.XFRAC.data(), in.NCOMP), f.ZB, f.DB, msg))
    return false;
  return base_state_usable(f.ZB, f.DB);
}

}  // namespace gasz::detail
