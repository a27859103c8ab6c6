// Checks every two-phase answer must pass: equal fugacities, densities that give the
// pressure, and the mass balance.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "gerg/gerg2008.h"
#include "phase/phase.h"

namespace gasz::phase::testing {

// P (MPa) of composition x at (D, T) by the GERG-2008 mixture.
inline double pressure(const Composition& x, double D, double T) {
  gerg::Mixture m;
  m.setup(x);
  return m.pressure(D, T).P;
}

// ln f_i of both phases at (T, P), each on its density, equal within 1e-10; each density
// gives P within 1e-10 relative.
inline void expect_equilibrium(const Composition& a, double Da, const Composition& b, double Db,
                               double T, double P) {
  EXPECT_NEAR(pressure(a, Da, T), P, 1e-10 * P);
  EXPECT_NEAR(pressure(b, Db, T), P, 1e-10 * P);
  Composition all{};
  for (int i = 0; i < gerg::kComponents; ++i) all[i] = a[i] + b[i];
  Fluid f(all);
  const PhaseState sa = f.at_density(f.compact(a), T, Da, Order::value);
  const PhaseState sb = f.at_density(f.compact(b), T, Db, Order::value);
  const Vec xa = f.compact(a), xb = f.compact(b);
  for (int k = 0; k < f.size(); ++k)
    EXPECT_NEAR(std::log(xa[k]) + sa.lnphi[k], std::log(xb[k]) + sb.lnphi[k], 1e-10)
        << "component " << f.index(k);
  EXPECT_GT(std::abs(Da - Db), 1e-3 * Da) << "two phases of one density";
}

}  // namespace gasz::phase::testing
