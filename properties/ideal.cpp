// ideal_mixture and ideal_cv_floor: the mixture's ideal-gas Helmholtz energy from the component
// table.
#include "properties/ideal.h"

#include <cmath>

namespace gasz::props {

IdealDerivs ideal_mixture(const std::array<double, kIdealComponentCount>& x, double D, double T,
                          IdealBasis basis) {
  const bool gerg = basis == IdealBasis::gerg;
  const double k = gerg ? kRStar / kRGerg : 1.0;
  const double ln_T = std::log(T);
  constexpr double kLn2 = 0.6931471805599453;

  // The bracket of each component and tau d/dtau, tau^2 d2/dtau2 of it.
  double a = 0, a_tau = 0, a_tautau = 0;
  for (int i = 0; i < kIdealComponentCount; ++i) {
    if (x[i] == 0) continue;
    const IdealComponent& c = kIdealComponents[i];
    const IdealConstants& n = gerg ? c.gerg : c.detail;
    const double tau = c.Tc / T;
    const double ln_tau = c.ln_Tc - ln_T;
    double b = n.n0_1 + n.n0_2 * tau + c.n0_3 * ln_tau;
    double b_t = n.n0_2 * tau + c.n0_3;
    double b_tt = -c.n0_3;
    for (int h = 0; h < c.hyperbolic_count; ++h) {
      const IdealHyperbolic& t = c.hyperbolic[h];
      // Through e = exp(-2|y|) alone: no overflow of sinh or cosh at large y, and one
      // exponential and one logarithm per term.
      const double y = t.theta * tau;
      const double ay = std::fabs(y);
      const double e = std::exp(-2 * ay);
      const double sign = y < 0 ? -1.0 : 1.0;
      if (t.is_cosh) {
        const double ln_cosh = ay + std::log1p(e) - kLn2;
        const double tanh = sign * (1 - e) / (1 + e);
        const double sech2 = 4 * e / ((1 + e) * (1 + e));
        b -= t.n * ln_cosh;
        b_t -= t.n * y * tanh;
        b_tt -= t.n * y * y * sech2;
      } else {
        const double ln_sinh = ay + std::log1p(-e) - kLn2;
        const double coth = sign * (1 + e) / (1 - e);
        const double csch2 = 4 * e / ((1 - e) * (1 - e));
        b += t.n * ln_sinh;
        b_t += t.n * y * coth;
        b_tt -= t.n * y * y * csch2;
      }
    }
    a += x[i] * (k * b - c.ln_rhoc + std::log(x[i]));
    a_tau += x[i] * b_t;
    a_tautau += x[i] * b_tt;
  }

  IdealDerivs r;
  r.a0 = std::log(D) + a;
  // T d/dT = -tau d/dtau; T^2 d2/dT2 = tau^2 d2/dtau2 + 2 tau d/dtau.
  r.a0_t = -k * a_tau;
  r.a0_tt = k * (a_tautau + 2 * a_tau);
  return r;
}

double ideal_cv_floor(const std::array<double, kIdealComponentCount>& x, IdealBasis basis) {
  // max of y^2 sech^2 y is 0.43923 (at y = 1.19968); the floor rounds it up.
  constexpr double kSech2Max = 0.44;
  double floor = 0;
  for (int i = 0; i < kIdealComponentCount; ++i) {
    if (x[i] == 0) continue;
    const IdealComponent& c = kIdealComponents[i];
    double least = c.n0_3;
    for (int h = 0; h < c.hyperbolic_count; ++h) {
      const IdealHyperbolic& t = c.hyperbolic[h];
      if (t.n < 0) least += t.n * (t.is_cosh ? kSech2Max : 1.0);
    }
    floor += x[i] * least;
  }
  return basis == IdealBasis::gerg ? floor * (kRStar / kRGerg) : floor;
}

}  // namespace gasz::props
