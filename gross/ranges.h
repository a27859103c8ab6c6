// The gross method's input ranges: the relative density, the contents of N2, CO2, H2
// and CO, and the heating value carried over to the reference conditions by the
// density of air. The menu program refuses a value outside them at its prompt; every
// other front end sets the gas up and marks each of its states out of range.
#pragma once

#include <string>

namespace gasz::gross {

struct InputRange {
  double lo, hi;
  bool holds(double x) const { return x >= lo && x <= hi; }
};

inline constexpr InputRange kRelativeDensity{0.554, 0.87};
// Mole fractions.
inline constexpr InputRange kNitrogen{0, 0.5};
inline constexpr InputRange kCarbonDioxide{0, 0.3};
inline constexpr InputRange kHydrogen{0, 0.1};
inline constexpr InputRange kCarbonMonoxide{0, 0.03};
// The heating value's limits at 60 F and 14.73 psia, Btu/ft^3.
inline constexpr InputRange kHeatingValueBase{477, 1150};
// A value typed from the rounded limits of the range line still passes.
inline constexpr double kHeatingValueSlack = 1.0005;

// The heating value's limits in MJ/m^3 on the reference conditions TREFHV (combustion),
// TREFDR and PREF (flow): kHeatingValueBase corrected for the thermal expansion of the
// calorimeter's volume and of the combustion basis and for the density of air from its
// second virial coefficient (CHARGS forms the same density grouped otherwise; each
// grouping keeps its own last bit).
InputRange heating_value_range(double TREFHV, double TREFDR, double PREF);

// The gross inputs of input method MTH (1: HV, RELDEN, CO2; 2: RELDEN, N2, CO2; both
// H2 and CO), contents as mole fractions: empty when every one lies in its range, or
// the first that does not with its range ("relative density 0.9 outside 0.554 to
// 0.87"; contents shown in mole percent).
std::string outside_input_ranges(int MTH, double HV, double RELDEN, double N2, double CO2,
                                 double H2, double CO, double TREFHV, double TREFDR, double PREF);

}  // namespace gasz::gross
