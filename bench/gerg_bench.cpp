// What a user waits for with GERG-2008, beside the detailed method in the same run: Z at
// (D, T) with the temperature cached, the density at (P, T) with the temperature fixed
// and changing, the properties at (P, T) (density solve included) with the temperature
// fixed and changing, and a composition change (set-up with its base state), for the
// 21-component gas of the detailed benchmark at 288.15 K and 6 MPa; and the density of a
// CO2-rich gas in its two-root region, where the isotherm has to be mapped.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support.h"
#include "gasz/gerg2008.h"
#include "record/components.h"

namespace {

using namespace gasz::bench;

// The benchmarks' gas in GERG order.
std::array<double, 21> gerg_order() {
  std::array<double, 21> x{};
  for (const gasz::ComponentInfo& c : gasz::kGasComponents) x[c.gerg] = kPercent[c.id - 1];
  return x;
}
const std::array<double, 21> kGas = gerg_order();

struct Gerg {
  gasz::Gerg2008Gas gas;
  Gerg() { gas.set_fractions(kGas); }
};

void BM_GERG_Z_cached_T(benchmark::State& state) {
  Gerg g;
  const double D = g.gas.density(kP, kT).D;
  for (auto _ : state) benchmark::DoNotOptimize(g.gas.Z(D, kT));
}
BENCHMARK(BM_GERG_Z_cached_T);

void BM_GERG_density_fixed_T(benchmark::State& state) {
  Gerg g;
  for (auto _ : state) benchmark::DoNotOptimize(g.gas.density(kP, kT));
}
BENCHMARK(BM_GERG_density_fixed_T);

void BM_GERG_density_new_T(benchmark::State& state) {
  Gerg g;
  // Every call fills the temperature cache and proves the isotherm rising.
  alternate_temperature(state, kT,
                        [&](double T) { benchmark::DoNotOptimize(g.gas.density(kP, T)); });
}
BENCHMARK(BM_GERG_density_new_T);

void BM_GERG_density_new_T_two_roots(benchmark::State& state) {
  // 90 % CO2 at 250 K and 3 MPa: a loop in the isotherm, mapped on every call.
  gasz::Gerg2008Gas gas;
  std::array<double, 21> x{};
  x[0] = 10, x[2] = 90;
  gas.set_fractions(x);
  alternate_temperature(state, 250, [&](double T) { benchmark::DoNotOptimize(gas.density(3, T)); });
}
BENCHMARK(BM_GERG_density_new_T_two_roots);

void BM_GERG_properties_fixed_T(benchmark::State& state) {
  Gerg g;
  gasz::Properties p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(g.gas.properties(kP, kT, p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_GERG_properties_fixed_T);

void BM_GERG_properties_new_T(benchmark::State& state) {
  Gerg g;
  // Every call refills the temperature caches of both parts, the ideal one included.
  gasz::Properties p;
  alternate_temperature(state, kT, [&](double T) {
    benchmark::DoNotOptimize(g.gas.properties(kP, T, p));
    benchmark::DoNotOptimize(p);
  });
}
BENCHMARK(BM_GERG_properties_new_T);

void BM_GERG_setup(benchmark::State& state) {
  Gerg g;
  for (auto _ : state) benchmark::DoNotOptimize(g.gas.set_fractions(kGas));
}
BENCHMARK(BM_GERG_setup);

BENCHMARK(BM_DDETAIL_fixed_T);
BENCHMARK(BM_DDETAIL_new_T);

}  // namespace
