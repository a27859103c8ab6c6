// IdealComponent, IdealBasis, ideal_mixture, ideal_cv_floor: the ideal-gas Helmholtz energy of the
// 21 natural-gas components and of their mixtures, for the detailed method and GERG-2008.
//
// Per component i, with delta_i = D / rhoc_i and tau_i = Tc_i / T:
//   alpha_0i = ln delta_i + (R*/R) [n0_1 + n0_2 tau_i + n0_3 ln tau_i
//              + sum over the hyperbolic terms of  n ln|sinh(theta tau_i)|  or  -n ln cosh(theta
//              tau_i)]
// and for the mixture alpha_0 = sum_i x_i [alpha_0i + ln x_i]. The table is generated
// (ideal_table.cpp, by gen_ideal.py); its header names the source.
#pragma once

#include <array>
#include <string_view>

#include "properties/helmholtz.h"
#include "record/components.h"

namespace gasz::props {

inline constexpr int kIdealComponentCount = 21;

// One term n ln|sinh(theta tau)| or -n ln cosh(theta tau).
struct IdealHyperbolic {
  double n, theta;
  bool is_cosh;
};

// n0_1 and n0_2 for one gas constant, from the reference state.
struct IdealConstants {
  double n0_1, n0_2;
};

struct IdealComponent {
  std::string_view name;     // as GERG-2008 names it, lower case
  std::string_view formula;  // as the detailed method's table writes it
  double M;                  // g/mol, GERG-2008's molar mass (the detailed method has its own)
  double Tc;                 // K
  double rhoc;               // mol/dm^3
  double ln_Tc, ln_rhoc;     // their logarithms, computed once by the generator
  IdealConstants detail;     // R = 8.31451, R*/R = 1
  IdealConstants gerg;       // R = 8.314472, R*/R = 8.31451 / 8.314472
  double n0_3;
  int hyperbolic_count;  // the terms in use, at the front of hyperbolic
  std::array<IdealHyperbolic, 4> hyperbolic;
};

// The 21 components in GERG-2008 order: methane, nitrogen, carbon dioxide, ethane,
// propane, n-butane, isobutane, n-pentane, isopentane, n-hexane, n-heptane, n-octane,
// n-nonane, n-decane, hydrogen, oxygen, carbon monoxide, water, hydrogen sulfide, helium,
// argon.
extern const std::array<IdealComponent, kIdealComponentCount> kIdealComponents;
// The GERG-2008 index of each component of the detailed method: kDetailedToGerg[n - 1]
// for detailed number n.
inline constexpr std::array<int, kIdealComponentCount> kDetailedToGerg = [] {
  std::array<int, kIdealComponentCount> index{};
  for (const ComponentInfo& c : kGasComponents) index[c.detailed - 1] = c.gerg;
  return index;
}();

// The gas constant of each basis, J/(mol K), and the one the ideal-gas equations were
// fitted with.
inline constexpr double kRStar = 8.31451;
inline constexpr double kRDetail = 8.31451;
inline constexpr double kRGerg = 8.314472;

// Which gas constant the ideal part is expressed in: the detailed method's RGAS (R*/R = 1)
// or GERG-2008's R (the bracket scaled by R*/R). Each has its own n0_1, n0_2.
enum class IdealBasis { detail, gerg };

inline constexpr double gas_constant(IdealBasis b) {
  return b == IdealBasis::detail ? kRDetail : kRGerg;
}

// alpha_0 of the mixture with mole fractions x (GERG-2008 order, summing to 1) at D
// (mol/dm^3) and T (K), reduced by the basis's R. Components with x = 0 are left out; a
// negative fraction gives NaN (its entropy of mixing has no meaning). The density enters
// as ln D alone, so ideal_mixture(x, 1, T, b).a0 + ln D is alpha_0 at any D.
IdealDerivs ideal_mixture(const std::array<double, kIdealComponentCount>& x, double D, double T,
                          IdealBasis basis);

// A lower bound of the mixture's ideal-gas Cv0 / R at every temperature: each hyperbolic
// term adds n y^2 csch^2 y (at most n) or n y^2 sech^2 y (at most 0.44 n) to n0_3, so
// only the negative n can lower it. A stability test that clears this floor needs no
// transcendental of the ideal part; it can be 0 or less for a gas it does not help.
double ideal_cv_floor(const std::array<double, kIdealComponentCount>& x, IdealBasis basis);

}  // namespace gasz::props
