// The PT flash: the ternary's check values, and for every two-phase answer equal
// fugacities, the densities, the mass balance and a Gibbs energy below the feed's.
#include <gtest/gtest.h>

#include <cmath>

#include "phase/phase.h"
#include "tests/phase/equilibrium.h"
#include "tests/phase/gases.h"

namespace {

using namespace gasz::phase;
namespace gases = gasz::phase::testing;

// The ASSERT lines end only this helper, so after a fatal failure the calling test still runs its
// own checks on f.
void expect_two_phase_answer(const Composition& z, double T, double P, const Flash& f) {
  ASSERT_EQ(f.status, Status::ok) << f.message;
  ASSERT_TRUE(f.two_phase);
  gases::expect_equilibrium(f.liquid.x, f.liquid.D, f.vapour.x, f.vapour.D, T, P);
  for (int i = 0; i < gasz::gerg::kComponents; ++i)
    EXPECT_NEAR(f.beta * f.vapour.x[i] + (1 - f.beta) * f.liquid.x[i], z[i], 1e-13);
  // Below the feed's own Gibbs energy as one phase on its better root.
  Fluid fl(z);
  // Each sum of x (ln x + ln phi) is a Gibbs energy over RT without the pure-component terms.
  // Those terms cancel between feed and split by the mass balance. A zero fraction would turn the
  // sum into NaN, so it runs over the compact vector and not over all the slots of z.
  PhaseState s;
  ASSERT_TRUE(fl.stable_phase(fl.compact(z), T, P, Order::value, s));
  double g = 0;
  const Vec x = fl.compact(z);
  for (int k = 0; k < fl.size(); ++k) g += x[k] * (std::log(x[k]) + s.lnphi[k]);
  EXPECT_LT(f.gibbs, g);
  // Molar volumes add by amount, so the overall density has to lie strictly between the two phase
  // densities.
  EXPECT_GT(f.liquid.D, f.D);
  EXPECT_LT(f.vapour.D, f.D);
  // The absolute 1e-9 keeps the tolerance usable when H happens to fall near its arbitrary zero.
  EXPECT_NEAR(f.H, f.beta * f.vapour.H + (1 - f.beta) * f.liquid.H, 1e-9 * std::abs(f.H) + 1e-9);
}

TEST(Flash, TernaryCheckValues) {
  const Composition z = gases::ternary();
  const Flash f = flash(z, 215.5, 3);
  expect_two_phase_answer(z, 215.5, 3, f);
  EXPECT_NEAR(f.beta, 0.9598245539, 1e-7);
  // Only the liquid is compared, since the mass balance fixes the vapour: for methane (0.90 -
  // 0.04018 * 0.39033) / 0.95982 = 0.9213.
  EXPECT_NEAR(f.liquid.x[0], 0.3903286082, 1e-7);
  EXPECT_NEAR(f.liquid.x[3], 0.2620153654, 1e-7);
  EXPECT_NEAR(f.liquid.x[4], 0.3476560264, 1e-7);
  EXPECT_NEAR(f.liquid.D, 16.31473661, 1e-7 * 16.3);
  EXPECT_NEAR(f.vapour.D, 2.111138086, 1e-7 * 2.1);
}

TEST(Flash, TwoPhaseStates) {
  struct Case {
    const char* name;
    Composition z;
    double T, P;
  };
  const Case cases[] = {
      {"rich gas", gases::rich(), 250, 5},
      {"twelve components", gases::twelve(), 240, 4},
      {"ternary, cold", gases::ternary(), 170, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_two_phase_answer(c.z, c.T, c.P, flash(c.z, c.T, c.P));
  }
}

// With one phase, beta tells which: 1 for gas, 0 for liquid. The absent liquid of the gas case
// keeps density 0.
TEST(Flash, SinglePhaseStatesKeepTheirKind) {
  const Flash gas = flash(gases::lean(), 280, 6);
  ASSERT_EQ(gas.status, Status::ok);
  EXPECT_FALSE(gas.two_phase);
  EXPECT_EQ(gas.beta, 1);
  EXPECT_GT(gas.vapour.D, 0);
  EXPECT_EQ(gas.liquid.D, 0);
  // At 150 K the ternary's bubble pressure is about 0.93 MPa, so 3 MPa leaves it wholly liquid.
  const Flash liquid = flash(gases::ternary(), 150, 3);
  ASSERT_EQ(liquid.status, Status::ok);
  EXPECT_FALSE(liquid.two_phase);
  EXPECT_EQ(liquid.beta, 0);
  EXPECT_GT(liquid.liquid.D, 20);
}

TEST(Flash, ThirdPhaseIsNeverGivenAsTwo) {
  // Methane, n-decane and water: gas, hydrocarbon liquid and water.
  Composition z{};
  z[0] = 0.4;
  z[13] = 0.3;
  z[17] = 0.3;
  const Flash f = flash(z, 300, 5);
  EXPECT_EQ(f.status, Status::three_phases);
  EXPECT_FALSE(f.two_phase);
  EXPECT_FALSE(f.message.empty());
}

}  // namespace
