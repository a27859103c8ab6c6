// The C interface: refusals with their status codes, the range of validity,
// the messages of the last call, the arithmetic of a point and UNITS.
#include "tests/support/capi.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gasz/detail.h"
#include "gasz/gasz.h"
#include "tests/support/check_gases.h"

namespace {

using gasz::testing::create;
using gasz::testing::Handle;
using gasz::testing::kNaturalGas;
using gasz::testing::percents;

Handle detailed(const std::array<double, 21>& x) {
  return gasz::testing::with_composition(GASZ_DETAILED, x);
}

// Gross method 1 with default reference conditions.
gasz_gross_inputs gross1(double hv, double relden, double co2) {
  gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
  in.hv = hv;
  in.relden = relden;
  in.co2 = co2;
  return in;
}
const gasz_gross_inputs kGross1 = gross1(40, 0.6, 1);

Handle gross_gas() {
  Handle m = create(GASZ_GROSS);
  int ierr = -1;
  EXPECT_EQ(gasz_set_gross(m.get(), &kGross1, &ierr), GASZ_OK);
  EXPECT_EQ(ierr, GASZ_GROSS_OK);
  return m;
}

std::vector<std::string> messages(const gasz_method* m) {
  std::vector<std::string> v;
  for (int i = 0; i < gasz_message_count(m); ++i) v.emplace_back(gasz_message(m, i));
  return v;
}

// Nonsense in is an argument error, and the gas set up before stays usable.
TEST(LibCapi, NonsenseInputsAreArgumentErrors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::array<double, 21> compositions[] = {
      percents({{1, 150}, {2, -50}}), percents({{1, -100}}), percents({{1, 90}, {2, nan}}),
      percents({{1, inf}})};
  for (const auto& x : compositions) {
    Handle m = detailed(kNaturalGas);
    EXPECT_EQ(gasz_set_composition(m.get(), x.data()), GASZ_ERR_ARGUMENT);
    double D = 0;
    EXPECT_EQ(gasz_density(m.get(), 6, 300, &D), GASZ_OK);
  }
  struct Case {
    const char* what;
    double gasz_gross_inputs::*field;
    double value;
  };
  const Case cases[] = {
      {"negative heating value", &gasz_gross_inputs::hv, -40},
      {"NaN relative density", &gasz_gross_inputs::relden, nan},
      {"negative CO2", &gasz_gross_inputs::co2, -1},
      {"infinite H2", &gasz_gross_inputs::h2, inf},
      {"combustion reference -10 K", &gasz_gross_inputs::trefhv, -10},
      {"flow reference 0 K", &gasz_gross_inputs::trefdr, 0},
      {"reference pressure 0", &gasz_gross_inputs::pref, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handle m = gross_gas();
    gasz_gross_inputs in = kGross1;
    in.*c.field = c.value;
    int ierr = -1;
    EXPECT_EQ(gasz_set_gross(m.get(), &in, &ierr), GASZ_ERR_ARGUMENT);
    EXPECT_EQ(ierr, GASZ_GROSS_INVALID_INPUTS);
    double D = 0;
    EXPECT_EQ(gasz_density(m.get(), 6, 300, &D), GASZ_OK);
  }
  // Units: a value or a result that is not finite.
  Handle m = gross_gas();
  gasz::testing::expect_units_refuse_non_finite(m.get());
  double out = 7;
  EXPECT_EQ(gasz_units(m.get(), 1, "P", "MPa", "psia", &out), GASZ_OK);
}

TEST(LibCapi, RefusesWhatItCannotDo) {
  gasz_method* none = reinterpret_cast<gasz_method*>(1);
  EXPECT_EQ(gasz_create(static_cast<gasz_kind>(0), &none), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(gasz_create(GASZ_DETAILED, nullptr), GASZ_ERR_ARGUMENT);

  double v = 0, w = 0;
  int ierr = -1;
  EXPECT_EQ(gasz_density(nullptr, 1, 300, &v), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_message_count(nullptr), 0);

  Handle det = create(GASZ_DETAILED);
  Handle grs = create(GASZ_GROSS);
  EXPECT_EQ(gasz_density(det.get(), 1, 300, nullptr), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_set_composition(det.get(), nullptr), GASZ_ERR_ARGUMENT);
  // Each handle takes only its own method's description.
  EXPECT_EQ(gasz_set_gross(det.get(), &kGross1, &ierr), GASZ_ERR_METHOD);
  EXPECT_EQ(gasz_set_gross(grs.get(), nullptr, &ierr), GASZ_ERR_ARGUMENT);
  EXPECT_EQ(gasz_set_composition(grs.get(), kNaturalGas.data()), GASZ_ERR_METHOD);
  double x[5];
  EXPECT_EQ(gasz_gross_fractions(det.get(), x), GASZ_ERR_METHOD);
  // Nothing to compute with before a gas is characterized.
  EXPECT_EQ(gasz_point(det.get(), 1, 300, &v, nullptr, nullptr), GASZ_ERR_NO_GAS);
  EXPECT_EQ(gasz_base_state(grs.get(), &v, &w), GASZ_ERR_NO_GAS);

  // Failed set-ups: no component; two entries that cancel (their fractions add
  // up to 0); a gross input method other than 1 or 2; conflicting gross inputs.
  // A failure also ends the gas set up before it.
  struct Case {
    const char* what;
    bool gross;
    std::array<double, 21> x;
    int mth;
    double hv, relden;
    int ierr;
  };
  const Case cases[] = {
      {"all zero", false, {}, 0, 0, 0, 0},
      {"all water: the base-state search fails", false, percents({{17, 100}}), 0, 0, 0, 0},
      {"input method 3", true, {}, 3, 40, 0.6, GASZ_GROSS_BAD_METHOD},
      {"heating value too high for the density", true, {}, 1, 48, 0.6, GASZ_GROSS_CONFLICTING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handle m = c.gross ? gross_gas() : detailed(kNaturalGas);
    if (c.gross) {
      gasz_gross_inputs in = gross1(c.hv, c.relden, 1);
      in.mth = c.mth;
      EXPECT_EQ(gasz_set_gross(m.get(), &in, &ierr), GASZ_ERR_SETUP);
      EXPECT_EQ(ierr, c.ierr);
    } else {
      EXPECT_EQ(gasz_set_composition(m.get(), c.x.data()), GASZ_ERR_SETUP);
    }
    EXPECT_EQ(gasz_point(m.get(), 1, 300, &v, nullptr, nullptr), GASZ_ERR_NO_GAS);
  }

  // Gross method 2 with 90 % N2 and 90 % CO2: no base state, so no gas.
  Handle no_base = gross_gas();
  gasz_gross_inputs two = GASZ_GROSS_INPUTS_INIT;
  two.mth = 2;
  two.relden = 0.6;
  two.n2 = 90;
  two.co2 = 90;
  EXPECT_EQ(gasz_set_gross(no_base.get(), &two, &ierr), GASZ_ERR_SETUP);
  EXPECT_EQ(ierr, GASZ_GROSS_NO_BASE_STATE);
  EXPECT_EQ(gasz_point(no_base.get(), 1, 300, &v, nullptr, nullptr), GASZ_ERR_NO_GAS);

  // A refusal an input range explains names the input and its range: 48 MJ/m^3 is
  // above 1150 Btu/ft^3 (42.85 MJ/m^3 at 60 F) carried over to 0 C.
  Handle conflict = gross_gas();
  const gasz_gross_inputs conflicting = gross1(48, 0.6, 0);
  gasz_set_gross(conflict.get(), &conflicting, nullptr);
  const std::vector<std::string> why = messages(conflict.get());
  ASSERT_EQ(why.size(), 1u);
  EXPECT_EQ(why[0].rfind("heating value 48 MJ/m^3 outside ", 0), 0u) << why[0];
}

TEST(LibCapi, PointsOutsideTheRangeOfValidityAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    bool gross;
    double P, T;
    int status;
  };
  const Case cases[] = {
      {false, 1, 0, GASZ_ERR_ARGUMENT},  // absolute zero is no temperature, although TMIN is 0 K
      {false, 1, 10000, GASZ_OK},          {false, 1, 10000.001, GASZ_ERR_RANGE},
      {false, 275, 300, GASZ_OK},          {false, 275.001, 300, GASZ_ERR_RANGE},
      {false, 4e-10, 300, GASZ_ERR_RANGE}, {false, nan, 300, GASZ_ERR_ARGUMENT},
      {false, 1, nan, GASZ_ERR_ARGUMENT},  {true, 1, 263, GASZ_OK},
      {true, 1, 262.999, GASZ_ERR_RANGE},  {true, 1, 338, GASZ_OK},
      {true, 1, 338.001, GASZ_ERR_RANGE},  {true, 12, 300, GASZ_OK},
      {true, 12.001, 300, GASZ_ERR_RANGE},
  };
  Handle det = detailed(kNaturalGas);
  Handle grs = gross_gas();
  for (const Case& c : cases) {
    double D = -1;
    EXPECT_EQ(gasz_density(c.gross ? grs.get() : det.get(), c.P, c.T, &D), c.status)
        << (c.gross ? "gross" : "detailed") << " P=" << c.P << " T=" << c.T;
    if (c.status != GASZ_OK) {
      EXPECT_EQ(D, -1) << "written although refused";
    }
  }

  double r[4];
  ASSERT_EQ(gasz_range(det.get(), &r[0], &r[1], &r[2], &r[3]), GASZ_OK);
  EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{0, 10000, 5e-10, 275}));
  ASSERT_EQ(gasz_range(grs.get(), &r[0], &r[1], &r[2], &r[3]), GASZ_OK);
  EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{263, 338, 5e-10, 12}));
}

TEST(LibCapi, ADefaultDensityIsNoRootAndMessagesAreOfTheLastCall) {
  // Carbon dioxide at 250 K and 5 MPa is a liquid-like state: the pressure stops
  // rising with density and the search gives up with CODE=1, a default density the
  // facade calls no root.
  Handle m = detailed(percents({{13, 100}}));
  double D = -1;
  ASSERT_EQ(gasz_density(m.get(), 5, 250, &D), GASZ_ERR_NO_ROOT);
  EXPECT_EQ(D, -1);

  // An unknown label: the value unconverted, with the reason as the one message.
  double out = 0;
  ASSERT_EQ(gasz_units(m.get(), 60, "T", "Q", "K", &out), GASZ_MESSAGES);
  const std::vector<std::string> lines = messages(m.get());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(gasz_message(m.get(), 1), nullptr);
  EXPECT_EQ(gasz_message(m.get(), -1), nullptr);
  const std::string joined = lines[0] + "\n";
  char big[256];
  ASSERT_EQ(gasz_messages(m.get(), big, sizeof big), joined.size());
  EXPECT_EQ(std::string(big), joined);
  char small[10];
  EXPECT_EQ(gasz_messages(m.get(), small, sizeof small), joined.size());
  EXPECT_EQ(std::string(small), joined.substr(0, 9));
  EXPECT_EQ(gasz_messages(m.get(), nullptr, 0), joined.size());

  // The next call has messages of its own only.
  ASSERT_EQ(gasz_density(m.get(), 1, 300, &D), GASZ_OK);
  EXPECT_EQ(gasz_message_count(m.get()), 0);
  EXPECT_EQ(gasz_messages(m.get(), big, sizeof big), 0u);
  EXPECT_EQ(std::string(big), "");

  // The C++ object's search says what it found; the method's own lines are in its log.
  const std::vector<std::string> code1 = {
      "", " CODE=1: DERIVATIVE OF PRESSURE WITH RESPECT TO DENSITY IS NEGATIVE",
      " SYSTEM MAY CONTAIN LIQUID, DEFAULT GAS DENSITY USED", ""};
  gasz::DetailedGas gas;
  ASSERT_TRUE(gas.set_composition(percents({{13, 100}})));
  const gasz::detail::Density d = gas.DDETAIL(5, 250);
  EXPECT_EQ(d.CODE, 1);
  EXPECT_EQ(d.status, gasz::Status::no_root);
  EXPECT_EQ(gas.messages().lines, code1);
}

TEST(LibCapi, APointIsTheProgramsArithmetic) {
  const double RGAS = 0.00831451;
  Handle det = detailed(kNaturalGas);
  Handle grs = gross_gas();
  for (gasz_method* m : {det.get(), grs.get()}) {
    double ZB = 0, DB = 0;
    ASSERT_EQ(gasz_base_state(m, &ZB, &DB), GASZ_OK);
    for (double T : {270.0, 300.0}) {
      for (double P : {0.5, 6.0, 11.0}) {
        // Every state as right after the set-up: the same D whatever came before.
        double D0 = 0, D = 0, Z = 0, Fpv = 0, Zonly = 0;
        ASSERT_EQ(gasz_density(m, P, T, &D0), GASZ_OK);
        ASSERT_EQ(gasz_density(m, P, T, &D0), GASZ_OK);
        ASSERT_EQ(gasz_point(m, P, T, &D, &Z, &Fpv), GASZ_OK);
        ASSERT_EQ(gasz_z(m, P, T, &Zonly), GASZ_OK);
        EXPECT_EQ(D, D0);
        EXPECT_EQ(Z, P / (D * RGAS * T));
        EXPECT_EQ(Zonly, Z);
        EXPECT_EQ(Fpv, std::sqrt(ZB / Z));
      }
    }
  }
}

TEST(LibCapi, UnitsConvertWithTheGassMolarMass) {
  Handle m = detailed(kNaturalGas);
  double MRMIX = 0, out = 0;
  ASSERT_EQ(gasz_molar_mass(m.get(), &MRMIX), GASZ_OK);
  EXPECT_NEAR(MRMIX, 16.8148035, 1e-6);

  // The base conditions: 60 F and 14.73 psia.
  ASSERT_EQ(gasz_units(m.get(), 60, "T", "F", "K", &out), GASZ_OK);
  EXPECT_NEAR(out, gasz::TBASE, 1e-12);
  ASSERT_EQ(gasz_units(m.get(), 14.73, "p", "psia", "MPa", &out), GASZ_OK);
  EXPECT_NEAR(out, gasz::PBASE, 1e-15);
  ASSERT_EQ(gasz_units(m.get(), 2, "D", "mol/dm^3", "kg/m^3", &out), GASZ_OK);
  EXPECT_EQ(out, 2 * MRMIX);

  // An unknown label: the value comes back unconverted, with the reason.
  ASSERT_EQ(gasz_units(m.get(), 60, "T", "Q", "K", &out), GASZ_MESSAGES);
  EXPECT_EQ(out, 60);
  EXPECT_EQ(messages(m.get()), std::vector<std::string>{"Temperature units do not exist."});
  EXPECT_EQ(gasz_units(m.get(), 60, "T", nullptr, "K", &out), GASZ_ERR_ARGUMENT);
}

TEST(LibCapi, OnlyMassBasedUnitsNeedAGas) {
  Handle none = create(GASZ_GROSS);
  double out = -1;
  for (const char* label : {"kg/m^3", "m^3/kg", "lbm/ft^3", "ft^3/lbm  "}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(gasz_units(none.get(), 2, "D", "mol/dm^3", label, &out), GASZ_ERR_NO_GAS);
    EXPECT_EQ(gasz_units(none.get(), 2, "d", label, "mol/dm^3", &out), GASZ_ERR_NO_GAS);
  }
  EXPECT_EQ(out, -1);
  ASSERT_EQ(gasz_units(none.get(), 2, "D", "mol/dm^3", "lbmol/ft^3", &out), GASZ_OK);
  EXPECT_EQ(out, 2 / 16.018464434531516);
  ASSERT_EQ(gasz_units(none.get(), 60, "T", "F", "K", &out), GASZ_OK);
  ASSERT_EQ(gasz_units(none.get(), 1, "P", "MPa", "psia", &out), GASZ_OK);
  ASSERT_EQ(gasz_units(none.get(), 1, "H", "MJ/m^3", "Btu/ft^3", &out), GASZ_OK);
}

}  // namespace
