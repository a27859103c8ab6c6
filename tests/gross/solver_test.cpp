// ZGROSS, PGROSS and DGROSS: limits at zero density, the round trip over the
// range of validity, the bracket, and the searches that cannot start.
#include <cmath>
#include <string>
#include <vector>

#include "gross_fixture.h"

namespace gross_test {
namespace {

using Lines = std::vector<std::string>;

TEST(GrossSolver, ZeroDensity) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  for (double T : {263.0, 300.0, 338.0}) {
    EXPECT_EQ(g.gm.ZGROSS(0, T, &g.log), 1) << T;
    EXPECT_EQ(g.gm.PGROSS(0, T, &g.log), 0) << T;
    EXPECT_EQ(g.gm.DGROSS(0, T, &g.log).D, 0) << T;
  }
  EXPECT_TRUE(g.log.lines.empty());
}

TEST(GrossSolver, DensityGivesBackThePressureOverTheRange) {
  const GasInput gases[] = {kLightGas,
                            {2, 0, 0.66, {0, 0.13, 0.01, 0, 0}},
                            {1, 38, 0.7, {0, 0, 0.05, 0.02, 0.01}},
                            {2, 0, 0.75, {0, 0.05, 0.1, 0, 0}}};
  for (const GasInput& gas : gases) {
    Gross g;
    ASSERT_EQ(g.characterize(gas), 0);
    for (double T : {263.0, 280.0, 300.0, 320.0, 338.0})
      for (double P : {5e-10, 1e-3, 0.101325, 1.0, 3.0, 6.0, 9.0, 12.0}) {
        const double D = g.gm.DGROSS(P, T, &g.log).D;
        const double tol = P < 1 ? 1e-6 * P : 1e-6;
        EXPECT_LE(std::fabs(g.gm.PGROSS(D, T, &g.log) - P), tol)
            << "G=" << gas.G << " T=" << T << " P=" << P;
        EXPECT_GT(D, 0);
      }
    EXPECT_TRUE(g.log.lines.empty()) << "G=" << gas.G;
  }
}

// The root of P = D R T (1 + B D + C D^2) by Newton's method from the ideal gas:
// at these pressures it converges to the last bit in a few steps.
double virial_root(Gross& g, double P, double T) {
  double B = 0, C = 0, B11 = 0;
  int IERR = 0;
  g.gm.VIRGS(T, g.gm.rec.XGS, B, C, B11, 0, IERR, &g.log);
  const double RT = g.setup.RGAS * T;
  double D = P / RT;
  for (int i = 0; i < 50; ++i) {
    const double f = D * RT * (1 + B * D + C * D * D) - P;
    const double df = RT * (1 + 2 * B * D + 3 * C * D * D);
    D -= f / df;
  }
  return D;
}

// Below 1 MPa the residual is relative to P: an absolute one accepted D = 0 at
// and below 1e-6 MPa and stopped short near atmospheric pressure.
TEST(GrossSolver, LowPressureDensityIsTheRoot) {
  const GasInput gases[] = {
      kLightGas, {2, 0, 0.58, {0, 0.02, 0.01, 0.05, 0.01}}, {1, 38, 0.7, {0, 0, 0.05, 0.02, 0.01}}};
  for (const GasInput& gas : gases) {
    Gross g;
    ASSERT_EQ(g.characterize(gas), 0);
    for (double T : {263.0, 300.0, 338.0})
      for (double P : {5e-10, 1e-7, 1e-6, 1e-3, 0.01, 0.101325, 0.5}) {
        const double D = g.gm.DGROSS(P, T, &g.log).D, root = virial_root(g, P, T);
        EXPECT_NEAR(D / root, 1, 1e-6) << "G=" << gas.G << " T=" << T << " P=" << P;
        EXPECT_TRUE(std::isfinite(g.gm.ZGROSS(D, T, &g.log)));
      }
    EXPECT_TRUE(g.log.lines.empty()) << "G=" << gas.G;
  }
}

// A gas whose old search stopped early even at atmospheric pressure: D and Z as
// the equation's own root gives them, to the six digits of the E-edit.
TEST(GrossSolver, AtmosphericGasWithHydrogen) {
  Gross g;
  ASSERT_EQ(g.characterize({2, 0, 0.58, {0, 0.02, 0.01, 0.05, 0.01}}), 0);
  const double D = g.gm.DGROSS(0.101325, 300, &g.log).D;
  EXPECT_NEAR(D, 0.406900e-1, 0.5e-7);
  EXPECT_NEAR(g.gm.ZGROSS(D, 300, &g.log), 0.998322, 0.5e-6);
}

TEST(GrossSolver, UpperBracketIsThePressureAtDMAX) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  // The number of MPa at 8 mol/dm^3 serves as the upper density of the search.
  EXPECT_NEAR(g.gm.PGROSS(g.setup.DMAX, 300, &g.log), 15.8, 0.05);
  EXPECT_NEAR(g.gm.PGROSS(g.setup.DMAX, 263, &g.log), 11.9, 0.05);
  // At the cold, high-pressure corner the root lies above DMAX yet inside that bracket.
  const double D = g.gm.DGROSS(12, 263, &g.log).D;
  EXPECT_GT(D, 8);
  EXPECT_NEAR(D, 8.1, 0.05);
  EXPECT_NEAR(g.gm.PGROSS(D, 263, &g.log), 12, 1e-6);
  EXPECT_TRUE(g.log.lines.empty());
}

TEST(GrossSolver, RootNotBounded) {
  const std::string unbounded = " *** DGROSS:  THE ROOT WAS NOT BOUNDED ***";
  const std::string invalid = " INVALID TERM IN VIRGS";
  struct Case {
    double P, T;
    Lines lines;
  };
  const Case cases[] = {
      // far above the pressure at the top of the bracket
      {100, 300, {unbounded}},
      // C333 < 0: every evaluation fails and gives P = 0 (X1, X2, F1, F2)
      {6, 500, {invalid, invalid, invalid, invalid, unbounded}},
  };
  for (const Case& c : cases) {
    Gross g;
    ASSERT_EQ(g.characterize(kLightGas), 0);
    EXPECT_EQ(g.gm.DGROSS(c.P, c.T, &g.log).D, 0) << "T=" << c.T;
    EXPECT_EQ(g.log.lines, c.lines) << "T=" << c.T;
    EXPECT_TRUE(g.log.pauses.empty());
  }
}

}  // namespace
}  // namespace gross_test
