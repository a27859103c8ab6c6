// The detailed method: working set, mixing rules, temperature cache and the
// density search with its messages.
#include "detail/detail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/display.h"
#include "detail/composition.h"
#include "record/setuprec.h"
#include "tests/support/check_gases.h"

namespace gasz::detail {
namespace {

using console::MessageLog;

// The characterization input of one gas: detailed numbers ascending, fractions.
struct Gas {
  std::vector<int> COMPID;
  std::vector<double> XFRAC;
};

// Mole percent by screen ID, handed over the way the set-up does it:
// normalized by the sum, placed at the detailed number, zeros left out.
Gas gas_from_percent(const ScreenPercents& xcomp) {
  const CharacterizationInput in = characterization_input(xcomp);
  return {{in.COMPID.begin(), in.COMPID.begin() + in.NCOMP},
          {in.XFRAC.begin(), in.XFRAC.begin() + in.NCOMP}};
}
Gas gas_from_percent(std::initializer_list<std::pair<int, double>> percent) {
  ScreenPercents xcomp{};
  for (const auto& [id, value] : percent) xcomp[id - 1] = value;
  return gas_from_percent(xcomp);
}

// Detailed numbers used below.
constexpr int kMethane = 1, kNitrogen = 2, kCO2 = 3, kEthane = 4, kWater = 6, kH2S = 7,
              kHydrogen = 8, kCO = 9;

struct Method {
  MessageLog log;
  DetailMethod m;
  MethodFacts& setup = m.facts;
  int last_code = 0;  // CODE of the last DDETAIL

  bool set_up(Gas g) {
    const int n = static_cast<int>(g.COMPID.size());
    m.PARAMDL(n, g.COMPID);
    return m.CHARDL(n, g.XFRAC, setup.ZB, setup.DB, &log);
  }
  double DDETAIL(double P, double T) {
    const Density d = m.DDETAIL(P, T, &log);
    last_code = d.CODE;
    return d.D;
  }
};

const std::vector<std::string> kCode1 = {
    "", " CODE=1: DERIVATIVE OF PRESSURE WITH RESPECT TO DENSITY IS NEGATIVE",
    " SYSTEM MAY CONTAIN LIQUID, DEFAULT GAS DENSITY USED", ""};
const std::vector<std::string> kCode2 = {
    "", " CODE=2: DENSITY IN BRAKET EXCEEDS MAXIMUM ALLOWABLE DENSITY", " DEFAULT PROCEDURE USED",
    ""};

// The 21-component gas of the check values.
Gas rich_gas() { return gas_from_percent(gasz::testing::kFullGas); }

// ---------------------------------------------------------------------------
// PARAMDL: the working set
// ---------------------------------------------------------------------------

TEST(DetailParamdl, CopiesThePairsOfThePresentComponents) {
  struct Case {
    std::vector<int> COMPID;
    int j, k;  // positions
    double BENERGY, BSIZE, BORIENT, BCONF;
  };
  const Case cases[] = {
      {{kMethane}, 0, 0, 1.0, 1.0, 1.0, 1.0},  // diagonal
      {{kMethane, kNitrogen, kCO2}, 0, 1, 0.97164, 1.00363, 1.0, 0.886106},
      {{kMethane, kNitrogen, kCO2}, 1, 2, 1.02274, 0.982361, 0.982746, 0.835058},
      {{kMethane, kNitrogen, kCO2}, 0, 2, 0.960644, 0.995933, 0.807653, 0.963827},
      {{kCO2, kCO}, 0, 1, 1.5, 1.0, 1.0, 0.9},
      {{kCO2, kEthane, kWater}, 0, 2, 0.849408, 1.0, 1.67309, 1.0},
  };
  for (const Case& c : cases) {
    Method t;
    t.m.PARAMDL(static_cast<int>(c.COMPID.size()), c.COMPID);
    SCOPED_TRACE(::testing::Message() << "pair " << c.COMPID[c.j] << "," << c.COMPID[c.k]);
    EXPECT_EQ(t.m.par.BENERGY[c.j][c.k], c.BENERGY);
    EXPECT_EQ(t.m.par.BSIZE[c.j][c.k], c.BSIZE);
    EXPECT_EQ(t.m.par.BORIENT[c.j][c.k], c.BORIENT);
    EXPECT_EQ(t.m.par.BCONF[c.j][c.k], c.BCONF);
  }
}

TEST(DetailParamdl, CopiesTheComponentRowsInCompidOrder) {
  Method t;
  t.m.PARAMDL(5, std::vector<int>{kMethane, kWater, kH2S, kHydrogen, kCO});
  const DETPAR& p = t.m.par;
  EXPECT_EQ(p.MOLMASS[0], 16.043);
  EXPECT_EQ(p.ENERGY[0], 151.3183);
  EXPECT_EQ(p.SIZE[0], 0.4619255);
  // Only hydrogen has the high-temperature parameter.
  EXPECT_EQ((std::vector<double>{p.HTEMP[0], p.HTEMP[1], p.HTEMP[2], p.HTEMP[3], p.HTEMP[4]}),
            (std::vector<double>{0, 0, 0, 1, 0}));
  EXPECT_EQ(p.DIPOLE[1], 1.5822);  // water
  EXPECT_EQ(p.ASSOC[1], 1);
  EXPECT_EQ(p.QUADR[1], 1.06775);
  EXPECT_EQ(p.DIPOLE[2], 0.39);  // hydrogen sulfide
  EXPECT_EQ(p.ASSOC[2], 0);
  EXPECT_EQ(p.ORIENT[4], 0.038953);  // carbon monoxide
}

// ---------------------------------------------------------------------------
// CHARDL: mixing rules
// ---------------------------------------------------------------------------

TEST(DetailChardl, SingleComponentKeepsItsOwnParameters) {
  struct Case {
    int screen_id;
    double MOLMASS, ENERGY, SIZE, ORIENT, QUADR, HTEMP;
  };
  const Case cases[] = {
      {1, 16.043, 151.3183, 0.4619255, 0, 0, 0},               // methane
      {13, 44.01, 241.9606, 0.4557489, 0.189065, 0.69, 0},     // carbon dioxide
      {20, 2.0159, 26.95794, 0.3514916, 0.034369, 0, 1},       // hydrogen
      {17, 18.0153, 514.0156, 0.3825868, 0.3325, 1.06775, 0},  // water
      {12, 142.285, 489.558373, 0.8437826, 0.469659, 0, 0},    // n-decane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen ID " << c.screen_id);
    Method t;
    ASSERT_TRUE(t.set_up(gas_from_percent({{c.screen_id, 100}})));
    const DETMIX& x = t.m.mix;
    EXPECT_NEAR(x.SIZE3 / (c.SIZE * c.SIZE * c.SIZE), 1, 1e-14);
    EXPECT_NEAR(x.EMIX / c.ENERGY, 1, 1e-14);
    EXPECT_EQ(x.GMIX, c.ORIENT);
    EXPECT_EQ(x.Q2MIX, c.QUADR * c.QUADR);
    EXPECT_EQ(x.FMIX, c.HTEMP);
    EXPECT_EQ(t.setup.MRMIX, c.MOLMASS);
  }
}

TEST(DetailChardl, PureMethaneBaseState) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  // After the characterization the cache belongs to the base temperature.
  EXPECT_TRUE(t.m.tmp.valid);
  EXPECT_EQ(t.m.tmp.TLAST, TBASE);
  EXPECT_LT(t.m.tmp.BVIR, 0);
  EXPECT_TRUE(t.log.lines.empty());
}

TEST(DetailChardl, HighTemperatureTermTakesOnlyTheHydrogenPair) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 90}, {20, 10}})));
  EXPECT_NEAR(t.m.mix.FMIX, 0.01, 1e-17);  // the square of the fraction
  // Term 13 (TEXP -6): only hydrogen with itself, where EP is its energy.
  const double x = 0.1, s = 0.3514916, e = 26.95794;
  const double want = 2.29129e-9 * x * x * s * s * s * std::pow(e, -6.0);
  EXPECT_NEAR(t.m.mix.BVC[12] / want, 1, 1e-12);
}

TEST(DetailChardl, DipoleAndAssociationTermsTakeTheirPairs) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{17, 30}, {15, 70}})));  // water, hydrogen sulfide
  const double xw = 0.3, xh = 0.7;
  const double sw = 0.3825868, sh = 0.4618263, ew = 514.0156, eh = 296.355;
  const double dw = 1.5822, dh = 0.39;
  auto s3 = [](double s) { return s * s * s; };
  // Terms 8 and 9: every pair of the two, weighted by the dipole product.
  using Term = std::tuple<int, double, double>;  // n, COEF, TEXP
  for (const auto& [n, coef, texp] : {Term{8, 0.88659463, 7.5}, Term{9, -0.71023704, 9.5}}) {
    const double sb =
        xw * xw * s3(sw) * std::pow(ew, texp) * dw * dw +
        2 * xw * xh * std::sqrt(s3(sw) * s3(sh)) * std::pow(std::sqrt(ew * eh), texp) * dw * dh +
        xh * xh * s3(sh) * std::pow(eh, texp) * dh * dh;
    EXPECT_NEAR(t.m.mix.BVC[n - 1] / (coef * sb), 1, 1e-12) << "term " << n;
  }
  // Terms 10 to 12: water with itself only.
  for (const auto& [n, coef, texp] :
       {Term{10, -1.471722, 6.0}, Term{11, 1.32185035, 12.0}, Term{12, -0.78665925, 12.5}}) {
    const double sb = xw * xw * s3(sw) * std::pow(ew, texp);
    EXPECT_NEAR(t.m.mix.BVC[n - 1] / (coef * sb), 1, 1e-12) << "term " << n;
  }
}

TEST(DetailChardl, NormalizesTheFractionsInPlace) {
  Method a, b;
  std::vector<int> ids{kMethane, kEthane};
  std::vector<double> xa{0.5, 0.5}, xb{2, 2};
  a.m.PARAMDL(2, ids);
  b.m.PARAMDL(2, ids);
  ASSERT_TRUE(a.m.CHARDL(2, xa, a.setup.ZB, a.setup.DB, &a.log));
  ASSERT_TRUE(b.m.CHARDL(2, xb, b.setup.ZB, b.setup.DB, &b.log));
  EXPECT_EQ(xb, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(a.m.mix.SIZE3, b.m.mix.SIZE3);
  EXPECT_EQ(a.m.mix.EMIX, b.m.mix.EMIX);
  EXPECT_EQ(a.m.mix.GMIX, b.m.mix.GMIX);
  EXPECT_EQ(a.m.mix.BVC, b.m.mix.BVC);
  EXPECT_EQ(a.setup.MRMIX, b.setup.MRMIX);
  EXPECT_EQ(a.setup.ZB, b.setup.ZB);
  EXPECT_EQ(a.setup.DB, b.setup.DB);
}

TEST(DetailChardl, RefusesAGasWithoutComposition) {
  struct Case {
    const char* what;
    std::vector<int> COMPID;
    std::vector<double> XFRAC;
  };
  const Case cases[] = {
      {"no component", {}, {}},
      {"fractions adding to 0", {kMethane, kNitrogen}, {0.6, -0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Method t;
    ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
    const DETMIX before = t.m.mix;
    const double ZB = t.setup.ZB, DB = t.setup.DB;
    std::vector<double> x = c.XFRAC;
    const int n = static_cast<int>(c.COMPID.size());
    t.m.PARAMDL(n, c.COMPID);
    EXPECT_FALSE(t.m.CHARDL(n, x, t.setup.ZB, t.setup.DB, &t.log));
    EXPECT_EQ(t.setup.ZB, ZB);
    EXPECT_EQ(t.setup.DB, DB);
    EXPECT_EQ(x, c.XFRAC);
    EXPECT_EQ(t.m.mix.SIZE3, before.SIZE3);
    EXPECT_EQ(t.m.mix.EMIX, before.EMIX);
    EXPECT_FALSE(t.m.tmp.valid);
    EXPECT_TRUE(t.log.lines.empty());
  }
}

// ---------------------------------------------------------------------------
// The temperature cache
// ---------------------------------------------------------------------------

TEST(DetailCache, TempRunsOncePerTemperatureAndAnewForANewGas) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  const long base = t.m.temp_calls();
  t.m.ZDETAIL(1.0, 300);
  t.m.ZDETAIL(2.0, 300);
  EXPECT_EQ(t.m.temp_calls(), base + 1);
  t.m.ZDETAIL(1.0, 310);
  EXPECT_EQ(t.m.temp_calls(), base + 2);
  t.DDETAIL(5, 310);  // a whole search at a cached temperature
  EXPECT_EQ(t.m.temp_calls(), base + 2);

  // A new gas: the base state evaluates TBASE, then 300 K is new again.
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  EXPECT_EQ(t.m.temp_calls(), base + 3);
  t.m.ZDETAIL(1.0, 300);
  EXPECT_EQ(t.m.temp_calls(), base + 4);
}

TEST(DetailCache, ZeroKelvinAfterANewSetUpRecomputes) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  t.m.ZDETAIL(1.0, 0);  // the range of validity starts at 0 K
  const long before = t.m.temp_calls();
  t.m.PARAMDL(1, std::vector<int>{kNitrogen});
  t.m.ZDETAIL(1.0, 0);
  EXPECT_EQ(t.m.temp_calls(), before + 1);
}

TEST(DetailCache, AnotherTemperatureInBetweenChangesNothing) {
  Method fresh, t;
  const Gas g = rich_gas();
  ASSERT_TRUE(fresh.set_up(g));
  ASSERT_TRUE(t.set_up(g));
  const double want = fresh.m.ZDETAIL(6.0, 320);
  t.m.ZDETAIL(6.0, 320);
  t.m.ZDETAIL(6.0, 260);
  EXPECT_EQ(t.m.ZDETAIL(6.0, 320), want);
}

// A table's columns cycle through a few temperatures: each runs TEMP once, and a
// temperature that comes back brings the values TEMP gave it, BVIR included
// (the next density search starts from it), as a gas that saw only it has them.
TEST(DetailCache, TemperaturesThatComeBackAreNotRecomputed) {
  const Gas g = rich_gas();
  Method t;
  ASSERT_TRUE(t.set_up(g));
  const double temps[] = {270, 275, 280, 285};
  const long base = t.m.temp_calls();
  for (int pass = 0; pass < 3; ++pass)
    for (double T : temps) t.m.ZDETAIL(1.0, T);
  EXPECT_EQ(t.m.temp_calls(), base + 4);
  for (double T : temps) {
    Method fresh;
    ASSERT_TRUE(fresh.set_up(g));
    fresh.m.ZDETAIL(1.0, T);
    t.m.ZDETAIL(1.0, T);
    EXPECT_EQ(t.m.tmp.BVIR, fresh.m.tmp.BVIR) << T;
    EXPECT_EQ(t.m.tmp.CTERM, fresh.m.tmp.CTERM) << T;
    EXPECT_EQ(t.DDETAIL(6, 300.5), fresh.DDETAIL(6, 300.5)) << T;
  }
  // More temperatures than the memo holds: the oldest is computed again.
  for (int k = 0; k < 40; ++k) t.m.ZDETAIL(1.0, 200 + k);
  const long before = t.m.temp_calls();
  t.m.ZDETAIL(1.0, 200);
  EXPECT_EQ(t.m.temp_calls(), before + 1);
  // A zero of the other sign is another temperature to TEMP, not a hit.
  t.m.ZDETAIL(1.0, 0.0);
  t.m.ZDETAIL(1.0, 5.0);
  t.m.ZDETAIL(1.0, -0.0);
  EXPECT_EQ(t.m.temp_calls(), before + 4);
}

// ---------------------------------------------------------------------------
// Z, pressure and density
// ---------------------------------------------------------------------------

TEST(DetailSolver, ZeroDensityIsTheIdealGas) {
  Method t;
  ASSERT_TRUE(t.set_up(rich_gas()));
  for (double T : {1.0, 150.0, 288.15, 450.0, 10000.0}) EXPECT_EQ(t.m.ZDETAIL(0, T), 1) << T;
}

TEST(DetailSolver, DensityReproducesThePressure) {
  const Gas gases[] = {
      gas_from_percent(gasz::testing::kMethane),
      gas_from_percent(gasz::testing::kNaturalGas),
      gas_from_percent(gasz::testing::kCO2RichGas),
      gas_from_percent({{1, 50}, {20, 50}}),
      rich_gas(),
  };
  int g = 0;
  for (const Gas& gas : gases) {
    ++g;
    Method t;
    ASSERT_TRUE(t.set_up(gas));
    for (double T : {250.0, 300.0, 350.0, 400.0, 450.0}) {
      for (double P : {0.1, 1.0, 5.0, 10.0, 30.0, 70.0}) {
        const double D = t.DDETAIL(P, T);
        EXPECT_EQ(t.last_code, 0) << "gas " << g << " T=" << T << " P=" << P;
        EXPECT_NEAR(t.m.PDETAIL(D, T) / P, 1, 1e-6) << "gas " << g << " T=" << T << " P=" << P;
      }
    }
    EXPECT_TRUE(t.log.lines.empty()) << "gas " << g;
  }
}

TEST(DetailSolver, FirstTrialAboveThePressureBracketsFromZero) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  // At 70 MPa the second virial coefficient (still that of TBASE) is large
  // against the ideal volume, so the first guess is 1.15 / V, far too dense.
  const double T = 300, P = 70;
  int CODE = -1;
  double D = -7, D1 = -1, D2 = -1, P1 = -1, P2 = -1;
  t.m.BRAKET(CODE, T, P, D, D1, D2, P1, P2);
  EXPECT_EQ(CODE, 0);
  EXPECT_EQ(D, -7);  // written only when the bracketing fails
  EXPECT_EQ(D1, 0);
  EXPECT_EQ(P1, 0);
  EXPECT_EQ(D2, 1.15 / (0.00831451 * T / P));
  EXPECT_GT(P2, P);
}

TEST(DetailSolver, LiquidLikeStateReturnsTheLastRisingDensity) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{13, 100}})));  // carbon dioxide
  const double P = 5, T = 250;
  const double D = t.DDETAIL(P, T);
  EXPECT_EQ(t.last_code, 1);
  EXPECT_EQ(t.log.lines, kCode1);
  EXPECT_GT(D, 0);
  EXPECT_LT(t.m.PDETAIL(D, T), P);
}

TEST(DetailSolver, DenseStateBelowTheLimitTemperatureCreepsOnToTheRoot) {
  Method t;
  ASSERT_TRUE(t.set_up(gas_from_percent({{1, 100}})));
  // 1.2593 * 151.3183 K is about 190.55 K; below it DENMAX is 1 / SIZE3.
  const double T = 190.5, P = 100;
  const double D = t.DDETAIL(P, T);
  EXPECT_EQ(t.last_code, 2);
  EXPECT_EQ(t.log.lines, kCode2);
  EXPECT_GT(D * t.m.mix.SIZE3, 1);
  EXPECT_NEAR(t.m.PDETAIL(D, T) / P, 1, 1e-6);
}

// Results of an independent implementation of the same equations, each point
// computed right after its gas was set up.
TEST(DetailSolver, CheckValues) {
  auto rel = [](double got, double want) { return std::fabs(got / want - 1); };
  int row = 0;
  for (const gasz::testing::DetailedCheck& c : gasz::testing::kCheckGases) {
    ++row;
    SCOPED_TRACE(::testing::Message() << "row " << row);
    Method t;
    ASSERT_TRUE(t.set_up(gas_from_percent(c.x)));
    const double D = t.DDETAIL(c.P, c.T);
    EXPECT_LT(rel(D, c.D), 1e-9) << D;
    EXPECT_LT(rel(t.m.ZDETAIL(D, c.T), c.Z), 1e-9) << t.m.ZDETAIL(D, c.T);
    EXPECT_LT(rel(t.setup.ZB, c.ZB), 1e-9) << t.setup.ZB;
    EXPECT_LT(rel(t.setup.DB, c.DB), 1e-9) << t.setup.DB;
    EXPECT_LT(rel(t.setup.MRMIX, c.MRMIX), 1e-9) << t.setup.MRMIX;
    EXPECT_TRUE(t.log.lines.empty());
  }
}

}  // namespace
}  // namespace gasz::detail
