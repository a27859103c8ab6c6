// What a user waits for with the detailed method: one Z evaluation, one
// density search with and without a change of temperature, and one
// characterization, all for a 21-component gas at 288.15 K and 6 MPa.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/display.h"
#include "detail/detail.h"
#include "record/setuprec.h"

namespace {

using gasz::SETUPREC;
using gasz::console::MessageLog;
using gasz::detail::DetailMethod;

constexpr double kT = 288.15, kP = 6;

// Mole percent by screen ID 1..21, and the detailed number of each screen ID.
constexpr double kPercent[21] = {79.014, 8.0,   3.0,   0.15,  0.3,   0.05, 0.165,
                                 0.215,  0.088, 0.024, 0.015, 0.009, 6.0,  2.0,
                                 0.2,    0.2,   0.4,   0.01,  0.01,  0.1,  0.05};
constexpr int kDetailed[21] = {1,  4, 5, 11, 12, 13, 14, 15, 16, 17, 18,
                               19, 3, 2, 7,  20, 6,  10, 21, 8,  9};

struct Gas {
  std::vector<int> COMPID;
  std::vector<double> XFRAC;
};

Gas rich_gas() {
  double S = 0;
  for (double v : kPercent) S += v;
  double y[21] = {};
  for (int k = 0; k < 21; ++k) y[kDetailed[k] - 1] = kPercent[k] / S;
  Gas g;
  for (int n = 0; n < 21; ++n) {
    if (y[n] != 0) {
      g.COMPID.push_back(n + 1);
      g.XFRAC.push_back(y[n]);
    }
  }
  return g;
}

struct Bench {
  SETUPREC setup;
  MessageLog log;
  DetailMethod m{setup, log};
  Gas gas = rich_gas();
  Bench() {
    m.PARAMDL(static_cast<int>(gas.COMPID.size()), gas.COMPID);
    std::vector<double> x = gas.XFRAC;
    m.CHARDL(static_cast<int>(x.size()), x, setup.ZB, setup.DB);
  }
};

void BM_ZDETAIL_cached_T(benchmark::State& state) {
  Bench b;
  const double D = b.m.DDETAIL(kP, kT);
  for (auto _ : state) benchmark::DoNotOptimize(b.m.ZDETAIL(D, kT));
}
BENCHMARK(BM_ZDETAIL_cached_T);

void BM_DDETAIL_fixed_T(benchmark::State& state) {
  Bench b;
  for (auto _ : state) benchmark::DoNotOptimize(b.m.DDETAIL(kP, kT));
}
BENCHMARK(BM_DDETAIL_fixed_T);

void BM_DDETAIL_new_T(benchmark::State& state) {
  Bench b;
  // Two temperatures in turn: every call finds the cache at the other one.
  const double temps[2] = {kT, kT + 0.01};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.m.DDETAIL(kP, temps[i]));
    i ^= 1;
  }
}
BENCHMARK(BM_DDETAIL_new_T);

void BM_CHARDL(benchmark::State& state) {
  Bench b;
  const int n = static_cast<int>(b.gas.XFRAC.size());
  std::vector<double> x(b.gas.XFRAC.size());
  for (auto _ : state) {
    x = b.gas.XFRAC;
    benchmark::DoNotOptimize(b.m.CHARDL(n, x, b.setup.ZB, b.setup.DB));
  }
}
BENCHMARK(BM_CHARDL);

}  // namespace
