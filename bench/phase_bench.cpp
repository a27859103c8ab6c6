// Phase equilibria on GERG-2008 beside the single-phase density solve in the same run: the
// PT flash of a two-phase state of a twelve-component gas (stability test, flash and
// third-phase check), the stability test of the lean gas at a single-phase pipeline state,
// and that gas's density at (P, T).
#include <benchmark/benchmark.h>

#include "gasz/gerg2008.h"
#include "phase/phase.h"
#include "tests/phase/gases.h"

namespace {

namespace gases = gasz::phase::testing;

void BM_Flash_12_components_two_phase(benchmark::State& state) {
  const gasz::phase::Composition z = gases::twelve();
  for (auto _ : state) {
    const gasz::phase::Flash f = gasz::phase::flash(z, 240, 4);
    benchmark::DoNotOptimize(f.beta);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Flash_12_components_two_phase);

void BM_Stability_lean_gas_single_phase(benchmark::State& state) {
  const gasz::phase::Composition z = gases::lean();
  for (auto _ : state) {
    const gasz::phase::Stability s = gasz::phase::stability(z, 280, 6);
    benchmark::DoNotOptimize(s.stable);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Stability_lean_gas_single_phase);

void BM_GERG_density_lean_gas(benchmark::State& state) {
  gasz::Gerg2008Gas gas;
  gas.set_fractions(gases::lean());
  double T = 280;
  for (auto _ : state) {
    // A new temperature each time, as a batch of states has.
    T = T == 280 ? 280.001 : 280;
    benchmark::DoNotOptimize(gas.density(6, T).D);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GERG_density_lean_gas);

}  // namespace
