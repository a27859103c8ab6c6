// CHARGS: both input methods, the conflict test, the failures of the iteration,
// the final stage, independence from the previous gas, and the published check values.
#include <cmath>
#include <string>
#include <vector>

#include "gross_fixture.h"
#include "tests/support/check_gases.h"

namespace gross_test {
namespace {

using Lines = std::vector<std::string>;

// Values the final stage writes; a failed characterization must leave them alone.
void mark_published(Gross& g) {
  g.setup.DMAX = g.setup.PMIN = g.setup.PMAX = g.setup.TMIN = g.setup.TMAX = -7;
  g.setup.MRMIX = -7;
  g.gm.rec.XGS = {-7, -7, -7, -7, -7};
  g.gm.rec.BGS[0][0][0] = -7;
}

void expect_final_stage_skipped(const Gross& g) {
  EXPECT_EQ(g.setup.DMAX, -7);
  EXPECT_EQ(g.setup.TMAX, -7);
  EXPECT_EQ(g.setup.MRMIX, -7);
  EXPECT_EQ(g.gm.rec.XGS[0], -7);
  EXPECT_EQ(g.gm.rec.BGS[0][0][0], -7);
  EXPECT_EQ(g.ZB, -1);
  EXPECT_EQ(g.DB, -1);
}

double rel(double a, double b) { return std::fabs(a / b - 1); }

TEST(GrossChargs, CheckValues) {
  for (const gasz::testing::GrossCheck& c : gasz::testing::kGrossChecks) {
    SCOPED_TRACE("method " + std::to_string(c.method));
    Gross g;
    ASSERT_EQ(g.characterize({c.method, c.HV, c.RELDEN, {0, c.N2 / 100, c.CO2 / 100, 0, 0}}), 0);
    const double D = g.gm.DGROSS(c.P, c.T, &g.log).D;
    EXPECT_LT(rel(D, c.D), 1e-9) << D;
    EXPECT_LT(rel(c.P / (D * g.setup.RGAS * c.T), c.Z), 1e-9);
    EXPECT_LT(rel(g.ZB, c.ZB), 1e-9) << g.ZB;
    EXPECT_LT(rel(g.X[0], c.X1), 1e-9) << g.X[0];
    EXPECT_LT(rel(g.X[1], c.X2), 1e-9) << g.X[1];
    EXPECT_LT(rel(g.setup.MRMIX, c.MRMIX), 1e-9) << g.setup.MRMIX;
    EXPECT_TRUE(g.log.lines.empty());
  }
}

TEST(GrossChargs, FinalStagePublishesTheGas) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  EXPECT_EQ(g.setup.RGAS, 0.00831451);
  EXPECT_EQ(g.setup.DMAX, 8);
  EXPECT_EQ(g.setup.PMIN, 5e-10);
  EXPECT_EQ(g.setup.PMAX, 12);
  EXPECT_EQ(g.setup.TMIN, 263);
  EXPECT_EQ(g.setup.TMAX, 338);
  EXPECT_EQ(g.gm.rec.XGS, g.X);
  EXPECT_EQ(g.X[0], 1 - 0.01 - 0.01 - 0 - 0);
  // ZB and DB belong together: ZB is Z at the base conditions at density DB.
  // (within what the density tolerance of 1e-6 MPa allows at 0.1 MPa)
  EXPECT_NEAR(gasz::PBASE / (g.DB * g.setup.RGAS * gasz::TBASE), g.ZB, 1e-5);
  // Physics: a light natural gas is slightly non-ideal at base conditions and
  // clearly so at 6 MPa.
  EXPECT_GT(g.ZB, 0.996);
  EXPECT_LT(g.ZB, 0.999);
  const double D = g.gm.DGROSS(6, 288.15, &g.log).D;
  const double Z = g.gm.ZGROSS(D, 288.15, &g.log);
  EXPECT_GT(Z, 0.85);
  EXPECT_LT(Z, 0.92);
}

TEST(GrossChargs, Method2PureHydrocarbon) {
  Gross g;
  ASSERT_EQ(g.characterize({2, 0, 0.6, {0, 0, 0, 0, 0}}), 0);
  EXPECT_EQ(g.X, (Fractions{1, 0, 0, 0, 0}));
  // One component: the mixture molar mass derived from G (through the density
  // at the reference conditions) is that component's own, up to the 1e-6 MPa
  // the density search allows at 0.101325 MPa.
  EXPECT_LT(rel(g.gm.rec.MRGS[0], g.setup.MRMIX), 1.5e-5);
  EXPECT_TRUE(g.log.lines.empty());
}

TEST(GrossChargs, HeatingValueTooHighForTheRelativeDensityConflicts) {
  // 42 MJ/m^3 needs more hydrocarbon than 0.554 leaves room for.
  Gross g;
  mark_published(g);
  EXPECT_EQ(g.characterize({1, 42, 0.554, {0, 0, 0.01, 0, 0}}), 3);
  EXPECT_EQ(g.X[1], 0);
  EXPECT_EQ(g.X[0], 1 - 0.01 - 0 - 0);
  EXPECT_EQ(g.log.lines, (Lines{" CONFLICTING VALUES OF RELATIVE DENSITY, HEATING VALUE, AND ",
                                "CARBON DIOXIDE CONTENT"}));
  EXPECT_EQ(g.log.pauses, (Lines{"CARBON DIOXIDE CONTENT"}));
  expect_final_stage_skipped(g);
}

TEST(GrossChargs, NegativeHeatingValueOfTheHydrocarbonIsClampedAndFails) {
  // H2 and CO carry more heat than the whole gas: H < 0 becomes 0, and B11
  // with H = 0 is positive at 273.15 K, so both evaluations of the pass fail.
  // B keeps its start value 0, so Z = 1 twice and the pass settles at once.
  Gross g;
  mark_published(g);
  EXPECT_EQ(g.characterize({1, 1, 0.6, {0, 0, 0, 0.1, 0.03}}), 1);
  EXPECT_EQ(g.gm.rec.MRGS[0], -2.709328);
  EXPECT_EQ(g.log.pauses, (Lines{"VIRGS:  SQRT NEGATIVE", "VIRGS:  SQRT NEGATIVE"}));
  EXPECT_EQ(g.log.lines.size(), 2u);
  expect_final_stage_skipped(g);
}

TEST(GrossChargs, OtherMethodRunsTheFinalStageWithZeroHeatingValue) {
  Gross g;
  g.gm.PARAMGS();
  g.X = {0.9, 0.05, 0.05, 0, 0};
  g.gm.CHARGS(0, 40, 0.6, g.X, kTH, kTREF, kPREF, kTREF, kPREF, g.ZB, g.DB, g.IERR, &g.log);
  EXPECT_EQ(g.IERR, 0);
  EXPECT_EQ(g.X, (Fractions{0.9, 0.05, 0.05, 0, 0}));
  EXPECT_EQ(g.gm.rec.XGS, g.X);
  const auto& b = g.gm.rec.BGS[0][0];
  EXPECT_EQ(b[0], -0.425468);
  EXPECT_EQ(b[1], 0.002865);
  EXPECT_EQ(b[2], -4.62073e-6);
  const auto& c = g.gm.rec.CGS[0][0];
  EXPECT_EQ(c[0], -0.302488);
  EXPECT_EQ(c[1], 0.00195861);
  EXPECT_EQ(c[2], -3.16302e-6);
  EXPECT_EQ(g.setup.DMAX, 8);
  // B11 with H = 0 is positive at both solver temperatures: each search sees
  // P = 0 four times, each time with the VIRGS message, and gives up; ZB's own
  // evaluation fails once more.
  const std::string sqrt_neg = "VIRGS:  SQRT NEGATIVE";
  const std::string unbounded = " *** DGROSS:  THE ROOT WAS NOT BOUNDED ***";
  EXPECT_EQ(g.log.lines, (Lines{sqrt_neg, sqrt_neg, sqrt_neg, sqrt_neg, unbounded, sqrt_neg,
                                sqrt_neg, sqrt_neg, sqrt_neg, unbounded, sqrt_neg}));
  EXPECT_EQ(g.DB, 0);
  EXPECT_EQ(g.ZB, 0);
  // No density at the reference conditions: MRMIX from the composition instead.
  // MRGS(1) was never set on this object.
  EXPECT_EQ(g.setup.MRMIX, 0.9 * 0.0 + 0.05 * 28.0135 + 0.05 * 44.01 + 0 * 2.0159 + 0 * 28.01);
}

TEST(GrossChargs, ResultDoesNotDependOnThePreviousGas) {
  const GasInput heavy{1, 38, 0.7, {0, 0, 0.05, 0.02, 0.01}};
  const GasInput pairs[][2] = {{heavy, kLightGas}, {kLightGas, heavy}};
  for (const auto& p : pairs) {
    Gross fresh, reused;
    ASSERT_EQ(fresh.characterize(p[1]), 0);
    ASSERT_EQ(reused.characterize(p[0]), 0);
    ASSERT_EQ(reused.characterize(p[1]), 0);
    EXPECT_EQ(reused.X, fresh.X);
    EXPECT_EQ(reused.ZB, fresh.ZB);
    EXPECT_EQ(reused.DB, fresh.DB);
    EXPECT_EQ(reused.setup.MRMIX, fresh.setup.MRMIX);
    EXPECT_EQ(reused.gm.rec.MRGS, fresh.gm.rec.MRGS);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(reused.gm.rec.BGS[0][0][k], fresh.gm.rec.BGS[0][0][k]);
      EXPECT_EQ(reused.gm.rec.CGS[0][0][k], fresh.gm.rec.CGS[0][0][k]);
    }
    EXPECT_EQ(reused.gm.DGROSS(6, 288.15, &reused.log).D, fresh.gm.DGROSS(6, 288.15, &fresh.log).D);
  }
}

TEST(GrossChargs, IterationThatNeverSettlesFailsWithCode4) {
  // Reference conditions accept any number. At 150 K the iteration on Z
  // oscillates at 5 MPa and runs off to infinity at 20 MPa; neither is a gas.
  struct Case {
    double TREF, PREF;
  };
  for (const Case c : {Case{150, 5}, Case{150, 20}}) {
    SCOPED_TRACE("P=" + std::to_string(c.PREF));
    Gross g;
    mark_published(g);
    EXPECT_EQ(g.characterize(kLightGas, c.TREF, c.PREF), 4);
    EXPECT_EQ(g.log.pauses, (Lines{"CHARGS:  NO CONVERGENCE IN CHARACTERIZATION"}));
    EXPECT_LE(g.gm.virgs_evaluations(), gasz::gross::GrossMethod::kMaxPasses);
    expect_final_stage_skipped(g);
  }
}

}  // namespace
}  // namespace gross_test
