// One property evaluation of the detailed method for the 21-component gas of bench_detail
// at 288.15 K and 6 MPa: at (P, T) with the density search and at (D, T), each with the
// temperature fixed (every cache warm) and changing on every call (TEMP, the virial
// derivatives and the ideal part's hundred-odd transcendental calls run again), beside
// the plain DDETAIL in the same run.
#include <benchmark/benchmark.h>

#include "bench/support.h"
#include "gasz/detail.h"

namespace {

using gasz::bench::BM_DDETAIL_fixed_T;
using gasz::bench::BM_DDETAIL_new_T;
using gasz::bench::kP;
using gasz::bench::kT;

struct Gas : gasz::DetailedGas {
  Gas() { set_composition(gasz::bench::kPercent); }
  gasz::Properties p;
};

// The properties at (kP, T), or at the density of (kP, kT) and T.
template <bool kAtDensity>
void properties(benchmark::State& state, bool new_T) {
  Gas g;
  const double D = kAtDensity ? g.DDETAIL(kP, kT).D : 0;
  auto evaluate = [&](double T) {
    if constexpr (kAtDensity)
      benchmark::DoNotOptimize(g.properties_at_density(D, T, g.p));
    else
      benchmark::DoNotOptimize(g.properties(kP, T, g.p));
    benchmark::DoNotOptimize(g.p);
  };
  if (new_T)
    gasz::bench::alternate_temperature(state, kT, evaluate);
  else
    for (auto _ : state) evaluate(kT);
}

void BM_properties_PT_fixed_T(benchmark::State& state) { properties<false>(state, false); }
void BM_properties_PT_new_T(benchmark::State& state) { properties<false>(state, true); }
void BM_properties_DT_fixed_T(benchmark::State& state) { properties<true>(state, false); }
void BM_properties_DT_new_T(benchmark::State& state) { properties<true>(state, true); }

BENCHMARK(BM_DDETAIL_fixed_T);
BENCHMARK(BM_DDETAIL_new_T);
BENCHMARK(BM_properties_PT_fixed_T);
BENCHMARK(BM_properties_PT_new_T);
BENCHMARK(BM_properties_DT_fixed_T);
BENCHMARK(BM_properties_DT_new_T);

}  // namespace
