// Phase equilibria on GERG-2008 beside the single-phase density solve in the same run: the
// PT flash of a two-phase state of a twelve-component gas (stability test, flash and
// third-phase check), the stability test of the lean gas at a single-phase pipeline state,
// and that gas's density at (P, T); the whole phase envelope of the ternary, the lean gas,
// the twelve-component gas and the 21-component gas without its water and with it.
#include <benchmark/benchmark.h>

#include "gasz/gerg2008.h"
#include "phase/envelope.h"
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

void BM_Envelope(benchmark::State& state, gasz::phase::Composition z) {
  for (auto _ : state) {
    const gasz::phase::Envelope e = gasz::phase::envelope(z);
    benchmark::DoNotOptimize(e.points.data());
  }
  state.SetItemsProcessed(state.iterations());
}
gasz::phase::Composition without_water(gasz::phase::Composition z) {
  z[17] = 0;
  return z;
}
BENCHMARK_CAPTURE(BM_Envelope, ternary, gases::ternary())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Envelope, lean_10_components, gases::lean())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Envelope, 12_components, gases::twelve())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Envelope, 20_components_without_water, without_water(gases::all21()))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Envelope, 21_components, gases::all21())->Unit(benchmark::kMillisecond);

}  // namespace
