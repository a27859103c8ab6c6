// MethodFacts, TBASE, PBASE: what a method's set-up publishes about the gas, and the
// base conditions of ZB and DB. Each method owns its facts; the menu program copies
// them into its settings record where a set-up ends.
#pragma once

#include <cmath>

namespace gasz {

struct MethodFacts {
  double RGAS = 0;            // MPa dm^3/(mol K)
  double MRMIX = 0;           // g/mol
  double TMIN = 0, TMAX = 0;  // K
  double PMIN = 0, PMAX = 0;  // MPa
  double DMAX = 0;            // mol/dm^3, the density the searches stay below
  double ZB = 0;
  double DB = 0;  // mol/dm^3
};

// A characterization gave a usable equation of state only when its base state
// is finite with ZB and DB positive: every Fpv is the square root of ZB / Z,
// and a DB of 0 is what a base-state density search that failed leaves.
inline bool base_state_usable(double ZB, double DB) {
  return std::isfinite(ZB) && std::isfinite(DB) && ZB > 0 && DB > 0;
}

// The base conditions of ZB and DB (60 F and 14.73 psia), exactly as both methods use them.
inline constexpr double TBASE = 288.7055555555556;
inline constexpr double PBASE = 0.10155977060999999;
// Both are fixed numbers of the methods, not conversions: UNITS turns 60 F into
// (459.67 + 60) * 5/9 = 288.70555555555563, one ulp above TBASE, and 14.73 psia into
// 14.73 * 0.006894757 = 0.10155977061, one ulp above PBASE. Nobody should "simplify"
// either into its conversion: every ZB and DB would change in its last digits.
static_assert(TBASE != (459.67 + 60) * 0.5555555555555556 && TBASE == 288.7055555555556);
static_assert(PBASE != 14.73 * 0.006894757 && PBASE == 0.10155977060999999);

}  // namespace gasz
