// kCheckGases, kGrossChecks: the gases of the check values, with the results an
// independent implementation gives for them, typed once for every test.
#pragma once

#include <array>

namespace gasz::testing {

// Mole percent by screen ID: [0] methane, [1] ethane, ... [12] CO2, [13] N2, ...
using Percents = std::array<double, 21>;

// clang-format off
inline constexpr Percents kMethane = {100};
inline constexpr Percents kNaturalGas = {96.4, 1.9, 0.45, 0.1, 0.11, 0.05, 0.03, 0.06, 0, 0, 0, 0, 0.6, 0.3};
inline constexpr Percents kCO2RichGas = {80.0, 5.0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8.0, 6.0};
// All 21 components.
inline constexpr Percents kFullGas = {79.014, 8.0, 3.0, 0.15, 0.3, 0.05, 0.165, 0.215, 0.088, 0.024, 0.015,
                                      0.009, 6.0, 2.0, 0.2, 0.2, 0.4, 0.01, 0.01, 0.1, 0.05};
// With hydrogen sulfide, helium, water and argon.
inline constexpr Percents kSourGas = {88.0, 4.0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.0, 2.8, 0.9, 0.1, 0.1, 0, 0.1};
// clang-format on

// A detailed check value: the gas, the state (K, MPa) and D (mol/dm^3), Z, ZB, DB
// (mol/dm^3) and MRMIX (g/mol).
struct DetailedCheck {
  const Percents& x;
  double T, P, D, Z, ZB, DB, MRMIX;
};

// clang-format off
inline const DetailedCheck kCheckGases[] = {
    {kMethane,    300,    10, 4.686538787, 0.855440622,  0.9980332823, 0.0423920956,  16.043},
    {kNaturalGas, 288.15, 6,  2.856539327, 0.8767095935, 0.9978558401, 0.04239963391, 16.8148035},
    {kCO2RichGas, 273.15, 9,  5.218996138, 0.7593074642, 0.9976851187, 0.04240688923, 19.98048},
    {kFullGas,    323.15, 12, 5.463606926, 0.8174495874, 0.9971277529, 0.04243059346, 20.52663786},
    {kSourGas,    263.15, 3,  1.511914834, 0.9068884949, 0.9977461165, 0.04240429666, 18.2349919},
};
// clang-format on

// A gross check value: the input method with its inputs (HV in MJ/m^3, N2 and CO2
// in mole percent, no H2 or CO, the default reference conditions), the state (K,
// MPa), and D (mol/dm^3), Z, ZB, XGROSS(1), XGROSS(2) (mole fractions) and MRMIX.
struct GrossCheck {
  int method;
  double HV, RELDEN, N2, CO2;
  double T, P, D, Z, ZB, X1, X2, MRMIX;
};

// clang-format off
inline constexpr GrossCheck kGrossChecks[] = {
    // method HV  RELDEN N2  CO2  T       P   D            Z             ZB            XGROSS(1)     XGROSS(2)      MRMIX
    {1,       40, 0.6,   0,  1,   288.15, 6,  2.857409407, 0.8764426361, 0.9978458599, 0.9655812928, 0.02441870722, 17.34263237},
    {2,       0,  0.66,  13, 1,   300,    10, 4.707590144, 0.8516152708, 0.9979381056, 0.86,         0.13,          19.07882214},
};
// clang-format on

}  // namespace gasz::testing
