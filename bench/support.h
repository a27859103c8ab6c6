// The state and gas the benchmarks share, the loop over a changing temperature, and
// DDETAIL of the public gas as the figure the other programs are read against.
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/check_gases.h"

namespace gasz::bench {

inline constexpr double kT = 288.15, kP = 6;
// The 21-component gas of the check values, by screen ID.
inline constexpr const testing::Percents& kPercent = testing::kFullGas;

// Calls body(T) once an iteration with T alternating between T0 and T0 + 0.01 K: every
// call finds the temperature caches at the other one.
template <class Body>
void alternate_temperature(benchmark::State& state, double T0, Body&& body) {
  const double temps[2] = {T0, T0 + 0.01};
  int i = 0;
  for (auto _ : state) {
    body(temps[i]);
    i ^= 1;
  }
}

// gasz::DetailedGas::DDETAIL for kPercent at kP and kT, and with the temperature changing.
void BM_DDETAIL_fixed_T(benchmark::State& state);
void BM_DDETAIL_new_T(benchmark::State& state);

}  // namespace gasz::bench
