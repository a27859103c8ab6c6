// DDETAIL through the C interface next to the direct call on the same gas:
// the price of the handle, the range check and the message bookkeeping. Both
// run on the 21-component gas of bench_detail at 288.15 K and 6 MPa, with the
// temperature fixed (the cache warm) and alternating (the cache refilled).
#include <benchmark/benchmark.h>

#include <array>

#include "gasz/detail.h"
#include "gasz/gasz.h"
#include "tests/support/check_gases.h"

namespace {

constexpr double kT = 288.15, kP = 6;
// The 21-component gas of the check values.
constexpr const gasz::testing::Percents& kPercent = gasz::testing::kFullGas;
constexpr double kTemps[2] = {kT, kT + 0.01};

void BM_DDETAIL_direct_fixed_T(benchmark::State& state) {
  gasz::DetailedGas gas;
  gas.set_composition(kPercent);
  for (auto _ : state) benchmark::DoNotOptimize(gas.DDETAIL(kP, kT));
}
BENCHMARK(BM_DDETAIL_direct_fixed_T);

void BM_DDETAIL_capi_fixed_T(benchmark::State& state) {
  gasz_method* m = nullptr;
  gasz_create(GASZ_DETAILED, &m);
  gasz_set_composition(m, kPercent.data());
  double D = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gasz_density(m, kP, kT, &D));
    benchmark::DoNotOptimize(D);
  }
  gasz_destroy(m);
}
BENCHMARK(BM_DDETAIL_capi_fixed_T);

void BM_DDETAIL_direct_new_T(benchmark::State& state) {
  gasz::DetailedGas gas;
  gas.set_composition(kPercent);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gas.DDETAIL(kP, kTemps[i]));
    i ^= 1;
  }
}
BENCHMARK(BM_DDETAIL_direct_new_T);

void BM_DDETAIL_capi_new_T(benchmark::State& state) {
  gasz_method* m = nullptr;
  gasz_create(GASZ_DETAILED, &m);
  gasz_set_composition(m, kPercent.data());
  double D = 0;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gasz_density(m, kP, kTemps[i], &D));
    benchmark::DoNotOptimize(D);
    i ^= 1;
  }
  gasz_destroy(m);
}
BENCHMARK(BM_DDETAIL_capi_new_T);

}  // namespace
