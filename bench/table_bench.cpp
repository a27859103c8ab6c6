// What a user waits for at option 4: a full table for a 21-component gas by
// the detailed method, 20 temperature columns from 270 K by 5 K and 500
// pressure rows from 0.1 MPa by 0.1 MPa (10,000 points), through the whole
// front end with the display and the report stream discarded.
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "menus/routines.h"
#include "tests/support/check_gases.h"

namespace {

using gasz::menus::Session;

// The 21-component gas of the check values.
constexpr const gasz::testing::Percents& kPercent = gasz::testing::kFullGas;

// Table type, temperature range, pressure range, and Enter for the two pauses.
const std::string kKeys = "1\n270 365 5\n0.1 50 0.1\n\n\n";
constexpr double kPoints = 20 * 500;

void BM_FullTable(benchmark::State& state) {
  std::istringstream keys;
  std::ostream discard(nullptr);  // no buffer: every write is dropped
  gasz::console::PlainConsole con(keys, discard);
  Session s(con);  // the report stream starts on "nul"
  s.setup.METHSEL = 1;
  for (int k = 0; k < 21; ++k) s.setup.XCOMP[k] = kPercent[k];
  int ierr = 0;
  gasz::menus::SETUP(s, 0, ierr);
  if (ierr != 0) {
    state.SkipWithError("the gas was not set up");
    return;
  }
  for (auto _ : state) {
    keys.clear();
    keys.str(kKeys);
    gasz::menus::TABLES2(s);
  }
  state.counters["per_point"] =
      benchmark::Counter(kPoints * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullTable)->Unit(benchmark::kMillisecond);

}  // namespace
