// properties_from_helmholtz, all_finite, unstable: the formulas that turn a Helmholtz energy into
// the properties, written once for every model.
#include "properties/engine.h"

#include <cmath>

namespace gasz::props {

Properties properties_from_helmholtz(double D, double T, double R, double M,
                                     const IdealDerivs& ideal, const ResidualDerivs& res) {
  // R in MPa dm^3/(mol K): 8.31451 / 1000 is exactly the detailed method's RGAS, so P
  // comes out as PDETAIL forms it.
  const double Rp = R / 1000;
  const double RT = R * T;
  // The reduced derivatives every property is built from: D dP/dD / (D R T) and
  // T dP/dT / (D R T) at constant T and D respectively.
  const double dd = 1 + 2 * res.ar_d + res.ar_dd;
  const double dt = 1 + res.ar_d + res.ar_dt;
  const double a_t = ideal.a0_t + res.ar_t;

  Properties p;
  p.T = T;
  p.D = D;
  p.Z = 1 + res.ar_d;
  p.P = p.Z * D * Rp * T;
  p.dPdD = Rp * T * dd;
  p.d2PdD2 = Rp * T * (2 * res.ar_d + 4 * res.ar_dd + res.ar_ddd) / D;
  p.dPdT = D * Rp * dt;
  p.U = -RT * a_t;
  p.H = RT * (p.Z - a_t);
  p.S = -R * (ideal.a0 + res.ar + a_t);
  p.G = RT * (ideal.a0 + res.ar + p.Z);
  p.Cv = -R * (ideal.a0_tt + res.ar_tt + 2 * a_t);
  p.Cp = p.Cv + R * dt * dt / dd;
  // (dP/drho) at constant T in m^2/s^2: R T dd per kg/mol of molar mass.
  const double ratio = p.Cp / p.Cv;
  p.W = std::sqrt(ratio * RT * dd * 1000 / M);
  // (T (dV/dT)_P - V) / Cp, V = 1/D in dm^3/mol: dm^3 K/J = 1000 K/MPa.
  p.JT = 1000 * (dt / dd - 1) / (D * p.Cp);
  p.kappa = ratio * dd / p.Z;
  p.M = M;
  return p;
}

bool all_finite(const Properties& p) {
  const double v[] = {p.T, p.P, p.D,  p.Z,  p.dPdD, p.d2PdD2, p.dPdT,  p.U, p.H,
                      p.S, p.G, p.Cv, p.Cp, p.W,    p.JT,     p.kappa, p.M};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

std::string_view unstable(const Properties& p) {
  if (!all_finite(p)) return kNotFinite;
  if (!(p.dPdD > 0)) return kFallingPressure;
  if (!(p.Cv > 0)) return kNegativeCv;
  if (!(p.Cp > 0)) return kNegativeCp;
  if (!(p.W * p.W > 0)) return kNoSound;
  return {};
}

}  // namespace gasz::props
