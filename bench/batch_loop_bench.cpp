// The library's batch loop, as the command-line tool and the Python module use
// it: detailed-method densities for the 21-component gas on one thread, the
// temperature and the pressure drawn uniformly over 270-330 K and 0.5-12 MPa,
// so the temperature changes on almost every state. The figure is states per
// second on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gasz/model.h"
#include "tests/support/check_gases.h"

namespace {

namespace model = gasz::model;

// The 21-component gas of the check values.
constexpr const gasz::testing::Percents& kPercent = gasz::testing::kFullGas;

std::vector<model::State> random_states(std::size_t n) {
  std::vector<model::State> s(n);
  std::uint64_t x = 12345;
  auto uniform = [&x] {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(x >> 11) * 0x1p-53;
  };
  for (model::State& st : s) {
    st.T = 270 + 60 * uniform();
    st.P = 0.5 + 11.5 * uniform();
  }
  return s;
}

void BM_BatchDetailedOneThread(benchmark::State& state) {
  model::GasDescription desc;
  desc.percent = kPercent;
  std::string why;
  const auto gas = model::Gas::set_up(model::Method::detailed, desc, why);
  if (!gas) {
    state.SkipWithError(why.c_str());
    return;
  }
  const std::vector<model::State> in = random_states(100000);
  std::vector<model::Result> out(in.size());
  model::Options opt;
  opt.threads = 1;
  for (auto _ : state) {
    model::compute_batch(*gas, in, out, opt);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["states_per_s"] = benchmark::Counter(
      static_cast<double>(in.size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchDetailedOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
