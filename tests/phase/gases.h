// The gases of the phase tests, in GERG order (0 methane, 1 nitrogen, 2 carbon dioxide,
// 3 ethane, 4 propane, 5 n-butane, 6 isobutane, 7 n-pentane, 8 isopentane, 9 n-hexane,
// 10 n-heptane, 11 n-octane, 12 n-nonane, 13 n-decane, 14 hydrogen, 15 oxygen,
// 16 carbon monoxide, 17 water, 18 hydrogen sulfide, 19 helium, 20 argon).
#pragma once

#include <initializer_list>
#include <utility>

#include "phase/phase.h"

namespace gasz::phase::testing {

// The amounts given by GERG index, each divided by `scale` (100 for mol %).
inline Composition with(std::initializer_list<std::pair<int, double>> amounts, double scale = 1) {
  Composition z{};
  for (const auto& [k, v] : amounts) z[k] = v;
  for (double& v : z) v /= scale;
  return z;
}

inline Composition ternary() { return with({{0, 0.90}, {3, 0.07}, {4, 0.03}}); }

// Methane 85, ethane 7, propane 4, n-butane 2, n-pentane 1, n-hexane 1 mol %.
inline Composition rich() {
  return with({{0, 0.85}, {3, 0.07}, {4, 0.04}, {5, 0.02}, {7, 0.01}, {9, 0.01}});
}

// The lean gas of the detailed check table (methane 96.4, ethane 1.9, propane 0.45,
// isobutane 0.1, n-butane 0.11, isopentane 0.05, n-pentane 0.03, n-hexane 0.06,
// carbon dioxide 0.6, nitrogen 0.3 mol %).
inline Composition lean() {
  return with({{0, 96.4},
               {3, 1.9},
               {4, 0.45},
               {6, 0.1},
               {5, 0.11},
               {8, 0.05},
               {7, 0.03},
               {9, 0.06},
               {2, 0.6},
               {1, 0.3}},
              100);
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
