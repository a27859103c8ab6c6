// What a user of the gross method waits for: one density at a point, with the
// virial coefficients already known for that temperature or not, the columns of
// a table row in turn, and one characterization by each input method.
#include <benchmark/benchmark.h>

#include <string_view>

#include "console/display.h"
#include "gross/gross.h"
#include "record/setuprec.h"

namespace {

using gasz::gross::Fractions;
using gasz::gross::GrossMethod;

constexpr double kTH = 298.15, kTREF = 273.15, kPREF = 0.101325;

struct Bench {
  GrossMethod gm;
  double ZB = 0, DB = 0;
  int IERR = 0;

  // Relative density 0.6, 1 % N2 and 1 % CO2 by method 2.
  Bench() {
    Fractions X{0, 0.01, 0.01, 0, 0};
    gm.PARAMGS();
    gm.CHARGS(2, 0, 0.6, X, kTH, kTREF, kPREF, kTREF, kPREF, ZB, DB, IERR);
  }
};

void BM_DGROSS_warm(benchmark::State& state) {
  Bench b;
  b.gm.DGROSS(6, 288.15);
  for (auto _ : state) benchmark::DoNotOptimize(b.gm.DGROSS(6, 288.15));
}
BENCHMARK(BM_DGROSS_warm);

void BM_DGROSS_new_temperature(benchmark::State& state) {
  Bench b;
  // A temperature not seen for 4096 calls, more than any memo holds: every call
  // evaluates the virial coefficients.
  constexpr int kTemperatures = 4096;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.gm.DGROSS(6, 270 + 0.01 * i));
    if (++i == kTemperatures) i = 0;
  }
}
BENCHMARK(BM_DGROSS_new_temperature);

// An option-4 table's row: 20 temperature columns in turn at one pressure.
void BM_DGROSS_table_columns(benchmark::State& state) {
  Bench b;
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.gm.DGROSS(6, 263 + 3.75 * k));
    if (++k == 20) k = 0;
  }
}
BENCHMARK(BM_DGROSS_table_columns);

// One characterization by input method mth from the heating value hv and relative
// density g, with the fractions X.
void chargs(benchmark::State& state, int mth, double hv, double g, const Fractions& X) {
  Bench b;
  for (auto _ : state) {
    Fractions x = X;
    b.gm.CHARGS(mth, hv, g, x, kTH, kTREF, kPREF, kTREF, kPREF, b.ZB, b.DB, b.IERR);
    benchmark::DoNotOptimize(b.ZB);
  }
}

void BM_CHARGS_method1(benchmark::State& state) { chargs(state, 1, 40, 0.6, {0, 0, 0.01, 0, 0}); }
BENCHMARK(BM_CHARGS_method1);

void BM_CHARGS_method2(benchmark::State& state) {
  chargs(state, 2, 0, 0.66, {0, 0.13, 0.01, 0, 0});
}
BENCHMARK(BM_CHARGS_method2);

}  // namespace
