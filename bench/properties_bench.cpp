// One property evaluation of the detailed method for the 21-component gas of bench_detail
// at 288.15 K and 6 MPa: at (P, T) with the density search and at (D, T), each with the
// temperature fixed (every cache warm) and changing on every call (TEMP, the virial
// derivatives and the ideal part's hundred-odd transcendental calls run again), beside
// the plain DDETAIL in the same run.
#include <benchmark/benchmark.h>

#include "gasz/detail.h"
#include "tests/support/check_gases.h"

namespace {

constexpr double kT = 288.15, kP = 6;
// The 21-component gas of the check values.
constexpr const gasz::testing::Percents& kPercent = gasz::testing::kFullGas;
// Two temperatures in turn: every call finds the caches at the other one.
constexpr double kTemps[2] = {kT, kT + 0.01};

struct Gas : gasz::DetailedGas {
  Gas() { set_composition(kPercent); }
  gasz::Properties p;
};

void BM_DDETAIL_fixed_T(benchmark::State& state) {
  Gas g;
  for (auto _ : state) benchmark::DoNotOptimize(g.DDETAIL(kP, kT));
}
BENCHMARK(BM_DDETAIL_fixed_T);

void BM_DDETAIL_new_T(benchmark::State& state) {
  Gas g;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.DDETAIL(kP, kTemps[i]));
    i ^= 1;
  }
}
BENCHMARK(BM_DDETAIL_new_T);

void BM_properties_PT_fixed_T(benchmark::State& state) {
  Gas g;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.properties(kP, kT, g.p));
    benchmark::DoNotOptimize(g.p);
  }
}
BENCHMARK(BM_properties_PT_fixed_T);

void BM_properties_PT_new_T(benchmark::State& state) {
  Gas g;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.properties(kP, kTemps[i], g.p));
    benchmark::DoNotOptimize(g.p);
    i ^= 1;
  }
}
BENCHMARK(BM_properties_PT_new_T);

void BM_properties_DT_fixed_T(benchmark::State& state) {
  Gas g;
  const double D = g.DDETAIL(kP, kT).D;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.properties_at_density(D, kT, g.p));
    benchmark::DoNotOptimize(g.p);
  }
}
BENCHMARK(BM_properties_DT_fixed_T);

void BM_properties_DT_new_T(benchmark::State& state) {
  Gas g;
  const double D = g.DDETAIL(kP, kT).D;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.properties_at_density(D, kTemps[i], g.p));
    benchmark::DoNotOptimize(g.p);
    i ^= 1;
  }
}
BENCHMARK(BM_properties_DT_new_T);

}  // namespace
