// The phase envelope: the ternary's special points against the check values, its dew curve
// against the dew points solved at the same temperatures, the cases where envelope tracers
// are known to fail, and every point in equilibrium and not trivial.
#include "phase/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/phase/equilibrium.h"
#include "tests/phase/gases.h"

namespace {

using namespace gasz::phase;
namespace gases = gasz::phase::testing;

const EnvelopePoint* find_kind(const Envelope& e, EnvelopeKind kind) {
  for (const EnvelopePoint& p : e.points)
    if (p.kind == kind) return &p;
  return nullptr;
}

// A whole trace: from a dew point at 0.05 MPa through one critical point to a bubble point
// at 0.05 MPa, every point but the critical one in equilibrium with its incipient phase
// and not trivial; the cricondentherm the highest temperature, the cricondenbar the highest
// pressure.
void expect_closed(const Composition& z, const Envelope& e) {
  ASSERT_EQ(e.status, Status::ok) << e.message;
  ASSERT_GE(e.points.size(), 10u);
  EXPECT_EQ(e.points.front().kind, EnvelopeKind::dew);
  EXPECT_NEAR(e.points.front().P, 0.05, 1e-12);
  EXPECT_EQ(e.points.back().kind, EnvelopeKind::bubble);
  EXPECT_NEAR(e.points.back().P, 0.05, 1e-12);
  int criticals = 0;
  bool bubble_seen = false;
  double Tmax = 0, Pmax = 0;
  for (const EnvelopePoint& p : e.points) {
    SCOPED_TRACE(::testing::Message() << "T " << p.T << " P " << p.P);
    Tmax = std::max(Tmax, p.T);
    Pmax = std::max(Pmax, p.P);
    if (p.kind == EnvelopeKind::critical) {
      ++criticals;
      EXPECT_FALSE(bubble_seen);
      continue;
    }
    if (p.kind == EnvelopeKind::bubble) bubble_seen = true;
    if (p.kind == EnvelopeKind::dew) {
      EXPECT_FALSE(bubble_seen) << "a dew point after a bubble point";
    }
    EXPECT_EQ(p.feed_vapour, !bubble_seen);
    gases::expect_equilibrium(z, p.feed_vapour ? p.D_vap : p.D_liq, p.w,
                              p.feed_vapour ? p.D_liq : p.D_vap, p.T, p.P);
    double far = 0, sum = 0;
    for (int i = 0; i < gasz::gerg::kComponents; ++i) {
      if (z[i] > 0) far = std::max(far, std::abs(std::log(p.w[i] / z[i])));
      sum += p.w[i];
    }
    EXPECT_GT(far, 1e-4) << "a trivial point";
    EXPECT_NEAR(sum, 1, 1e-13);
  }
  EXPECT_EQ(criticals, 1);
  EXPECT_TRUE(bubble_seen);
  ASSERT_NE(find_kind(e, EnvelopeKind::cricondentherm), nullptr);
  ASSERT_NE(find_kind(e, EnvelopeKind::cricondenbar), nullptr);
  EXPECT_EQ(find_kind(e, EnvelopeKind::cricondentherm)->T, Tmax);
  EXPECT_EQ(find_kind(e, EnvelopeKind::cricondenbar)->P, Pmax);
}

TEST(Envelope, TernaryCheckValues) {
  const Composition z = gases::ternary();
  const Envelope e = envelope(z);
  expect_closed(z, e);
  const EnvelopePoint* ct = find_kind(e, EnvelopeKind::cricondentherm);
  const EnvelopePoint* cb = find_kind(e, EnvelopeKind::cricondenbar);
  const EnvelopePoint* cp = find_kind(e, EnvelopeKind::critical);
  EXPECT_NEAR(ct->T, 230.4934827, 1e-7 * 230.5);
  EXPECT_NEAR(ct->P, 5.179561408, 1e-7 * 5.18);
  EXPECT_NEAR(cb->T, 222.3424641, 1e-7 * 222.3);
  EXPECT_NEAR(cb->P, 6.764846544, 1e-7 * 6.76);
  EXPECT_NEAR(cp->T, 215.6584294, 1e-4 * 215.7);
  EXPECT_NEAR(cp->P, 6.493720274, 1e-4 * 6.49);
  EXPECT_NEAR(cp->D_vap, cp->D_liq, 0);
  EXPECT_NEAR(gases::pressure(z, cp->D_vap, cp->T), cp->P, 1e-10 * cp->P);
  // Along the way: cricondentherm, cricondenbar, critical point.
  EXPECT_LT(ct, cb);
  EXPECT_LT(cb, cp);
}

TEST(Envelope, DewCurveAgreesWithDewPoints) {
  const Composition z = gases::ternary();
  const Envelope e = envelope(z);
  ASSERT_EQ(e.status, Status::ok) << e.message;
  int checked = 0;
  for (std::size_t k = 0; k < e.points.size(); k += 7) {
    const EnvelopePoint& p = e.points[k];
    if (p.kind != EnvelopeKind::dew) continue;
    SCOPED_TRACE(::testing::Message() << "T " << p.T << " P " << p.P);
    const SaturationPoints r = saturation_pressure(Saturation::dew, z, p.T);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    double nearest = r.points[0].P;
    for (const SaturationPoint& q : r.points)
      if (std::abs(q.P - p.P) < std::abs(nearest - p.P)) nearest = q.P;
    EXPECT_NEAR(nearest, p.P, 1e-8 * p.P);
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

TEST(Envelope, MethaneCarbonDioxideCricondentherm) {
  Composition z{};
  z[0] = 0.87;
  z[2] = 0.13;
  const Envelope e = envelope(z);
  expect_closed(z, e);
  // The highest temperature of the curve: two dew points just below it, none just above.
  const EnvelopePoint* ct = find_kind(e, EnvelopeKind::cricondentherm);
  EXPECT_EQ(saturation_pressure(Saturation::dew, z, ct->T + 0.01).status, Status::no_root);
  const SaturationPoints below = saturation_pressure(Saturation::dew, z, ct->T - 0.05);
  ASSERT_EQ(below.status, Status::ok) << below.message;
  ASSERT_EQ(below.points.size(), 2u);
  EXPECT_LT(below.points[0].P, ct->P);
  EXPECT_GT(below.points[1].P, ct->P);
}

TEST(Envelope, MethaneEthaneClosesThroughItsCriticalPoint) {
  Composition z{};
  z[0] = 0.85;
  z[3] = 0.15;
  expect_closed(z, envelope(z));
}

TEST(Envelope, RichGasJustBelowItsCricondenbarIsTwoPhase) {
  const Composition z = gases::rich();
  const Envelope e = envelope(z);
  expect_closed(z, e);
  const EnvelopePoint* cb = find_kind(e, EnvelopeKind::cricondenbar);
  const Stability s = stability(z, cb->T, 0.999 * cb->P);
  ASSERT_EQ(s.status, Status::ok) << s.message;
  EXPECT_FALSE(s.stable);
  EXPECT_TRUE(stability(z, cb->T, 1.01 * cb->P).stable);
}

TEST(Envelope, InputsWithoutAnEnvelope) {
  Composition pure{};
  pure[0] = 1;
  EXPECT_EQ(envelope(pure).status, Status::no_root);
  Composition bad{};
  bad[0] = -1;
  EXPECT_EQ(envelope(bad).status, Status::bad_input);
  EXPECT_EQ(envelope(Composition{}).status, Status::bad_input);
}

}  // namespace
