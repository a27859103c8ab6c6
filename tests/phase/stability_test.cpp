// The stability test: the rich gas inside its two-phase region, the lean gas at a dense
// single-phase state, and pure carbon dioxide on either side of its vapour pressure.
#include <gtest/gtest.h>

#include <cmath>

#include "gerg/gerg2008.h"
#include "phase/phase.h"
#include "tests/phase/gases.h"

namespace {

using namespace gasz::phase;
namespace gases = gasz::phase::testing;

// A pure fluid's vapour pressure at T by equal Gibbs energy of the two roots (bisection).
double vapour_pressure(int component, double T, double lo, double hi) {
  Composition z{};
  z[component] = 1;
  Fluid f(z);
  const Vec x = f.compact(z);
  for (int it = 0; it < 100; ++it) {
    const double P = 0.5 * (lo + hi);
    PhaseState v, l;
    const bool hv = f.phase(x, T, P, Kind::vapour, Order::value, v);
    const bool hl = f.phase(x, T, P, Kind::liquid, Order::value, l);
    if (!hv || (hl && l.g < v.g))
      hi = P;
    else
      lo = P;
  }
  return 0.5 * (lo + hi);
}

TEST(Stability, RichGasInsideItsEnvelopeIsUnstable) {
  const Stability s = stability(gases::rich(), 250, 5);
  ASSERT_EQ(s.status, Status::ok) << s.message;
  EXPECT_FALSE(s.stable);
  EXPECT_LT(s.tpd, 0);
  EXPECT_NE(s.trial, Trial::none);
  // The trial that proved it is a condensate: heavier than the feed.
  EXPECT_GT(s.w[9], gases::rich()[9]);
}

TEST(Stability, SinglePhaseStates) {
  struct Case {
    const char* name;
    Composition z;
    double T, P;
  };
  const Case cases[] = {
      {"lean gas, dense", gases::lean(), 250, 20},
      {"lean gas, pipeline", gases::lean(), 280, 6},
      {"rich gas, warm", gases::rich(), 320, 5},
      {"ternary, liquid", gases::ternary(), 150, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stability s = stability(c.z, c.T, c.P);
    ASSERT_EQ(s.status, Status::ok) << s.message;
    EXPECT_TRUE(s.stable);
    EXPECT_FALSE(s.dense_root);
    EXPECT_GE(s.tpd, 0);
  }
}

TEST(Stability, PureCarbonDioxideJustAboveItsVapourPressureIsTheDenseRoot) {
  const double T = 280;
  const double Ps = vapour_pressure(2, T, 3, 5);
  EXPECT_NEAR(Ps, 4.16, 0.01);
  Composition z{};
  z[2] = 1;
  // The density search of GERG-2008 finds the gas branch, with denser roots beside it.
  gasz::gerg::Mixture m;
  m.setup(z);
  const gasz::gerg::DensityRoot gas = m.density(1.001 * Ps, T);
  EXPECT_EQ(gas.kind, gasz::gerg::Root::gas_denser);

  const Stability above = stability(z, T, 1.001 * Ps);
  ASSERT_EQ(above.status, Status::ok);
  EXPECT_TRUE(above.stable);
  EXPECT_TRUE(above.dense_root);
  EXPECT_GT(above.D, 3 * gas.D);

  const Stability below = stability(z, T, 0.999 * Ps);
  EXPECT_TRUE(below.stable);
  EXPECT_FALSE(below.dense_root);
}

TEST(Stability, RefusesBadInput) {
  Composition z{};
  EXPECT_EQ(stability(z, 250, 5).status, Status::bad_input);
  z[0] = 1;
  EXPECT_EQ(stability(z, NAN, 5).status, Status::bad_input);
  EXPECT_EQ(stability(z, 250, 0).status, Status::bad_input);
  z[1] = -0.1;
  EXPECT_EQ(stability(z, 250, 5).status, Status::bad_input);
}

}  // namespace
