// The detailed equation as a Helmholtz energy and the properties from it: Z against
// ZDETAIL, the analytic derivatives against finite differences, thermodynamic identities
// by central differences, the ideal-gas limit, the statuses and the check values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "detail/tables.h"
#include "gasz/detail.h"
#include "properties/ideal.h"
#include "tests/support/check_gases.h"

namespace gasz {
namespace {

using detail::ScreenPercents;

ScreenPercents percents(std::initializer_list<std::pair<int, double>> by_id) {
  ScreenPercents x{};
  for (const auto& [id, v] : by_id) x[id - 1] = v;
  return x;
}

// The gases of the check values.
const ScreenPercents& kMethane = testing::kMethane;
const ScreenPercents& kLean = testing::kNaturalGas;
const ScreenPercents& kCarbonDioxideRich = testing::kCO2RichGas;
const ScreenPercents& kAll21 = testing::kFullGas;
const ScreenPercents& kSour = testing::kSourGas;

struct Gas : DetailedGas {
  explicit Gas(const ScreenPercents& x) { EXPECT_TRUE(set_composition(x)); }
  // The method's own calls, which the public object offers only through its own.
  detail::DetailMethod& method() { return method_; }
  Properties at(double D, double T) {
    Properties p;
    EXPECT_EQ(method().properties_at_density(D, T, p), Status::ok) << "D " << D << " T " << T;
    return p;
  }
  // The density at (P, T) to the last digits, by Newton steps from the search's root:
  // finite differences along an isobar need more than the search's 1e-6.
  double exact_density(double P, double T) {
    double D = DDETAIL(P, T).D;
    for (int i = 0; i < 8; ++i) {
      const Properties p = at(D, T);
      D -= (p.P - P) / p.dPdD;
    }
    return D;
  }
};

// States over the range of validity, with the corners a gas reaches: low and high
// temperature, the lowest and highest pressures.
struct State {
  const ScreenPercents* gas;
  double T, P;
};
const State kStates[] = {
    {&kMethane, 300, 10},      {&kMethane, 150, 1},
    {&kMethane, 200, 275},     {&kMethane, 10000, 275},
    {&kMethane, 10000, 5e-10}, {&kLean, 288.15, 6},
    {&kLean, 250, 100},        {&kCarbonDioxideRich, 273.15, 9},
    {&kAll21, 323.15, 12},     {&kAll21, 500, 275},
    {&kAll21, 3000, 50},       {&kSour, 263.15, 3},
};

TEST(DetailHelmholtz, ZIsOnePlusTheDensityDerivativeToRoundOff) {
  for (const ScreenPercents* x : {&kMethane, &kLean, &kAll21, &kSour}) {
    Gas g(*x);
    for (double T : {150.0, 250.0, 300.0, 600.0, 2000.0, 10000.0}) {
      for (double D : {0.0, 1e-6, 0.05, 1.0, 5.0, 10.0, 20.0, 30.0}) {
        const double Z = g.ZDETAIL(D, T);
        EXPECT_NEAR(1 + g.method().residual(D, T).ar_d, Z, 1e-13 * std::fabs(Z))
            << "D " << D << " T " << T;
      }
    }
  }
}

TEST(DetailHelmholtz, AlphaRVanishesAtZeroDensity) {
  Gas g(kAll21);
  const props::ResidualDerivs r = g.method().residual(0, 300);
  EXPECT_EQ(r.ar, 0);
  EXPECT_EQ(r.ar_t, 0);
  EXPECT_EQ(r.ar_tt, 0);
}

TEST(DetailHelmholtz, AnalyticDerivativesMatchFiniteDifferences) {
  for (const State& s : kStates) {
    Gas g(*s.gas);
    const double D = g.DDETAIL(s.P, s.T).D;
    const double T = s.T;
    SCOPED_TRACE(::testing::Message() << "T " << T << " P " << s.P);
    auto ar = [&](double lnd, double lnt) {
      return g.method().residual(D * std::exp(lnd), T * std::exp(lnt)).ar;
    };
    const double h = 1e-4;  // in ln D and ln T, where D d/dD and T d/dT are plain derivatives
    const props::ResidualDerivs r = g.method().residual(D, T);
    const double a = ar(0, 0);
    const double d1 = (ar(h, 0) - ar(-h, 0)) / (2 * h);
    const double d2 = (ar(h, 0) - 2 * a + ar(-h, 0)) / (h * h);
    const double t1 = (ar(0, h) - ar(0, -h)) / (2 * h);
    const double t2 = (ar(0, h) - 2 * a + ar(0, -h)) / (h * h);
    const double dt = (ar(h, h) - ar(h, -h) - ar(-h, h) + ar(-h, -h)) / (4 * h * h);
    // The third derivative from the analytic second one: D d/dD (D^2 ar'') = 2 D^2 ar'' + D^3
    // ar'''.
    const double ddp = g.method().residual(D * std::exp(h), T).ar_dd;
    const double ddm = g.method().residual(D * std::exp(-h), T).ar_dd;
    const double d3 = (ddp - ddm) / (2 * h) - 2 * r.ar_dd;
    const double scale = std::max({std::fabs(r.ar_d), std::fabs(r.ar_t), std::fabs(r.ar_dd)});
    EXPECT_NEAR(r.ar_d, d1, 1e-6 * scale);
    EXPECT_NEAR(r.ar_dd, d2 - d1, 1e-6 * scale);
    EXPECT_NEAR(r.ar_ddd, d3, 1e-6 * std::max(scale, std::fabs(r.ar_ddd)));
    EXPECT_NEAR(r.ar_t, t1, 1e-6 * scale);
    EXPECT_NEAR(r.ar_tt, t2 - t1, 1e-6 * std::max(scale, std::fabs(r.ar_tt)));
    EXPECT_NEAR(r.ar_dt, dt, 1e-6 * scale);
  }
}

// Central differences of the library's own properties against the properties
// themselves: each catches a wrong sign or factor in one formula.
TEST(DetailProperties, ThermodynamicIdentitiesHold) {
  for (const State& s : kStates) {
    if (s.P < 1e-3) continue;  // differences of H and S drown in round-off there
    Gas g(*s.gas);
    const double T = s.T;
    SCOPED_TRACE(::testing::Message() << "T " << T << " P " << s.P);
    const double D = g.exact_density(s.P, T);
    const Properties p = g.at(D, T);
    const double ht = 1e-4 * T;
    const Properties tp = g.at(D, T + ht), tm = g.at(D, T - ht);
    // Cv = (dU/dT)_D and S = -(dA/dT)_D, A = U - T S.
    EXPECT_NEAR(p.Cv, (tp.U - tm.U) / (2 * ht), 1e-6 * p.Cv);
    const double Ap = tp.U - (T + ht) * tp.S, Am = tm.U - (T - ht) * tm.S;
    EXPECT_NEAR(p.S, -(Ap - Am) / (2 * ht), 1e-6 * std::max(std::fabs(p.S), p.Cv));
    // Cp = (dH/dT)_P.
    const Properties ip = g.at(g.exact_density(s.P, T + ht), T + ht);
    const Properties im = g.at(g.exact_density(s.P, T - ht), T - ht);
    EXPECT_NEAR(p.Cp, (ip.H - im.H) / (2 * ht), 1e-6 * p.Cp);
    // JT = -(dH/dP)_T / Cp.
    const double hp = 1e-4 * s.P;
    const Properties pp = g.at(g.exact_density(s.P + hp, T), T);
    const Properties pm = g.at(g.exact_density(s.P - hp, T), T);
    const double jt = -(pp.H - pm.H) / (2 * hp) / p.Cp;
    EXPECT_NEAR(p.JT, jt, 1e-6 * std::max(std::fabs(p.JT), 1.0));
    // Cp - Cv = T (dP/dT)^2 / (D^2 dP/dD), MPa dm^3 = 1000 J.
    EXPECT_NEAR(p.Cp - p.Cv, 1000 * T * p.dPdT * p.dPdT / (D * D * p.dPdD), 1e-12 * p.Cp);
    // dP/dD and d2P/dD2 at constant T, dP/dT at constant D.
    const double hd = 1e-4 * D;
    const Properties dp = g.at(D + hd, T), dm = g.at(D - hd, T);
    EXPECT_NEAR(p.dPdD, (dp.P - dm.P) / (2 * hd), 1e-6 * p.dPdD);
    EXPECT_NEAR(p.d2PdD2, (dp.dPdD - dm.dPdD) / (2 * hd),
                1e-6 * std::max(std::fabs(p.d2PdD2), p.dPdD / D));
    EXPECT_NEAR(p.dPdT, (tp.P - tm.P) / (2 * ht), 1e-6 * p.dPdT);
    // W^2 = (dP/drho) along the isentrope through the state: at D +- hd, the
    // temperature with the same S, by Newton steps on (dS/dT)_D = Cv / T.
    auto isentropic_pressure = [&](double Dn) {
      double Tn = T;
      for (int i = 0; i < 8; ++i) {
        const Properties q = g.at(Dn, Tn);
        Tn -= (q.S - p.S) * Tn / q.Cv;
      }
      return g.at(Dn, Tn).P;
    };
    const double dPdrho =
        1e6 * (isentropic_pressure(D + hd) - isentropic_pressure(D - hd)) / (2 * hd * p.M);
    EXPECT_NEAR(p.W * p.W, dPdrho, 1e-6 * p.W * p.W);
    // kappa = W^2 rho / P.
    EXPECT_NEAR(p.kappa, p.W * p.W * D * p.M / (p.P * 1e6), 1e-12 * p.kappa);
  }
}

TEST(DetailProperties, TheIdealGasLimit) {
  for (const ScreenPercents* x : {&kMethane, &kAll21}) {
    for (double T : {250.0, 300.0, 1000.0}) {
      Gas g(*x);
      Properties p;
      ASSERT_EQ(g.properties(1e-7, T, p), Status::ok);
      const double R = props::kRDetail;
      const props::IdealDerivs id = g.method().ideal(p.D, T);
      const double cv0 = -R * (id.a0_tt + 2 * id.a0_t), cp0 = cv0 + R;
      EXPECT_NEAR(p.Cp, cp0, 1e-7 * cp0);
      EXPECT_NEAR(p.W * p.W, cp0 / cv0 * R * T * 1000 / g.MRMIX(), 1e-7 * p.W * p.W);
      EXPECT_NEAR(p.Z, 1, 1e-8);
    }
  }
}

TEST(DetailProperties, AtPressureTheStateIsTheEquationsAtTheSearchedDensity) {
  Gas g(kLean);
  Properties p;
  ASSERT_EQ(g.properties(6, 288.15, p), Status::ok);
  Gas h(kLean);
  const double D = h.DDETAIL(6, 288.15).D;
  EXPECT_EQ(p.D, D);
  EXPECT_NEAR(p.Z, h.ZDETAIL(D, 288.15), 1e-15);
  EXPECT_NEAR(p.P, h.PDETAIL(D, 288.15), 1e-14);
  EXPECT_NEAR(p.P, 6, 1e-6 * 6);
  EXPECT_EQ(p.M, g.MRMIX());
  EXPECT_EQ(p.T, 288.15);
}

TEST(DetailProperties, Statuses) {
  Properties untouched;
  untouched.W = -1;
  {
    DetailedGas none;
    Properties p = untouched;
    EXPECT_EQ(none.properties(6, 300, p), Status::no_gas);
    EXPECT_EQ(none.properties_at_density(1, 300, p), Status::no_gas);
    EXPECT_EQ(p.W, -1);
  }
  Gas g(kMethane);
  struct Case {
    double P, T;
    Status status;
  };
  for (const Case& c : {Case{NAN, 300, Status::bad_input}, Case{6, INFINITY, Status::bad_input},
                        Case{276, 300, Status::out_of_range}, Case{6, 0, Status::out_of_range},
                        Case{1e-10, 300, Status::out_of_range}}) {
    Properties p = untouched;
    EXPECT_EQ(g.properties(c.P, c.T, p), c.status) << c.P << " " << c.T;
    EXPECT_EQ(p.W, -1);
  }
  for (const Case& c : {Case{0, 300, Status::bad_input}, Case{-1, 300, Status::bad_input},
                        Case{1, NAN, Status::bad_input}, Case{40, 300, Status::out_of_range}}) {
    Properties p = untouched;
    EXPECT_EQ(g.properties_at_density(c.P, c.T, p), c.status) << c.P << " " << c.T;
    EXPECT_EQ(p.W, -1);
  }
}

TEST(DetailProperties, ADefaultDensityIsNoRootAndTheDefaultProcedureANote) {
  Properties p;
  p.W = -1;
  // Carbon dioxide at 250 K and 5 MPa: the pressure falls with the density (CODE=1).
  Gas co2(percents({{13, 100}}));
  EXPECT_EQ(co2.properties(5, 250, p), Status::no_root);
  EXPECT_EQ(co2.messages().lines.at(1),
            " CODE=1: DERIVATIVE OF PRESSURE WITH RESPECT TO DENSITY IS NEGATIVE");
  EXPECT_EQ(p.W, -1);
  // Methane at 190.5 K, 100 MPa: a density above 1/SIZE3, still found as a root (CODE=2).
  Gas cold(kMethane);
  EXPECT_EQ(cold.properties(100, 190.5, p), Status::note);
  EXPECT_EQ(cold.messages().lines.at(1),
            " CODE=2: DENSITY IN BRAKET EXCEEDS MAXIMUM ALLOWABLE DENSITY");
  EXPECT_NEAR(p.P, 100, 1e-5 * 100);
  EXPECT_GT(p.W, 0);
}

TEST(DetailProperties, NoPropertiesWhereThePressureFallsWithTheDensity) {
  // Carbon dioxide at 250 K: inside the loop of the isotherm, found by the pressure
  // alone (central differences of PDETAIL), whatever the property code says of dP/dD.
  Gas co2(percents({{13, 100}}));
  const double T = 250;
  int unstable = 0;
  for (double D = 1; D < 20; D += 0.25) {
    const double h = 1e-4 * D;
    if (!(co2.PDETAIL(D + h, T) < co2.PDETAIL(D - h, T))) continue;
    ++unstable;
    Properties p;
    p.W = -1;
    EXPECT_EQ(co2.properties_at_density(D, T, p), Status::bad_input) << "D " << D;
    EXPECT_EQ(p.W, -1);
  }
  EXPECT_GT(unstable, 0);
}

TEST(DetailProperties, TheComponentsMapToGergOrderByName) {
  for (int n = 0; n < detail::kMaxComp; ++n) {
    const detail::ComponentRow& c = detail::COMPONENTS[n];
    const props::IdealComponent& i = props::kIdealComponents[props::kDetailedToGerg[n]];
    std::string upper(i.name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    EXPECT_EQ(upper, c.name);
    EXPECT_EQ(i.formula, component_by_detailed(n + 1).formula);
  }
}

// The properties of an independent implementation of the same equations, each point
// right after its gas's set-up.
TEST(DetailProperties, CheckValues) {
  struct Row {
    const ScreenPercents* gas;
    double T, P, W, Cp, Cv, H, S, JT, kappa, dPdD, dPdT;
    double printed;  // half a unit of the last digit the table gives JT and kappa with
  };
  const Row rows[] = {
      {&kMethane, 300, 10, 444.3791633, 48.19909828, 29.02609036, -1538.409615, -41.98172633,
       3.2597668, 1.4847221, 1.907842797, 0.05174972038, 5e-8},
      {&kLean, 288.15, 6, 412.9708813, 44.84625549, 29.06643138, -1497.79164, -36.33001243,
       4.403353543, 1.365273355, 1.858643877, 0.02881907699, 5e-10},
      {&kCarbonDioxideRich, 273.15, 9, 362.1306781, 57.89489108, 30.29544626, -3071.345565,
       -40.13900414, 4.450867558, 1.519431127, 1.371114318, 0.0614289906, 5e-10},
      {&kAll21, 323.15, 12, 401.0962716, 57.92526441, 34.49655931, -1317.255351, -34.69301301,
       3.039903785, 1.503534062, 1.966630753, 0.06523984533, 5e-10},
      {&kMethane, 250, 0.101325, 412.9443629, 34.42344245, 25.98819951, -1703.575129, -6.20888491,
       6.219700347, 1.32033571, 2.065335265, 0.0004082313828, 5e-9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "T " << r.T << " P " << r.P);
    Gas g(*r.gas);
    Properties p;
    ASSERT_EQ(g.properties(r.P, r.T, p), Status::ok);
    auto rel = [](double v) { return 1e-9 * std::fabs(v); };
    EXPECT_NEAR(p.W, r.W, rel(r.W));
    EXPECT_NEAR(p.Cp, r.Cp, rel(r.Cp));
    EXPECT_NEAR(p.Cv, r.Cv, rel(r.Cv));
    EXPECT_NEAR(p.H, r.H, 1e-9 * std::max(std::fabs(r.H), props::kRDetail * r.T));
    EXPECT_NEAR(p.S, r.S, 1e-9 * std::max(std::fabs(r.S), props::kRDetail));
    EXPECT_NEAR(p.JT, r.JT, std::max(rel(r.JT), r.printed));
    EXPECT_NEAR(p.kappa, r.kappa, std::max(rel(r.kappa), r.printed));
    EXPECT_NEAR(p.dPdD, r.dPdD, rel(r.dPdD));
    EXPECT_NEAR(p.dPdT, r.dPdT, rel(r.dPdT));
  }
}

}  // namespace
}  // namespace gasz
