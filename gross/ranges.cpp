// The gross method's input ranges and the heating value's limits on the reference
// conditions.
#include "gross/ranges.h"

#include <sstream>

#include "console/display.h"
#include "units/units.h"

namespace gasz::gross {

InputRange heating_value_range(double TREFHV, double TREFDR, double PREF) {
  console::MessageLog quiet;
  const double T0 = units::UNITS(60, "T", "F", "K", 0, quiet);
  const double P0 = units::UNITS(14.73, "P", "psia", "MPa", 0, quiet);
  const double HL = units::UNITS(kHeatingValueBase.lo, "H", "Btu/ft^3", "MJ/m^3", 0, quiet);
  const double HH = units::UNITS(kHeatingValueBase.hi, "H", "Btu/ft^3", "MJ/m^3", 0, quiet);
  auto a = [](double T) { return 1 + 2.1113e-5 * (T - 273.15); };
  auto c = [](double T) { return 1 + 1.027e-4 * (T - 298.15); };
  // T is in K and P in MPa, with the gas constant written out, so no GrossMethod has to be set up
  // first.
  auto rho = [](double T, double P) {
    return 28.96256 / ((5.91e-4 - 6.62e-7 * T) * T + 0.00831451 * T / P - 0.12527);
  };
  const double K = (a(T0) / a(TREFDR)) * (c(T0) / c(TREFHV)) * (rho(TREFDR, PREF) / rho(T0, P0));
  return {HL * K, HH * K};
}

namespace {

// Value and limits share the scale: a CO2 fraction of 0.35 with scale 100 reads "carbon dioxide 35
// % outside 0 to 30 %".
std::string outside(const char* what, double x, InputRange r, double scale, const char* unit) {
  std::ostringstream s;
  s << what << ' ' << x * scale << unit << " outside " << r.lo * scale << " to " << r.hi * scale
    << unit;
  return s.str();
}

}  // namespace

// The first failing check decides the text, so later ones go unreported.
std::string outside_input_ranges(int MTH, double HV, double RELDEN, double N2, double CO2,
                                 double H2, double CO, double TREFHV, double TREFDR, double PREF) {
  if (!kRelativeDensity.holds(RELDEN))
    return outside("relative density", RELDEN, kRelativeDensity, 1, "");
  if (MTH == 1) {
    const InputRange hv = heating_value_range(TREFHV, TREFDR, PREF);
    // Negating the whole test also rejects a NaN. The slack widens only the test; the message
    // shows the unwidened limits.
    if (!(HV >= hv.lo / kHeatingValueSlack && HV <= hv.hi * kHeatingValueSlack))
      return outside("heating value", HV, hv, 1, " MJ/m^3");
  }
  // Under method 1 nitrogen is a result of CHARGS, so the N2 argument is ignored.
  if (MTH == 2 && !kNitrogen.holds(N2)) return outside("nitrogen", N2, kNitrogen, 100, " %");
  if (!kCarbonDioxide.holds(CO2)) return outside("carbon dioxide", CO2, kCarbonDioxide, 100, " %");
  if (!kHydrogen.holds(H2)) return outside("hydrogen", H2, kHydrogen, 100, " %");
  if (!kCarbonMonoxide.holds(CO)) return outside("carbon monoxide", CO, kCarbonMonoxide, 100, " %");
  return {};
}

}  // namespace gasz::gross
