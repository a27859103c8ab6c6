// The gases of the phase tests, in GERG order (0 methane, 1 nitrogen, 2 carbon dioxide,
// 3 ethane, 4 propane, 5 n-butane, 6 isobutane, 7 n-pentane, 8 isopentane, 9 n-hexane,
// 10 n-heptane, 11 n-octane, 12 n-nonane, 13 n-decane, 14 hydrogen, 15 oxygen,
// 16 carbon monoxide, 17 water, 18 hydrogen sulfide, 19 helium, 20 argon).
#pragma once

#include "phase/phase.h"

namespace gasz::phase::testing {

inline Composition ternary() {
  Composition z{};
  z[0] = 0.90;
  z[3] = 0.07;
  z[4] = 0.03;
  return z;
}

// Methane 85, ethane 7, propane 4, n-butane 2, n-pentane 1, n-hexane 1 mol %.
inline Composition rich() {
  Composition z{};
  z[0] = 0.85;
  z[3] = 0.07;
  z[4] = 0.04;
  z[5] = 0.02;
  z[7] = 0.01;
  z[9] = 0.01;
  return z;
}

// The lean gas of the detailed check table (methane 96.4, ethane 1.9, propane 0.45,
// isobutane 0.1, n-butane 0.11, isopentane 0.05, n-pentane 0.03, n-hexane 0.06,
// carbon dioxide 0.6, nitrogen 0.3 mol %).
inline Composition lean() {
  Composition z{};
  z[0] = 96.4;
  z[3] = 1.9;
  z[4] = 0.45;
  z[6] = 0.1;
  z[5] = 0.11;
  z[8] = 0.05;
  z[7] = 0.03;
  z[9] = 0.06;
  z[2] = 0.6;
  z[1] = 0.3;
  for (double& v : z) v /= 100;
  return z;
}

// Twelve components: a gas with condensate and inerts.
inline Composition twelve() {
  Composition z{};
  const int k[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const double v[] = {80.0, 2.0, 2.0, 7.0, 4.0, 1.5, 1.0, 0.7, 0.6, 0.6, 0.4, 0.2};
  double s = 0;
  for (double a : v) s += a;
  for (int i = 0; i < 12; ++i) z[k[i]] = v[i] / s;
  return z;
}

// All 21 components.
inline Composition all21() {
  Composition z{};
  const double v[] = {79.014, 2.0,   6.0,   8.0, 3.0,  0.3, 0.15, 0.165, 0.05, 0.215, 0.088,
                      0.024,  0.015, 0.009, 0.2, 0.01, 0.2, 0.4,  0.1,   0.01, 0.05};
  double s = 0;
  for (double a : v) s += a;
  for (int i = 0; i < 21; ++i) z[i] = v[i] / s;
  return z;
}

}  // namespace gasz::phase::testing
