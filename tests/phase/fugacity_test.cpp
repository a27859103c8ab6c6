// Fluid: alpha_r against the GERG-2008 mixture, the two identities, the analytic derivatives
// of ln phi against finite differences, and the density roots by kind.
#include "phase/fugacity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gerg/gerg2008.h"
#include "tests/phase/gases.h"

namespace {

using gasz::phase::Composition;
using gasz::phase::Fluid;
using gasz::phase::Kind;
using gasz::phase::Order;
using gasz::phase::PhaseState;
using gasz::phase::Vec;
namespace gases = gasz::phase::testing;

struct Case {
  const char* name;
  Composition z;
  double T, P;
  Kind kind;
};

const Case kCases[] = {
    {"rich gas, vapour root", gases::rich(), 250, 5, Kind::vapour},
    {"rich gas, liquid root", gases::rich(), 250, 5, Kind::liquid},
    {"ternary liquid", gases::ternary(), 150, 2, Kind::liquid},
    {"21 components, dense gas", gases::all21(), 300, 12, Kind::vapour},
    {"21 components, liquid", gases::all21(), 200, 8, Kind::liquid},
};

TEST(Fugacity, ResidualMatchesTheMixtureAndIdentitiesHold) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Fluid f(c.z);
    const Vec x = f.compact(c.z);
    PhaseState s;
    ASSERT_TRUE(f.phase(x, c.T, c.P, c.kind, Order::full, s));
    gasz::gerg::Mixture m;
    m.setup(c.z);
    const gasz::props::ResidualDerivs r = m.residual(s.D, c.T);
    EXPECT_NEAR(s.ar, r.ar, 1e-13 * (1 + std::abs(r.ar)));
    EXPECT_NEAR(s.Z, 1 + r.ar_d, 1e-13);
    const double P = m.pressure(s.D, c.T).P;
    EXPECT_NEAR(P, c.P, 1e-12 * c.P);

    // sum x ln phi = alpha_r + Z - 1 - ln Z; Gibbs-Duhem on every column.
    double sum = 0;
    for (int i = 0; i < f.size(); ++i) sum += x[i] * s.lnphi[i];
    EXPECT_NEAR(sum, s.ar + s.Z - 1 - std::log(s.Z), 1e-13);
    for (int j = 0; j < f.size(); ++j) {
      double gd = 0, scale = 0;
      for (int i = 0; i < f.size(); ++i) {
        gd += x[i] * s.dn[i][j];
        scale += std::abs(x[i] * s.dn[i][j]);
      }
      EXPECT_NEAR(gd, 0, 1e-12 * (1 + scale)) << "column " << j;
      for (int i = 0; i < j; ++i)
        EXPECT_NEAR(s.dn[i][j], s.dn[j][i], 1e-10 * (1 + std::abs(s.dn[i][j])));
    }
  }
}

TEST(Fugacity, DerivativesAgreeWithFiniteDifferences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Fluid f(c.z);
    const int n = f.size();
    const Vec x = f.compact(c.z);
    PhaseState s, a, b;
    ASSERT_TRUE(f.phase(x, c.T, c.P, c.kind, Order::full, s));
    auto at = [&](const Vec& xx, double T, double P, PhaseState& out) {
      ASSERT_TRUE(f.phase(xx, T, P, c.kind, Order::value, out, s.D));
    };
    const double hT = 1e-4 * c.T, hP = 1e-5 * c.P;
    at(x, c.T + hT, c.P, a);
    at(x, c.T - hT, c.P, b);
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR((a.lnphi[i] - b.lnphi[i]) / (2 * hT), s.dT[i], 1e-6 * (1 + std::abs(s.dT[i])))
          << "T, component " << i;
    at(x, c.T, c.P + hP, a);
    at(x, c.T, c.P - hP, b);
    for (int i = 0; i < n; ++i)
      EXPECT_NEAR((a.lnphi[i] - b.lnphi[i]) / (2 * hP), s.dP[i], 1e-6 * (1 + std::abs(s.dP[i])))
          << "P, component " << i;
    // n_j + h and n_j - h, renormalized: the central difference is n d ln phi_i / dn_j.
    for (int j = 0; j < n; ++j) {
      const double h = 1e-5 * std::max(x[j], 1e-3);
      Vec xp = x, xm = x;
      xp[j] += h;
      xm[j] -= h;
      for (int k = 0; k < n; ++k) {
        xp[k] /= 1 + h;
        xm[k] /= 1 - h;
      }
      at(xp, c.T, c.P, a);
      at(xm, c.T, c.P, b);
      for (int i = 0; i < n; ++i) {
        const double fd = (a.lnphi[i] - b.lnphi[i]) / (2 * h);
        EXPECT_NEAR(fd, s.dn[i][j], 1e-5 * (1 + std::abs(s.dn[i][j])))
            << "n, component " << i << ", " << j;
      }
    }
  }
}

TEST(Fugacity, DensityRootsByKind) {
  // Pure methane at 150 K, below its vapour pressure (about 1.04 MPa): a gas root and a
  // metastable liquid root.
  Composition z{};
  z[0] = 1;
  Fluid f(z);
  const Vec x = f.compact(z);
  const auto v = f.density(x, 150, 0.8, Kind::vapour);
  const auto l = f.density(x, 150, 0.8, Kind::liquid);
  ASSERT_TRUE(v.found);
  ASSERT_TRUE(l.found);
  EXPECT_LT(v.D, 1.0);
  EXPECT_GT(l.D, 20.0);
  EXPECT_GT(v.dPdD, 0);
  EXPECT_GT(l.dPdD, 0);
  // At 5 MPa the vapour branch has ended (its maximum lies near 1.5 MPa): no vapour root.
  EXPECT_FALSE(f.density(x, 150, 5, Kind::vapour).found);
  EXPECT_TRUE(f.density(x, 150, 5, Kind::liquid).found);
  // Supercritical: one root, found from either side.
  const auto a = f.density(x, 300, 10, Kind::vapour), b = f.density(x, 300, 10, Kind::liquid);
  ASSERT_TRUE(a.found && b.found);
  EXPECT_NEAR(a.D, 4.686, 0.01);
  EXPECT_NEAR(a.D, b.D, 1e-12 * a.D);
}

}  // namespace
