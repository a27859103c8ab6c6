// DDETAIL through the C interface next to the direct call on the same gas:
// the price of the handle, the range check and the message bookkeeping. Both
// run on the 21-component gas of bench_detail at 288.15 K and 6 MPa, with the
// temperature fixed (the cache warm) and alternating (the cache refilled).
#include <benchmark/benchmark.h>

#include "bench/support.h"
#include "gasz/gasz.h"

namespace {

using gasz::bench::BM_DDETAIL_fixed_T;
using gasz::bench::BM_DDETAIL_new_T;
using gasz::bench::kP;
using gasz::bench::kT;

void capi_density(benchmark::State& state, bool new_T) {
  gasz_method* m = nullptr;
  gasz_create(GASZ_DETAILED, &m);
  gasz_set_composition(m, gasz::bench::kPercent.data());
  double D = 0;
  auto density = [&](double T) {
    benchmark::DoNotOptimize(gasz_density(m, kP, T, &D));
    benchmark::DoNotOptimize(D);
  };
  if (new_T)
    gasz::bench::alternate_temperature(state, kT, density);
  else
    for (auto _ : state) density(kT);
  gasz_destroy(m);
}

void BM_DDETAIL_capi_fixed_T(benchmark::State& state) { capi_density(state, false); }
void BM_DDETAIL_capi_new_T(benchmark::State& state) { capi_density(state, true); }

// The direct calls, named for the comparison.
BENCHMARK(BM_DDETAIL_fixed_T)->Name("BM_DDETAIL_direct_fixed_T");
BENCHMARK(BM_DDETAIL_capi_fixed_T);
BENCHMARK(BM_DDETAIL_new_T)->Name("BM_DDETAIL_direct_new_T");
BENCHMARK(BM_DDETAIL_capi_new_T);

}  // namespace
