// GERG-2008 through the C interface: the composition by screen ID, the values of the C++
// object, every status with nothing written for a failure, the note in the messages,
// extrapolation, both ranges and a gas without a base state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gasz/gasz.h"
#include "gasz/gerg2008.h"
#include "tests/support/capi.h"

namespace {

using gasz::testing::Handle;

// Screen IDs: 1 methane, 13 carbon dioxide, 17 water, 20 hydrogen.
Handle gerg(std::initializer_list<std::pair<int, double>> by_id) {
  return gasz::testing::with_composition(GASZ_GERG2008, gasz::testing::percents(by_id));
}

std::string messages(const gasz_method* m) {
  char buf[512];
  gasz_messages(m, buf, sizeof buf);
  return buf;
}

TEST(CapiGerg2008, TheValuesOfTheCppObject) {
  // 70 % methane and 30 % carbon dioxide at 300 K and 5 MPa, a state of the check values.
  Handle m = gerg({{1, 70}, {13, 30}});
  double D = 0, Z = 0, Fpv = 0;
  ASSERT_EQ(gasz_point(m.get(), 5, 300, &D, &Z, &Fpv), GASZ_OK);
  EXPECT_NEAR(D / 2.270257075, 1, 1e-9);
  EXPECT_NEAR(Z / 0.8829559486, 1, 1e-9);

  gasz::Gerg2008Gas g;
  const std::vector<gasz::Gerg2008Amount> x = {{"METHANE", 70}, {"CARBON DIOXIDE", 30}};
  ASSERT_TRUE(g.set_composition(x));
  const gasz::Gerg2008Point pt = g.point(5, 300);
  EXPECT_EQ(D, pt.D);
  EXPECT_EQ(Z, pt.Z);
  EXPECT_EQ(Fpv, pt.Fpv);
  double d = 0;
  ASSERT_EQ(gasz_density(m.get(), 5, 300, &d), GASZ_OK);
  EXPECT_EQ(d, pt.D);

  gasz_properties c{};
  ASSERT_EQ(gasz_properties_pt(m.get(), 5, 300, &c), GASZ_OK);
  gasz::Properties p;
  ASSERT_EQ(g.properties(5, 300, p), gasz::Status::ok);
  gasz::testing::expect_same_properties(c, p);
  EXPECT_NEAR(c.W / 346.9609421, 1, 1e-9);
  gasz_properties at_d{};
  ASSERT_EQ(gasz_properties_dt(m.get(), c.D, 300, &at_d), GASZ_OK);
  EXPECT_EQ(at_d.W, c.W);

  double M = 0, ZB = 0, DB = 0;
  ASSERT_EQ(gasz_molar_mass(m.get(), &M), GASZ_OK);
  EXPECT_EQ(M, g.molar_mass());
  ASSERT_EQ(gasz_base_state(m.get(), &ZB, &DB), GASZ_OK);
  EXPECT_EQ(ZB, g.ZB());
  EXPECT_EQ(DB, g.DB());
  // A mass-based density unit uses GERG-2008's molar mass.
  double rho = 0;
  ASSERT_EQ(gasz_units(m.get(), 1, "D", "mol/dm^3", "kg/m^3", &rho), GASZ_OK);
  EXPECT_NEAR(rho, M, 1e-12 * M);
}

TEST(CapiGerg2008, UnitsRefuseWhatIsNotFiniteAndReportAnUnknownLabel) {
  Handle m = gerg({{1, 100}});
  gasz::testing::expect_units_refuse_non_finite(m.get());
  double out = 7;
  // An unknown label leaves the value unconverted, with its message.
  EXPECT_EQ(gasz_units(m.get(), 5, "P", "MPa", "furlong", &out), GASZ_MESSAGES);
  EXPECT_EQ(out, 5);
  EXPECT_FALSE(messages(m.get()).empty());
}

TEST(CapiGerg2008, StatusesWriteNothingOnFailure) {
  Handle co2 = gerg({{1, 10}, {13, 90}});
  // The same gas computed as a single phase: its gas-branch root beside denser ones.
  Handle unchecked = gerg({{1, 10}, {13, 90}});
  ASSERT_EQ(gasz_set_phase_check(unchecked.get(), 0), GASZ_OK);
  Handle hydrogen = gerg({{20, 100}});
  gasz_method* raw = nullptr;
  ASSERT_EQ(gasz_create(GASZ_GERG2008, &raw), GASZ_OK);
  Handle empty(raw);
  struct Case {
    gasz_method* m;
    double P, T;
    int want;
  };
  const Case cases[] = {
      {co2.get(), 3, 300, GASZ_OK},
      {co2.get(), 6, 250, GASZ_MESSAGES},        // dense root
      {co2.get(), 3, 250, GASZ_ERR_TWO_PHASE},   // inside its two-phase region
      {unchecked.get(), 3, 250, GASZ_MESSAGES},  // gas-branch root, denser roots beside it
      {hydrogen.get(), 50, 500, GASZ_EXTENDED_RANGE},
      {hydrogen.get(), 10, 70, GASZ_EXTENDED_RANGE},
      {hydrogen.get(), 80, 500, GASZ_ERR_RANGE},
      {hydrogen.get(), 10, 750, GASZ_ERR_RANGE},
      {hydrogen.get(), std::nan(""), 300, GASZ_ERR_ARGUMENT},
      {hydrogen.get(), -1, 300, GASZ_ERR_ARGUMENT},
      {empty.get(), 6, 300, GASZ_ERR_NO_GAS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " MPa, " << c.T << " K");
    double D = -1, Z = -1, Fpv = -1;
    EXPECT_EQ(gasz_point(c.m, c.P, c.T, &D, &Z, &Fpv), c.want);
    gasz_properties p{};
    p.W = -1;
    EXPECT_EQ(gasz_properties_pt(c.m, c.P, c.T, &p), c.want);
    if (c.want < 0) {
      EXPECT_EQ(D, -1);
      EXPECT_EQ(Fpv, -1);
      EXPECT_EQ(p.W, -1);
    } else {
      EXPECT_GT(D, 0);
      EXPECT_GT(p.W, 0);
    }
    // A noted root says what it is in the messages; nothing else writes any.
    EXPECT_EQ(gasz_message_count(c.m), c.want == GASZ_MESSAGES ? 1 : 0);
  }
  EXPECT_NE(messages(unchecked.get()).find("denser roots"), std::string::npos);
  double D = 0;
  EXPECT_EQ(gasz_density(co2.get(), 6, 250, &D), GASZ_MESSAGES);
  EXPECT_NE(messages(co2.get()).find("dense root"), std::string::npos);
  // At (D, T): a state inside the isotherm's loop has no properties.
  gasz_properties p{};
  EXPECT_EQ(gasz_properties_dt(co2.get(), 4, 250, &p), GASZ_ERR_ARGUMENT);
  // The other methods' calls.
  int ierr = 0;
  const gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
  EXPECT_EQ(gasz_set_gross(co2.get(), &in, &ierr), GASZ_ERR_METHOD);
  double x5[5];
  EXPECT_EQ(gasz_gross_fractions(co2.get(), x5), GASZ_ERR_METHOD);
}

TEST(CapiGerg2008, ExtrapolateAndTheTwoRanges) {
  Handle m = gerg({{20, 100}});
  double t0, t1, p0, p1;
  ASSERT_EQ(gasz_range(m.get(), &t0, &t1, &p0, &p1), GASZ_OK);
  using Four = std::array<double, 4>;
  EXPECT_EQ((Four{t0, t1, p0, p1}), (Four{90, 450, 0, 35}));
  ASSERT_EQ(gasz_extended_range(m.get(), &t0, &t1, &p0, &p1), GASZ_OK);
  EXPECT_EQ((Four{t0, t1, p0, p1}), (Four{60, 700, 0, 70}));

  double D = 0;
  EXPECT_EQ(gasz_density(m.get(), 80, 500, &D), GASZ_ERR_RANGE);
  ASSERT_EQ(gasz_set_extrapolate(m.get(), 1), GASZ_OK);
  EXPECT_EQ(gasz_density(m.get(), 80, 500, &D), GASZ_EXTRAPOLATED);
  EXPECT_GT(D, 0);
  gasz_properties p{};
  EXPECT_EQ(gasz_properties_pt(m.get(), 80, 500, &p), GASZ_EXTRAPOLATED);
  EXPECT_EQ(gasz_properties_dt(m.get(), D, 500, &p), GASZ_EXTRAPOLATED);
  EXPECT_EQ(gasz_density(m.get(), 6, 300, &D), GASZ_OK);
  ASSERT_EQ(gasz_set_extrapolate(m.get(), 0), GASZ_OK);
  EXPECT_EQ(gasz_density(m.get(), 80, 500, &D), GASZ_ERR_RANGE);

  // Every method extrapolates when asked; status texts are known.
  gasz_method* det = nullptr;
  ASSERT_EQ(gasz_create(GASZ_DETAILED, &det), GASZ_OK);
  Handle detailed(det);
  EXPECT_EQ(gasz_extended_range(det, &t0, &t1, &p0, &p1), GASZ_ERR_NO_GAS);
  const std::array<double, 21> methane = gasz::testing::percents({{1, 100}});
  ASSERT_EQ(gasz_set_composition(det, methane.data()), GASZ_OK);
  EXPECT_EQ(gasz_density(det, 300, 300, &D), GASZ_ERR_RANGE);  // PMAX is 275 MPa
  ASSERT_EQ(gasz_set_extrapolate(det, 1), GASZ_OK);
  EXPECT_EQ(gasz_density(det, 300, 300, &D), GASZ_EXTRAPOLATED);
  EXPECT_STRNE(gasz_status_text(GASZ_EXTENDED_RANGE), gasz_status_text(12345));
  EXPECT_STRNE(gasz_status_text(GASZ_EXTRAPOLATED), gasz_status_text(12345));
}

TEST(CapiGerg2008, CompositionsAndTheBaseState) {
  gasz_method* raw = nullptr;
  ASSERT_EQ(gasz_create(GASZ_GERG2008, &raw), GASZ_OK);
  Handle m(raw);
  std::array<double, 21> x{};
  EXPECT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_ERR_SETUP);  // all zeros
  EXPECT_EQ(gasz_message_count(m.get()), 1);
  // Nonsense in is an argument error, as for the detailed method, with the reason.
  x[0] = 100;
  x[13] = -1;
  EXPECT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_ERR_ARGUMENT);
  EXPECT_NE(messages(m.get()).find("negative"), std::string::npos);
  x[13] = std::nan("");
  EXPECT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_ERR_ARGUMENT);
  double D = 0;
  EXPECT_EQ(gasz_density(m.get(), 6, 300, &D), GASZ_ERR_NO_GAS);

  // Pure water at 60 F is a liquid: no base state, no Fpv, but a usable gas.
  x = {};
  x[16] = 1;
  ASSERT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_OK);
  double ZB = -1, DB = -1, Z = 0, Fpv = -1;
  EXPECT_EQ(gasz_base_state(m.get(), &ZB, &DB), GASZ_ERR_NO_ROOT);
  EXPECT_EQ(ZB, -1);
  // The vapour's root, stable: the superheated liquid's denser root is noted only where
  // no phase check ran.
  EXPECT_EQ(gasz_point(m.get(), 0.001, 400, &D, &Z, &Fpv), GASZ_OK);
  EXPECT_NEAR(Z, 1, 1e-3);
  EXPECT_EQ(Fpv, 0);
  ASSERT_EQ(gasz_set_phase_check(m.get(), 0), GASZ_OK);
  EXPECT_EQ(gasz_point(m.get(), 0.001, 400, &D, &Z, &Fpv), GASZ_MESSAGES);
}

}  // namespace
