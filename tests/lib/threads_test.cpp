// Two gases on two threads at once give exactly what they give one after the
// other: each object keeps its caches (the detailed temperature cache, the
// VIRGS memo) to itself, and nothing else is shared.
#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>
#include <vector>

#include "gasz/gasz.h"
#include "tests/support/check_gases.h"

namespace {

// Gross inputs at the default reference conditions.
gasz_gross_inputs gross(int mth, double hv, double relden, double n2, double co2, double h2,
                        double co) {
  const gasz_gross_inputs ref = GASZ_GROSS_INPUTS_INIT;
  return {mth, hv, relden, n2, co2, h2, co, ref.trefhv, ref.trefdr, ref.pref};
}

// A gas description for either method.
struct Gas {
  gasz_kind kind;
  std::array<double, 21> x;  // detailed: mole percent by screen ID
  gasz_gross_inputs in;      // gross
};

const Gas kGases[] = {
    {GASZ_DETAILED, gasz::testing::kNaturalGas, {}},
    {GASZ_DETAILED, gasz::testing::kCO2RichGas, {}},
    {GASZ_GROSS, {}, gross(1, 40, 0.6, 0, 1, 0, 0)},
    {GASZ_GROSS, {}, gross(2, 0, 0.66, 13, 1, 2, 0.1928)},
};

// Characterizes the gas anew several times and runs a grid whose temperature
// changes with every point, so that the caches are refilled over and over.
// Returns every density, Z and Fpv, and every status, in order.
std::vector<double> run(const Gas& g) {
  std::vector<double> out;
  gasz_method* m = nullptr;
  if (gasz_create(g.kind, &m) != GASZ_OK) return {-1};
  for (int round = 0; round < 100; ++round) {
    const int st = g.kind == GASZ_DETAILED ? gasz_set_composition(m, g.x.data())
                                           : gasz_set_gross(m, &g.in, nullptr);
    out.push_back(st);
    double ZB = 0, DB = 0;
    gasz_base_state(m, &ZB, &DB);
    out.insert(out.end(), {ZB, DB});
    for (double P = 0.5; P <= 12; P += 1.5) {
      for (double T : {265.0, 300.0, 280.0, 335.0}) {
        double D = 0, Z = 0, Fpv = 0;
        out.push_back(gasz_point(m, P, T, &D, &Z, &Fpv));
        out.insert(out.end(), {D, Z, Fpv});
      }
    }
  }
  gasz_destroy(m);
  return out;
}

TEST(LibThreads, TwoGasesAtOnceGiveTheResultsOfOneAfterTheOther) {
  const std::pair<int, int> pairs[] = {{0, 1}, {2, 3}, {0, 3}, {0, 0}, {2, 2}};
  for (const auto& pair : pairs) {
    const int a = pair.first, b = pair.second;  // plain names: lambdas capture them
    SCOPED_TRACE(testing::Message() << "gases " << a << " and " << b);
    const std::vector<double> want_a = run(kGases[a]);
    const std::vector<double> want_b = run(kGases[b]);
    std::vector<double> got_a, got_b;
    std::latch start(2);  // both threads begin together, so their calls interleave
    std::thread ta([&] {
      start.arrive_and_wait();
      got_a = run(kGases[a]);
    });
    std::thread tb([&] {
      start.arrive_and_wait();
      got_b = run(kGases[b]);
    });
    ta.join();
    tb.join();
    // Exact: the same operations on the same doubles.
    EXPECT_EQ(got_a, want_a);
    EXPECT_EQ(got_b, want_b);
  }
}

}  // namespace
