// What a user waits for with the detailed method: one Z evaluation (beside its
// floor, the bare arithmetic unrolled, and the same arithmetic as a table loop),
// one density search with and without a change of temperature, and one
// characterization, all for a 21-component gas at 288.15 K and 6 MPa.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support.h"
#include "console/display.h"
#include "detail/composition.h"
#include "detail/detail.h"
#include "detail/tables.h"
#include "detail/unrolled.h"
#include "record/setuprec.h"

namespace {

using gasz::bench::kP;
using gasz::bench::kPercent;
using gasz::bench::kT;
using gasz::detail::DetailMethod;

struct Gas {
  std::vector<int> COMPID;
  std::vector<double> XFRAC;
};

Gas rich_gas() {
  const gasz::detail::CharacterizationInput in = gasz::detail::characterization_input(kPercent);
  return {{in.COMPID.begin(), in.COMPID.begin() + in.NCOMP},
          {in.XFRAC.begin(), in.XFRAC.begin() + in.NCOMP}};
}

struct Bench {
  DetailMethod m;
  gasz::MethodFacts& setup = m.facts;
  Gas gas = rich_gas();
  Bench() {
    m.PARAMDL(static_cast<int>(gas.COMPID.size()), gas.COMPID);
    std::vector<double> x = gas.XFRAC;
    m.CHARDL(static_cast<int>(x.size()), x, setup.ZB, setup.DB);
  }
};

void BM_ZDETAIL_cached_T(benchmark::State& state) {
  Bench b;
  const double D = b.m.DDETAIL(kP, kT).D;
  for (auto _ : state) benchmark::DoNotOptimize(b.m.ZDETAIL(D, kT));
}
BENCHMARK(BM_ZDETAIL_cached_T);

// ZDETAIL as a density search meets it: each call waits for the one before (the
// next density depends on the last Z), so its latency shows, not its throughput.
// z - z is 0 for every finite Z but cannot be folded away.
void BM_ZDETAIL_chained(benchmark::State& state) {
  Bench b;
  const double D0 = b.m.DDETAIL(kP, kT).D;
  double z = b.m.ZDETAIL(D0, kT);
  for (auto _ : state) z = b.m.ZDETAIL(D0 + (z - z), kT);
  benchmark::DoNotOptimize(z);
}
BENCHMARK(BM_ZDETAIL_chained);

// What both floors compute before the sum: the reduced density r, its powers, the
// exponentials of the powers the terms use, and the sum of the terms 13 to 18.
struct Reduced : gasz::detail::unrolled::DensityPowers {
  double r;
  double c13_18;
};

inline Reduced reduced(double r, const double* c) {
  Reduced x{gasz::detail::unrolled::density_powers(r), r, 0};
  x.c13_18 = c[13] + c[14] + c[15] + c[16] + c[17] + c[18];
  return x;
}

// The floor of ZDETAIL: its arithmetic alone at the cached temperature's CTERM, with
// density_sum(c, x) adding the terms from 13 on.
template <class DensitySum>
void z_floor(benchmark::State& state, DensitySum density_sum) {
  Bench b;
  double D = b.m.DDETAIL(kP, kT).D;
  const double* c = b.m.tmp.CTERM.data();
  const double BVIR = b.m.tmp.BVIR, SIZE3 = b.m.mix.SIZE3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(D);
    const Reduced x = reduced(SIZE3 * D, c);
    benchmark::DoNotOptimize(1 + BVIR * D - x.r * x.c13_18 + density_sum(c, x));
  }
}

// The sum term by term with constant exponents, in the same order.
void BM_Z_floor_unrolled(benchmark::State& state) {
  z_floor(state, [](const double* c, const Reduced& x) {
    return gasz::detail::unrolled::density_sum(c, x.rp, x.ex);
  });
}
BENCHMARK(BM_Z_floor_unrolled);

// The same arithmetic as a loop over the term table, as ZDETAIL was written before.
void BM_Z_table_loop(benchmark::State& state) {
  z_floor(state, [](const double* c, const Reduced& x) {
    using gasz::detail::TERMS;
    double sum = 0;
    for (int n = gasz::detail::kFirstDensityTerm; n <= gasz::detail::kTerms; ++n) {
      const gasz::detail::TermRow& t = TERMS[n - 1];
      const int k = t.EFLAG * t.EPOW;
      sum += c[n] * (t.DEXP - k * x.rp[t.EPOW]) * x.rp[t.DEXP] * x.ex[k];
    }
    return sum;
  });
}
BENCHMARK(BM_Z_table_loop);

// Also reports the Z evaluations per search: the search costs at least that many ZDETAIL.
void BM_DDETAIL_fixed_T(benchmark::State& state) {
  Bench b;
  const long before = b.m.z_evaluations();
  for (auto _ : state) benchmark::DoNotOptimize(b.m.DDETAIL(kP, kT));
  state.counters["z_per_call"] =
      static_cast<double>(b.m.z_evaluations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DDETAIL_fixed_T);

void BM_DDETAIL_new_T(benchmark::State& state) {
  Bench b;
  gasz::bench::alternate_temperature(
      state, kT, [&](double T) { benchmark::DoNotOptimize(b.m.DDETAIL(kP, T)); });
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
