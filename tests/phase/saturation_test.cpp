// Dew and bubble points: the ternary's and nearly pure methane's check values, every point
// in equilibrium with its incipient phase, a CO2-rich bubble point, and nearly pure methane
// against methane's own vapour pressure.
#include <gtest/gtest.h>

#include <cmath>

#include "phase/phase.h"
#include "tests/phase/equilibrium.h"
#include "tests/phase/gases.h"

namespace {

using namespace gasz::phase;
namespace gases = gasz::phase::testing;

// Every point: the incipient phase in equilibrium with the feed, and not the feed.
void expect_points(const Composition& z, const SaturationPoints& r) {
  ASSERT_EQ(r.status, Status::ok) << r.message;
  ASSERT_FALSE(r.points.empty());
  for (const SaturationPoint& p : r.points) {
    SCOPED_TRACE(::testing::Message() << "T " << p.T << " P " << p.P);
    gases::expect_equilibrium(z, p.D_feed, p.w, p.D_incipient, p.T, p.P);
    double far = 0, sum = 0;
    for (int i = 0; i < gasz::gerg::kComponents; ++i) {
      if (z[i] > 0) far = std::max(far, std::abs(std::log(p.w[i] / z[i])));
      sum += p.w[i];
    }
    EXPECT_GT(far, 1e-3);
    EXPECT_NEAR(sum, 1, 1e-13);
  }
}

// Two points, the first below `mid` and the second above it: by P (the points of a
// temperature) or by T (of a pressure).
void expect_either_side(const Composition& z, const SaturationPoints& r, double mid, bool by_P) {
  expect_points(z, r);
  ASSERT_EQ(r.points.size(), 2u);
  const auto x = [&](int k) { return by_P ? r.points[k].P : r.points[k].T; };
  EXPECT_LT(x(0), mid);
  EXPECT_GT(x(1), mid);
}

TEST(Saturation, TernaryCheckValues) {
  const Composition z = gases::ternary();
  struct Case {
    const char* name;
    Saturation kind;
    bool at_T;
    double given, expected;
  };
  const Case cases[] = {
      {"dew pressure at 215.5 K", Saturation::dew, true, 215.5, 1.564354481},
      {"bubble pressure at 150 K", Saturation::bubble, true, 150, 0.9280725088},
      {"dew temperature at 3 MPa", Saturation::dew, false, 3, 225.6121009},
      {"bubble temperature at 3 MPa", Saturation::bubble, false, 3, 181.9959358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SaturationPoints r = c.at_T ? saturation_pressure(c.kind, z, c.given)
                                      : saturation_temperature(c.kind, z, c.given);
    expect_points(z, r);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].branch, Branch::single);
    EXPECT_NEAR(c.at_T ? r.points[0].P : r.points[0].T, c.expected, 1e-7 * c.expected);
  }
  const SaturationPoints dew = saturation_pressure(Saturation::dew, z, 215.5);
  ASSERT_EQ(dew.points.size(), 1u);
  EXPECT_NEAR(dew.points[0].w[0], 0.1935019572, 1e-7);
  EXPECT_NEAR(dew.points[0].w[3], 0.2166013740, 1e-7);
  EXPECT_NEAR(dew.points[0].w[4], 0.5898966688, 1e-7);
}

TEST(Saturation, RetrogradeDewPressuresAndNoRoot) {
  const Composition z = gases::ternary();
  // Between the critical temperature and the cricondentherm: a lower and an upper dew point.
  const SaturationPoints r = saturation_pressure(Saturation::dew, z, 225);
  ASSERT_NO_FATAL_FAILURE(expect_either_side(z, r, 5.179561408, true));
  EXPECT_EQ(r.points[0].branch, Branch::lower);
  EXPECT_EQ(r.points[1].branch, Branch::upper);
  // Between the critical pressure and the cricondenbar: two dew temperatures.
  const SaturationPoints t = saturation_temperature(Saturation::dew, z, 6.6);
  ASSERT_NO_FATAL_FAILURE(expect_either_side(z, t, 222.3424641, false));
  EXPECT_GT(t.points[0].T, 215.6584294);
  // Narrower than any scan's step: just below the cricondentherm (230.4934827 K) and just
  // below the cricondenbar (6.764846544 MPa), two dew points each, either side of them.
  ASSERT_NO_FATAL_FAILURE(
      expect_either_side(z, saturation_pressure(Saturation::dew, z, 230.48), 5.179561408, true));
  ASSERT_NO_FATAL_FAILURE(
      expect_either_side(z, saturation_temperature(Saturation::dew, z, 6.76), 222.3424641, false));
  // The cricondentherm itself, as the one dew temperature at its pressure.
  const SaturationPoints top = saturation_temperature(Saturation::dew, z, 5.179561408);
  ASSERT_EQ(top.status, Status::ok);
  EXPECT_NEAR(top.points.back().T, 230.4934827, 1e-6 * 230.5);
  // None beyond the cricondentherm or the cricondenbar, nor a bubble point above the
  // critical temperature.
  EXPECT_EQ(saturation_pressure(Saturation::dew, z, 232).status, Status::no_root);
  EXPECT_EQ(saturation_pressure(Saturation::bubble, z, 225).status, Status::no_root);
  EXPECT_EQ(saturation_pressure(Saturation::dew, z, 230.5).status, Status::no_root);
  EXPECT_EQ(saturation_temperature(Saturation::dew, z, 6.77).status, Status::no_root);
}

TEST(Saturation, NearlyPureMethane) {
  const Composition z = gases::with({{0, 0.99999}, {3, 0.00001}});
  const SaturationPoints dew = saturation_pressure(Saturation::dew, z, 150);
  const SaturationPoints bubble = saturation_pressure(Saturation::bubble, z, 150);
  expect_points(z, dew);
  expect_points(z, bubble);
  EXPECT_NEAR(dew.points[0].P, 1.039601265, 1e-7 * 1.04);
  EXPECT_NEAR(dew.points[0].D_feed, 1.017326543, 1e-7 * 1.02);
  EXPECT_NEAR(dew.points[0].D_incipient, 22.30734144, 1e-7 * 22.3);
  EXPECT_NEAR(bubble.points[0].P, 1.040017714, 1e-7 * 1.04);

  // 0.00001 % ethane: both within 1e-4 of methane's vapour pressure by equal fugacity.
  Composition m{};
  m[0] = 1;
  Fluid f(m);
  const Vec x = f.compact(m);
  double lo = 0.9, hi = 1.2;
  for (int it = 0; it < 100; ++it) {
    const double P = 0.5 * (lo + hi);
    PhaseState v, l;
    ASSERT_TRUE(f.phase(x, 150, P, Kind::vapour, Order::value, v));
    ASSERT_TRUE(f.phase(x, 150, P, Kind::liquid, Order::value, l));
    (l.g < v.g ? hi : lo) = P;
  }
  const double Ps = 0.5 * (lo + hi);
  const Composition t = gases::with({{0, 0.9999999}, {3, 0.0000001}});
  const SaturationPoints d2 = saturation_pressure(Saturation::dew, t, 150);
  const SaturationPoints b2 = saturation_pressure(Saturation::bubble, t, 150);
  expect_points(t, d2);
  expect_points(t, b2);
  EXPECT_NEAR(d2.points[0].P, Ps, 1e-4 * Ps);
  EXPECT_NEAR(b2.points[0].P, Ps, 1e-4 * Ps);
  EXPECT_LT(d2.points[0].P, b2.points[0].P);
}

TEST(Saturation, CarbonDioxideWithNitrogenBubblePoint) {
  const Composition z = gases::with({{2, 0.95}, {1, 0.05}});
  const SaturationPoints r = saturation_pressure(Saturation::bubble, z, 250);
  expect_points(z, r);
  EXPECT_GT(r.points[0].P, 1.78);  // above CO2's own vapour pressure at 250 K
}

}  // namespace
