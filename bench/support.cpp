// DDETAIL of the public gas, registered by each benchmark program that compares with it.
#include "bench/support.h"

#include "gasz/detail.h"

namespace gasz::bench {

void BM_DDETAIL_fixed_T(benchmark::State& state) {
  DetailedGas gas;
  gas.set_composition(kPercent);
  for (auto _ : state) benchmark::DoNotOptimize(gas.DDETAIL(kP, kT));
}

void BM_DDETAIL_new_T(benchmark::State& state) {
  DetailedGas gas;
  gas.set_composition(kPercent);
  alternate_temperature(state, kT, [&](double T) { benchmark::DoNotOptimize(gas.DDETAIL(kP, T)); });
}

}  // namespace gasz::bench
