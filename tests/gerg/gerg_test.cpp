// GERG-2008: the check values, the analytic derivatives, the roots of the density search,
// the range of validity and the refused compositions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "gasz/detail.h"
#include "gasz/gerg2008.h"
#include "record/components.h"
#include "record/setuprec.h"
#include "tests/support/check_gases.h"

namespace {

using gasz::Gerg2008Amount;
using gasz::Gerg2008Gas;
using gasz::Status;
using gasz::gerg::Root;

// A gas of the check values by the detailed method's names, every amount scaled.
std::vector<Gerg2008Amount> by_name(const gasz::testing::Percents& percent, double scale = 1) {
  std::vector<Gerg2008Amount> x;
  for (const gasz::ComponentInfo& c : gasz::kGasComponents)
    if (percent[c.id - 1] != 0) x.push_back({c.name, percent[c.id - 1] * scale});
  return x;
}

// The lean natural gas of the check values, blended with hydrogen (mole percent).
std::vector<Gerg2008Amount> lean(double hydrogen) {
  std::vector<Gerg2008Amount> x = by_name(gasz::testing::kNaturalGas, 1 - hydrogen / 100);
  if (hydrogen > 0) x.push_back({"HYDROGEN", hydrogen});
  return x;
}

// All 21 components.
const std::vector<Gerg2008Amount> kRich = by_name(gasz::testing::kFullGas);

const std::vector<Gerg2008Amount> kCo2Rich = {{"METHANE", 10}, {"CARBON DIOXIDE", 90}};

Gerg2008Gas& gas_of(Gerg2008Gas& gas, const std::vector<Gerg2008Amount>& x) {
  EXPECT_TRUE(gas.set_composition(x)) << gas.message();
  return gas;
}

struct CheckState {
  const char* name;
  std::vector<Gerg2008Amount> x;
  double T, P, D, Z, W, Cp, Cv, H, S, JT, kappa;
};

TEST(Gerg2008, CheckValues) {
  const CheckState states[] = {
      {"methane",
       {{"METHANE", 100}},
       300,
       10,
       4.685917133,
       0.8555580186,
       444.5728336,
       48.20040571,
       29.01392178,
       -1538.349396,
       -41.98143911,
       3.26130735,
       1.485769404},
      {"nitrogen",
       {{"NITROGEN", 100}},
       300,
       10,
       3.988429499,
       1.005176092,
       379.5207948,
       33.46369946,
       21.41885187,
       -491.8049028,
       -39.76357742,
       1.370036193,
       1.609306984},
      {"carbon dioxide",
       {{"CARBON DIOXIDE", 100}},
       350,
       5,
       2.036359187,
       0.8437482802,
       266.4134799,
       52.27951357,
       34.22627223,
       351.3259088,
       -29.7017831,
       7.118126332,
       1.272164303},
      {"hydrogen",
       {{"HYDROGEN", 100}},
       300,
       10,
       3.782866276,
       1.059797964,
       1404.600289,
       29.33493848,
       20.70155195,
       147.7781557,
       -38.17536334,
       -0.3547577299,
       1.504496467},
      {"lean", lean(0), 288.15, 6, 2.855551972, 0.8770167389, 413.125232, 44.78009019, 29.01591317,
       -1493.379906, -36.31772114, 4.402559124, 1.365777017},
      {"lean, 10 % hydrogen", lean(10), 288.15, 6, 2.761069131, 0.9070279518, 441.7442133,
       41.9935284, 27.95644843, -1265.246453, -33.23577709, 3.664859799, 1.377003245},
      {"lean, 30 % hydrogen", lean(30), 300, 10, 4.218399041, 0.9503780791, 530.9809203, 40.0895593,
       26.64238624, -772.6722318, -33.94665043, 1.886545813, 1.471775528},
      {"methane and CO2",
       {{"METHANE", 70}, {"CARBON DIOXIDE", 30}},
       300,
       5,
       2.270257075,
       0.8829559486,
       346.9609421,
       44.44346047,
       29.43225314,
       -1008.885728,
       -29.72667353,
       5.158983652,
       1.335473878},
      {"21 components", kRich, 323.15, 12, 5.484241165, 0.8143776878, 400.9610778, 58.38659644,
       34.40580767, -1336.74336, -34.74774854, 3.111344417, 1.508151691},
      {"21 components", kRich, 400, 30, 9.13044649, 0.9879491063, 558.2531447, 59.26907871,
       38.78758452, 1498.250976, -33.6761319, 0.7371774422, 1.946876536},
  };
  for (const CheckState& s : states) {
    SCOPED_TRACE(testing::Message() << s.name << " at " << s.T << " K, " << s.P << " MPa");
    Gerg2008Gas gas;
    gas_of(gas, s.x);
    const gasz::Gerg2008Point pt = gas.point(s.P, s.T);
    EXPECT_EQ(pt.status, Status::ok);
    EXPECT_EQ(pt.root, Root::gas);
    EXPECT_NEAR(pt.D / s.D, 1, 1e-9);
    EXPECT_NEAR(pt.Z / s.Z, 1, 1e-9);
    // The equation's own Z at the root is the given P's Z within the search's tolerance.
    EXPECT_NEAR(*gas.Z(pt.D, s.T) / pt.Z, 1, 2e-12);
    EXPECT_TRUE(pt.base);
    EXPECT_NEAR(pt.Fpv, std::sqrt(gas.ZB() / pt.Z), 1e-15);

    gasz::Properties p;
    ASSERT_EQ(gas.properties(s.P, s.T, p), Status::ok);
    EXPECT_EQ(p.D, pt.D);
    EXPECT_NEAR(p.P / s.P, 1, 1e-12);
    EXPECT_NEAR(p.W / s.W, 1, 1e-9);
    for (auto [got, want] : {std::pair{p.Cp, s.Cp}, {p.Cv, s.Cv}, {p.JT, s.JT}, {p.kappa, s.kappa}})
      EXPECT_NEAR(got, want, 1e-8 * std::abs(want));
    const double R = Gerg2008Gas::R;
    EXPECT_NEAR(p.H, s.H, 1e-8 * std::max(std::abs(s.H), R * s.T));
    EXPECT_NEAR(p.S, s.S, 1e-8 * std::max(std::abs(s.S), R));
    EXPECT_EQ(p.M, gas.molar_mass());
  }
}

// Analytic derivatives against central differences in ln D and ln T of the next lower
// derivative, over dilute, critical-region and dense states and the range's corners.
TEST(Gerg2008, DerivativesMatchFiniteDifferences) {
  struct State {
    const std::vector<Gerg2008Amount>* x;
    double D, T;
  };
  const std::vector<Gerg2008Amount> hydrogen = {{"HYDROGEN", 1}};
  const std::vector<Gerg2008Amount> lean30 = lean(30);
  const State states[] = {
      {&kRich, 0.05, 60},  {&kRich, 5, 250},    {&kRich, 9, 400},
      {&kRich, 20, 700},   {&kRich, 14, 90},    {&kCo2Rich, 22, 250},
      {&kCo2Rich, 9, 290}, {&hydrogen, 30, 60}, {&lean30, 12, 450},
  };
  // Terms in tau^30 make the tau derivatives of dense states at 60 K steep: a small step.
  const double h = 1e-6;
  for (const State& s : states) {
    Gerg2008Gas gas;
    gas_of(gas, *s.x);
    auto at = [&](double lnD, double lnT) { return *gas.residual(std::exp(lnD), std::exp(lnT)); };
    const double lD = std::log(s.D), lT = std::log(s.T);
    const gasz::props::ResidualDerivs r = at(lD, lT);
    const auto Dp = at(lD + h, lT), Dm = at(lD - h, lT), Tp = at(lD, lT + h), Tm = at(lD, lT - h);
    auto dD = [&](double gasz::props::ResidualDerivs::*f) { return (Dp.*f - Dm.*f) / (2 * h); };
    auto dT = [&](double gasz::props::ResidualDerivs::*f) { return (Tp.*f - Tm.*f) / (2 * h); };
    using RD = gasz::props::ResidualDerivs;
    // Relative to the sizes of the function differenced and of the result.
    auto tol = [](double a, double b) { return 1e-7 * (std::abs(a) + std::abs(b) + 1e-3); };
    SCOPED_TRACE(testing::Message() << "D = " << s.D << ", T = " << s.T);
    EXPECT_NEAR(r.ar_d, dD(&RD::ar), tol(r.ar_d, r.ar));
    EXPECT_NEAR(r.ar_dd, dD(&RD::ar_d) - r.ar_d, tol(r.ar_dd, r.ar_d));
    EXPECT_NEAR(r.ar_ddd, dD(&RD::ar_dd) - 2 * r.ar_dd, tol(r.ar_ddd, r.ar_dd));
    EXPECT_NEAR(r.ar_t, dT(&RD::ar), tol(r.ar_t, r.ar));
    EXPECT_NEAR(r.ar_tt, dT(&RD::ar_t) - r.ar_t, tol(r.ar_tt, r.ar_t));
    EXPECT_NEAR(r.ar_dt, dT(&RD::ar_d), tol(r.ar_dt, r.ar_d));
    EXPECT_NEAR(r.ar_dt, dD(&RD::ar_t), tol(r.ar_dt, r.ar_t));
    // The pressure and its density derivatives are the same equation.
    const gasz::gerg::PressureDerivs p = gas.mixture().pressure(s.D, s.T);
    // (at() reaches D through exp(ln D), a few ulps off, which 1 + ar_d of a liquid magnifies)
    EXPECT_NEAR(p.P, s.D * gasz::gerg::R_MPa * s.T * (1 + r.ar_d), 1e-12 * std::abs(p.P));
    EXPECT_NEAR(p.d2PdD2,
                (gas.mixture().pressure(s.D * (1 + h), s.T).dPdD -
                 gas.mixture().pressure(s.D * (1 - h), s.T).dPdD) /
                    (2 * h * s.D),
                1e-7 * (std::abs(p.d2PdD2) + std::abs(p.dPdD) / s.D));
  }
}

// The identities that catch sign and factor mistakes in the properties, by central
// differences of the gas's own properties at (D, T): a gas, a hydrogen blend, a dense
// CO2-rich state and the extended range.
TEST(Gerg2008, PropertyIdentities) {
  struct State {
    std::vector<Gerg2008Amount> x;
    double P, T;
  };
  const State states[] = {
      {lean(0), 6, 288.15}, {lean(30), 10, 300},         {kCo2Rich, 6, 250},
      {kRich, 60, 650},     {{{"HYDROGEN", 1}}, 20, 80},
  };
  for (const State& s : states) {
    SCOPED_TRACE(testing::Message() << s.T << " K, " << s.P << " MPa");
    Gerg2008Gas gas;
    gas_of(gas, s.x);
    const double T = s.T;
    auto at = [&](double D, double t) {
      gasz::Properties p;
      EXPECT_FALSE(gasz::is_failure(gas.properties_at_density(D, t, p, true)));
      return p;
    };
    auto density = [&](double P, double t) { return gas.density(P, t, true).D; };
    const double D = density(s.P, T);
    const gasz::Properties p = at(D, T);
    const double ht = 1e-4 * T, hp = 1e-4 * s.P, hd = 1e-4 * D;
    const gasz::Properties tp = at(D, T + ht), tm = at(D, T - ht);
    // Cv = (dU/dT)_D, S = -(dA/dT)_D with A = U - T S, dP/dT at constant D.
    EXPECT_NEAR(p.Cv, (tp.U - tm.U) / (2 * ht), 1e-6 * p.Cv);
    const double Ap = tp.U - (T + ht) * tp.S, Am = tm.U - (T - ht) * tm.S;
    EXPECT_NEAR(p.S, -(Ap - Am) / (2 * ht), 1e-6 * std::max(std::abs(p.S), p.Cv));
    EXPECT_NEAR(p.dPdT, (tp.P - tm.P) / (2 * ht), 1e-6 * p.dPdT);
    // Cp = (dH/dT)_P and JT = -(dH/dP)_T / Cp.
    const double Hp = at(density(s.P, T + ht), T + ht).H, Hm = at(density(s.P, T - ht), T - ht).H;
    EXPECT_NEAR(p.Cp, (Hp - Hm) / (2 * ht), 1e-6 * p.Cp);
    const double Pp = at(density(s.P + hp, T), T).H, Pm = at(density(s.P - hp, T), T).H;
    EXPECT_NEAR(p.JT, -(Pp - Pm) / (2 * hp) / p.Cp, 1e-6 * std::max(std::abs(p.JT), 1.0));
    // Cp - Cv = T (dP/dT)^2 / (D^2 dP/dD), MPa dm^3 = 1000 J; dP/dD and d2P/dD2.
    EXPECT_NEAR(p.Cp - p.Cv, 1000 * T * p.dPdT * p.dPdT / (D * D * p.dPdD), 1e-12 * p.Cp);
    const gasz::Properties dp = at(D + hd, T), dm = at(D - hd, T);
    EXPECT_NEAR(p.dPdD, (dp.P - dm.P) / (2 * hd), 1e-6 * p.dPdD);
    EXPECT_NEAR(p.d2PdD2, (dp.dPdD - dm.dPdD) / (2 * hd),
                1e-6 * std::max(std::abs(p.d2PdD2), p.dPdD / D));
    // W^2 = dP/drho along the isentrope: at D +- hd, the temperature of the same S by
    // Newton steps on (dS/dT)_D = Cv / T.
    auto isentropic_pressure = [&](double Dn) {
      double Tn = T;
      for (int i = 0; i < 8; ++i) {
        const gasz::Properties q = at(Dn, Tn);
        Tn -= (q.S - p.S) * Tn / q.Cv;
      }
      return at(Dn, Tn).P;
    };
    const double dPdrho =
        1e6 * (isentropic_pressure(D + hd) - isentropic_pressure(D - hd)) / (2 * hd * p.M);
    EXPECT_NEAR(p.W * p.W, dPdrho, 1e-6 * p.W * p.W);
  }
}

// Towards zero pressure the ideal gas of GERG-2008's own R: Cp - Cv = R and
// W^2 = (Cp/Cv) R T / M; methane's Cp0 at 300 K is about 35.7 J/(mol K).
TEST(Gerg2008, TheIdealGasLimit) {
  Gerg2008Gas gas;
  gas_of(gas, {{"METHANE", 1}});
  gasz::Properties p;
  ASSERT_EQ(gas.properties(1e-7, 300, p), Status::ok);
  EXPECT_NEAR(p.Cp - p.Cv, Gerg2008Gas::R, 1e-6);
  EXPECT_NEAR(p.W * p.W, p.Cp / p.Cv * Gerg2008Gas::R * 300 * 1000 / p.M, 1e-6 * p.W * p.W);
  EXPECT_NEAR(p.Cp, 35.7, 0.1);
}

TEST(Gerg2008, PropertyStatuses) {
  Gerg2008Gas none;
  gasz::Properties p;
  p.W = -1;  // untouched by every failure below
  EXPECT_EQ(none.properties(6, 300, p), Status::no_gas);
  EXPECT_EQ(none.properties_at_density(1, 300, p), Status::no_gas);

  Gerg2008Gas gas;
  gas_of(gas, kCo2Rich);
  const double nan = std::nan("");
  EXPECT_EQ(gas.properties(nan, 300, p), Status::bad_input);
  EXPECT_EQ(gas.properties_at_density(0, 300, p), Status::bad_input);
  EXPECT_EQ(gas.properties_at_density(nan, 300, p), Status::bad_input);
  EXPECT_EQ(gas.properties(80, 300, p), Status::out_of_range);
  // At (D, T) the range is that of the equation's pressure: 30 mol/dm^3 of CO2 at 300 K
  // is far above 70 MPa.
  EXPECT_EQ(gas.properties_at_density(30, 300, p), Status::out_of_range);
  // A state inside the isotherm's loop has no speed of sound.
  EXPECT_EQ(gas.properties_at_density(4, 250, p, true), Status::bad_input);
  EXPECT_EQ(p.W, -1);

  // The density search's statuses and notes carry over.
  std::string_view note;
  EXPECT_EQ(gas.properties(6, 250, p, false, &note), Status::note);
  EXPECT_EQ(note, gas.density(6, 250).note);
  EXPECT_FALSE(note.empty());
  EXPECT_GT(p.D, gas.mixture().rhor());
  EXPECT_EQ(gas.properties(50, 500, p, false, &note), Status::extended_range);
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(gas.properties(80, 500, p, true), Status::extrapolated);
  EXPECT_EQ(gas.properties_at_density(p.D, 500, p, true), Status::extrapolated);
  EXPECT_NEAR(p.P, 80, 1e-9);
}

TEST(Gerg2008, ZeroDensityIsTheIdealGas) {
  Gerg2008Gas gas;
  gas_of(gas, kRich);
  const gasz::props::ResidualDerivs r = *gas.residual(0, 300);
  EXPECT_EQ(r.ar, 0);
  EXPECT_EQ(r.ar_t, 0);
  EXPECT_EQ(*gas.Z(0, 300), 1);
}

// An independent look at the isotherm on a fine grid: every state below D has
// dP/dD > 0 (a gas-branch root), and whether P comes back down to P0 above D.
struct Isotherm {
  bool rising_below = true;
  bool falls_back_above = false;
};
Isotherm look(Gerg2008Gas& gas, double D, double T, double P0) {
  Isotherm out;
  gasz::gerg::Mixture& m = gas.mixture();
  const double top = 4 * m.rhor();
  for (int k = 1; k <= 20000; ++k) {
    const double d = top * k / 20000;
    const gasz::gerg::PressureDerivs p = m.pressure(d, T);
    if (d < D && !(p.dPdD > 0)) out.rising_below = false;
    if (d > D * (1 + 1e-6) && p.P < P0) out.falls_back_above = true;
  }
  return out;
}

TEST(Gerg2008, GasBranchDenseAndTwoRootStates) {
  Gerg2008Gas gas;
  gas_of(gas, kCo2Rich);
  const double T = 250;

  // 6 MPa: above the gas branch's highest pressure, a liquid-like CO2-rich state.
  const gasz::Gerg2008Density dense = gas.density(6, T);
  EXPECT_EQ(dense.status, Status::note);
  EXPECT_EQ(dense.root, Root::dense);
  EXPECT_FALSE(dense.note.empty());
  EXPECT_GT(dense.D, gas.mixture().rhor());
  const gasz::gerg::PressureDerivs pd = gas.mixture().pressure(dense.D, T);
  EXPECT_NEAR(pd.P / 6, 1, 1e-12);
  EXPECT_GT(pd.dPdD, 0);
  EXPECT_FALSE(look(gas, dense.D, T, 6).rising_below);
  EXPECT_FALSE(look(gas, dense.D, T, 6).falls_back_above);  // the densest root

  // 3 MPa: the gas-branch root, with the denser roots of a two-phase state noted.
  const gasz::Gerg2008Density two = gas.density(3, T);
  EXPECT_EQ(two.status, Status::note);
  EXPECT_EQ(two.root, Root::gas_denser);
  EXPECT_NE(two.note, dense.note);
  EXPECT_NEAR(gas.mixture().pressure(two.D, T).P / 3, 1, 1e-12);
  const Isotherm iso = look(gas, two.D, T, 3);
  EXPECT_TRUE(iso.rising_below);
  EXPECT_TRUE(iso.falls_back_above);

  // 1 MPa: still a note, the superheated liquid's root lies above the gas's.
  EXPECT_EQ(gas.density(1, T).root, Root::gas_denser);
  EXPECT_TRUE(look(gas, gas.density(1, T).D, T, 1).falls_back_above);

  // 300 K: above the mixture's pseudo-critical temperature the isotherm has no loop.
  const gasz::Gerg2008Density plain = gas.density(3, 300);
  EXPECT_EQ(plain.status, Status::ok);
  EXPECT_EQ(plain.root, Root::gas);
  EXPECT_TRUE(plain.note.empty());
  EXPECT_TRUE(look(gas, plain.D, 300, 3).rising_below);
  EXPECT_FALSE(look(gas, plain.D, 300, 3).falls_back_above);
}

TEST(Gerg2008, CompressedPropaneIsADenseRoot) {
  Gerg2008Gas gas;
  gas_of(gas, {{"PROPANE", 1}});
  const gasz::Gerg2008Point pt = gas.point(10, 300);
  EXPECT_EQ(pt.status, Status::note);
  EXPECT_EQ(pt.root, Root::dense);
  // Liquid propane near 300 K is about 490 to 510 kg/m^3.
  EXPECT_GT(pt.D * gas.molar_mass(), 480);
  EXPECT_LT(pt.D * gas.molar_mass(), 530);
}

TEST(Gerg2008, NoRootIsAFailureWithoutValues) {
  // A pressure that even the densest searched state (4 rho_r) does not reach.
  Gerg2008Gas gas;
  gas_of(gas, {{"WATER", 1}});
  const gasz::Gerg2008Point pt = gas.point(1e6, 300, true);
  EXPECT_EQ(pt.status, Status::no_root);
  EXPECT_EQ(pt.D, 0);
  EXPECT_EQ(pt.Z, 0);
}

TEST(Gerg2008, RangeOfValidity) {
  struct Case {
    double P, T;
    bool extrapolate;
    Status want;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {6, 288.15, false, Status::ok},
      {35, 450, false, Status::ok},
      {35, 90, false, Status::ok},
      {35.01, 300, false, Status::extended_range},
      {70, 700, false, Status::extended_range},
      {10, 60, false, Status::extended_range},
      {10, 89.9, false, Status::extended_range},
      {10, 59.9, false, Status::out_of_range},
      {10, 700.1, false, Status::out_of_range},
      {70.1, 300, false, Status::out_of_range},
      {70.1, 300, true, Status::extrapolated},
      {10, 1000, true, Status::extrapolated},
      {0, 300, true, Status::bad_input},
      {-1, 300, false, Status::bad_input},
      {nan, 300, true, Status::bad_input},
      {10, nan, true, Status::bad_input},
      {10, 0, true, Status::bad_input},
      {HUGE_VAL, 300, true, Status::bad_input},
  };
  // Hydrogen: far above its critical point everywhere in the range, a single root.
  Gerg2008Gas gas;
  gas_of(gas, {{"HYDROGEN", 1}});
  for (const Case& c : cases) {
    EXPECT_EQ(Gerg2008Gas::range(c.P, c.T, c.extrapolate), c.want) << c.P << " MPa " << c.T;
    const gasz::Gerg2008Point pt = gas.point(c.P, c.T, c.extrapolate);
    EXPECT_EQ(pt.status, c.want) << c.P << " MPa " << c.T;
    if (gasz::is_failure(c.want)) {
      EXPECT_EQ(pt.D, 0);
    }
  }
}

TEST(Gerg2008, BaseStateAndTheDetailedMethodSideBySide) {
  // Independent fits of the same data: Z within 0.1 %, W within 0.2 %, the base
  // states closer still.
  Gerg2008Gas gas;
  gas_of(gas, lean(0));
  gasz::DetailedGas det;
  ASSERT_TRUE(det.set_composition(gasz::testing::kNaturalGas));
  EXPECT_NEAR(gas.point(6, 288.15).Z / det.point(6, 288.15).Z, 1, 1e-3);
  gasz::Properties pg, pd;
  ASSERT_EQ(gas.properties(6, 288.15, pg), Status::ok);
  ASSERT_EQ(det.properties(6, 288.15, pd), Status::ok);
  EXPECT_NEAR(pg.W / pd.W, 1, 2e-3);
  EXPECT_EQ(gas.base_status(), Status::ok);
  EXPECT_NEAR(gas.ZB() / det.ZB(), 1, 1e-4);
  EXPECT_NEAR(gas.DB() / det.DB(), 1, 1e-4);
  EXPECT_NEAR(gas.DB(), gasz::PBASE / (gas.ZB() * gasz::gerg::R_MPa * gasz::TBASE), 1e-12);

  // Pure water at 60 F is a liquid: no base state, but the gas is usable.
  Gerg2008Gas water;
  ASSERT_TRUE(water.set_composition(std::vector<Gerg2008Amount>{{"WATER", 1}}));
  EXPECT_EQ(water.base_status(), Status::no_root);
  EXPECT_EQ(water.ZB(), 0);
  const gasz::Gerg2008Point pt = water.point(0.001, 400);
  EXPECT_FALSE(gasz::is_failure(pt.status));
  EXPECT_NEAR(pt.Z, 1, 1e-3);
  EXPECT_FALSE(pt.base);
  EXPECT_EQ(pt.Fpv, 0);
}

TEST(Gerg2008, CompositionsByNameNormalizedAndMolarMass) {
  // The detailed method's 21 names, in any letter case.
  std::vector<Gerg2008Amount> all;
  for (const gasz::ComponentInfo& c : gasz::kGasComponents) all.push_back({c.name, 1});
  Gerg2008Gas gas;
  ASSERT_TRUE(gas.set_composition(all)) << gas.message();
  EXPECT_EQ(gas.sum(), 21);
  for (double x : gas.fractions()) EXPECT_DOUBLE_EQ(x, 1.0 / 21);

  ASSERT_TRUE(gas.set_composition(std::vector<Gerg2008Amount>{{"Methane", 60}, {"ethane", 20}}));
  EXPECT_EQ(gas.sum(), 80);
  EXPECT_EQ(gas.fractions()[0], 0.75);
  EXPECT_EQ(gas.fractions()[3], 0.25);
  EXPECT_NEAR(gas.molar_mass(), 0.75 * 16.04246 + 0.25 * 30.06904, 1e-13);
}

TEST(Gerg2008, BadCompositionsAreRefused) {
  const double nan = std::nan("");
  struct Case {
    std::vector<Gerg2008Amount> x;
    const char* says;
  };
  const Case cases[] = {
      {{{"METHANE", 90}, {"PROPENE", 10}}, "unknown component \"PROPENE\""},
      {{{"METHANE", 90}, {"ETHANE", -1}}, "the amount of ETHANE is negative"},
      {{{"METHANE", 0}, {"ETHANE", 0}}, "the amounts add up to 0: no gas"},
      {{}, "the amounts add up to 0: no gas"},
      {{{"METHANE", nan}}, "the amount of METHANE is not a number"},
      {{{"METHANE", HUGE_VAL}}, "the amount of METHANE is not a number"},
      {{{"METHANE", 50}, {"methane", 50}}, "component METHANE given twice"},
  };
  for (const Case& c : cases) {
    Gerg2008Gas gas;
    gas_of(gas, {{"METHANE", 1}});
    EXPECT_FALSE(gas.set_composition(c.x));
    EXPECT_EQ(gas.message(), c.says);
    EXPECT_FALSE(gas.ready());
    EXPECT_EQ(gas.point(6, 300).status, Status::no_gas);
    EXPECT_FALSE(gas.Z(1, 300).has_value());
  }
}

TEST(Gerg2008, TemperatureCacheProofAndIsothermMap) {
  Gerg2008Gas gas;
  gas_of(gas, kRich);
  gasz::gerg::Mixture& m = gas.mixture();
  const long fills = m.temperature_fills(), maps = m.maps(), proofs = m.proofs();
  const double D1 = gas.density(6, 300).D;
  const double D2 = gas.density(8, 300).D;
  EXPECT_EQ(m.temperature_fills(), fills + 1);
  EXPECT_EQ(m.proofs(), proofs + 1);
  // Far above the gas's critical region the isotherm rises everywhere: no map is needed.
  EXPECT_EQ(m.maps(), maps);
  (void)*gas.Z(D1, 300);
  EXPECT_EQ(m.temperature_fills(), fills + 1);
  // A new composition empties the cache even at the same temperature.
  gas_of(gas, lean(0));
  gas_of(gas, kRich);
  EXPECT_EQ(gas.density(8, 300).D, D2);

  // Below it the proof fails and the isotherm is mapped, once for both pressures.
  gas_of(gas, kCo2Rich);
  const long maps2 = m.maps(), proofs2 = m.proofs();
  EXPECT_EQ(gas.density(6, 250).root, Root::dense);
  EXPECT_EQ(gas.density(3, 250).root, Root::gas_denser);
  EXPECT_EQ(m.maps(), maps2 + 1);
  EXPECT_EQ(m.proofs(), proofs2 + 1);
}

// The search with the proof of a rising isotherm against the search that maps every
// isotherm, on one gas each, the temperature changing on every call: the same root kind
// and the same root to the bit. Where the proof holds, the isotherm sampled finely
// rises everywhere up to 4 rho_r.
TEST(Gerg2008, ProvenSearchFindsWhatTheMapFinds) {
  const std::vector<Gerg2008Amount> gases[] = {{{"METHANE", 1}}, {{"CARBON DIOXIDE", 1}},
                                               {{"PROPANE", 1}}, {{"HYDROGEN", 1}},
                                               kCo2Rich,         kRich,
                                               lean(0),          lean(10),
                                               lean(30)};
  std::vector<double> pressures;
  for (int k = 0; k <= 60; ++k) pressures.push_back(0.01 * std::pow(7000.0, k / 60.0));
  int kinds[4] = {}, proven = 0, mapped = 0;
  for (const std::vector<Gerg2008Amount>& x : gases) {
    Gerg2008Gas gas, ref;
    gas_of(gas, x);
    gas_of(ref, x);
    gasz::gerg::Mixture& m = gas.mixture();
    // The range's temperatures, and the gas's own critical region (its T_r).
    std::vector<double> temps = {60,  75,  90,  110, 130, 150, 175, 200, 225, 250,
                                 275, 300, 330, 370, 420, 480, 550, 620, 700};
    for (double f : {0.9, 0.97, 0.995, 1.0, 1.005, 1.02, 1.05, 1.1, 1.2, 1.4})
      temps.push_back(f * m.Tr());
    for (double T : temps) {
      if (!m.rising_everywhere(T)) {
        ++mapped;
        continue;
      }
      ++proven;
      const double top = 4 * m.rhor();
      for (int k = 0; k <= 4000; ++k)
        ASSERT_GT(m.pressure(top * k / 4000, T).dPdD, 0) << T << " K, delta " << k / 1000.0;
    }
    for (double P : pressures)
      for (double T : temps) {
        const gasz::gerg::DensityRoot got = m.density(P, T);
        const gasz::gerg::DensityRoot want = ref.mixture().density_mapped(P, T);
        ASSERT_EQ(got.kind, want.kind) << x.front().name << " " << P << " MPa " << T << " K";
        ASSERT_EQ(got.D, want.D) << x.front().name << " " << P << " MPa " << T << " K";
        ++kinds[static_cast<int>(got.kind)];
      }
  }
  // Every kind of root and both ways of searching were met.
  for (int n : kinds) EXPECT_GT(n, 0);
  EXPECT_GT(proven, 0);
  EXPECT_GT(mapped, 0);
}

}  // namespace
