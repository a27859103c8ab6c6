// The C++ side of bench/python_batch.py: compute_batch on one thread over the states of a
// file (pairs T, P of doubles in the machine's order), the 21-component gas of
// detail_bench.cpp; prints the best ns per state of a few runs and a checksum of D.
//   bench_batch STATES_FILE [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gasz/model.h"
#include "gasz/parse.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_batch STATES_FILE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<gasz::model::State> states;
  for (double tp[2]; in.read(reinterpret_cast<char*>(tp), sizeof tp);)
    states.push_back({tp[0], tp[1]});
  gasz::parse::GasText text;
  gasz::parse::Error err;
  gasz::parse::gas(
      "methane=79.014, ethane=8, propane=3, isobutane=0.15, n-butane=0.3, isopentane=0.05, "
      "n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015, "
      "n-decane=0.009, CO2=6, N2=2, H2S=0.2, He=0.2, H2O=0.4, O2=0.01, Ar=0.01, H2=0.1, CO=0.05",
      text, err);
  gasz::model::GasDescription d;
  d.percent = text.percent;
  std::string why;
  auto gas = gasz::model::Gas::set_up(gasz::model::Method::detailed, d, why);
  if (!gas || states.empty()) {
    std::fprintf(stderr, "bench_batch: %s\n", gas ? "no states" : why.c_str());
    return 1;
  }
  std::vector<gasz::model::Result> out(states.size());
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    gasz::model::compute_batch(*gas, states, out, {});
    const std::chrono::duration<double, std::nano> dt = std::chrono::steady_clock::now() - t0;
    best = std::min(best, dt.count() / static_cast<double>(states.size()));
  }
  double sum = 0;
  for (const gasz::model::Result& r : out) sum += r.D;
  std::printf("%.1f ns/state, %zu states, sum of D %.17g\n", best, states.size(), sum);
  return 0;
}
