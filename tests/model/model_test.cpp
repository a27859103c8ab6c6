// The gas facade: which status wins where the range, the extended range, extrapolation,
// the density search and a note meet; a batch that gives the same bits on any number of
// threads; and the C interface giving the facade's verdict on the same states.
#include "gasz/model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gasz/gasz.h"
#include "tests/support/capi.h"
#include "tests/support/check_gases.h"

namespace {

using gasz::Status;
using gasz::model::GasDescription;
using gasz::model::Method;

GasDescription composition(const std::array<double, 21>& x) {
  GasDescription d;
  d.percent = x;
  return d;
}

// Gross method 1 (HV, relative density, CO2 in mole percent) on the default references.
GasDescription gross1(double HV, double RELDEN, double CO2) {
  GasDescription d;
  d.has_composition = false;
  d.gross = gasz::model::gross_from_percent(1, HV, RELDEN, 0, CO2, 0, 0);
  return d;
}

std::unique_ptr<gasz::model::Gas> gas(Method m, const GasDescription& d) {
  std::string why;
  auto g = gasz::model::Gas::set_up(m, d, why);
  EXPECT_TRUE(g) << why;
  return g;
}

const GasDescription kNatural = composition(gasz::testing::kNaturalGas);
const GasDescription kCO2 = composition(gasz::testing::percents({{13, 100}}));
const GasDescription kHydrogen = composition(gasz::testing::percents({{20, 100}}));
// 10 % methane, 90 % carbon dioxide: below its critical temperature at 250 K.
const GasDescription kCO2Rich = composition(gasz::testing::percents({{1, 10}, {13, 90}}));
const GasDescription kGross = gross1(40, 0.6, 1);
const GasDescription kGrossHeavy = gross1(40, 0.9, 1);  // relative density above 0.87

struct Case {
  const char* what;
  Method method;
  const GasDescription* gas;
  double P, T;
  Status plain, extrapolated;  // without and with Options::extrapolate
};

// Detailed: 0-10000 K, up to 275 MPa; gross: 263-338 K, up to 12 MPa; GERG-2008:
// 90-450 K up to 35 MPa, extended 60-700 K up to 70 MPa.
const Case kCases[] = {
    {"inside", Method::detailed, &kNatural, 6, 300, Status::ok, Status::ok},
    {"above PMAX", Method::detailed, &kNatural, 300, 300, Status::out_of_range,
     Status::extrapolated},
    {"gross above TMAX", Method::gross, &kGross, 6, 340, Status::out_of_range,
     Status::extrapolated},
    {"extended range", Method::gerg2008, &kHydrogen, 50, 500, Status::extended_range,
     Status::extended_range},
    {"beyond the extended range", Method::gerg2008, &kHydrogen, 80, 500, Status::out_of_range,
     Status::extrapolated},
    {"CO2 gas, detailed: a default density", Method::detailed, &kCO2, 5, 250, Status::no_root,
     Status::no_root},
    // Above the vapour pressure (1.79 MPa at 250 K) GERG-2008 has only the liquid's root.
    {"CO2 gas, GERG-2008: a dense root", Method::gerg2008, &kCO2, 5, 250, Status::note,
     Status::note},
    {"a dense root", Method::gerg2008, &kCO2Rich, 6, 250, Status::note, Status::note},
    {"gross inputs out of their ranges", Method::gross, &kGrossHeavy, 6, 300, Status::out_of_range,
     Status::extrapolated},
    {"a NaN pressure", Method::detailed, &kNatural, NAN, 300, Status::bad_input, Status::bad_input},
    {"0 K", Method::gerg2008, &kHydrogen, 1, 0, Status::bad_input, Status::bad_input},
};

TEST(ModelStatus, TheLaterOfRangeAndRootWinsAndFailuresCarryNoValues) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto g = gas(c.method, *c.gas);
    ASSERT_TRUE(g);
    for (bool extrapolate : {false, true}) {
      const gasz::model::Result r = g->compute({c.T, c.P}, {.extrapolate = extrapolate});
      EXPECT_EQ(r.status, extrapolate ? c.extrapolated : c.plain) << "extrapolate " << extrapolate;
      if (gasz::is_failure(r.status)) {
        EXPECT_EQ(r.D, 0);
        EXPECT_TRUE(r.note.empty());
        EXPECT_TRUE(std::isnan(gasz::model::prop_value(gasz::Prop::Z, {c.T, c.P}, r, *g)));
      } else {
        EXPECT_GT(r.D, 0);
        EXPECT_EQ(r.Z, c.P / (r.D * g->RGAS() * c.T));
        EXPECT_EQ(r.Fpv, std::sqrt(g->ZB() / r.Z));
        EXPECT_EQ(r.note.empty(), r.status != Status::note);
      }
    }
  }
}

TEST(ModelStatus, GrossInputsOutsideTheirRangesAreNamed) {
  struct Named {
    GasDescription gas;
    const char* why;  // empty: inside every range
  };
  GasDescription nitrogen;
  nitrogen.has_composition = false;
  nitrogen.gross = gasz::model::gross_from_percent(2, 0, 0.7, 60, 1, 0, 0);
  const Named cases[] = {
      {kGross, ""},
      {kGrossHeavy, "relative density 0.9 outside 0.554 to 0.87"},
      {nitrogen, "nitrogen 60 % outside 0 to 50 %"},
      {gross1(40, 0.6, 31), "carbon dioxide 31 % outside 0 to 30 %"},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.why);
    std::string why;
    auto g = gasz::model::Gas::set_up(Method::gross, c.gas, why);
    if (!g) {
      EXPECT_EQ(why, c.why);  // a refused set-up names the range that explains it
      continue;
    }
    EXPECT_EQ(g->outside_inputs(), c.why);
  }
  // The heating value: 477 to 1150 Btu/ft^3 at 60 F, about 18.7 to 45.2 MJ/m^3 at 0 C.
  std::string why;
  auto low = gasz::model::Gas::set_up(Method::gross, gross1(18, 0.6, 1), why);
  const std::string said = low ? low->outside_inputs() : why;
  EXPECT_EQ(said.rfind("heating value 18 MJ/m^3 outside 18.7", 0), 0u) << said;
}

TEST(ModelBatch, EveryThreadCountGivesTheBitsOfOneStateAtATime) {
  auto g = gas(Method::detailed, composition(gasz::testing::kFullGas));
  ASSERT_TRUE(g);
  std::vector<gasz::model::State> states;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 30; ++j) states.push_back({200 + 7.5 * i, 0.5 + 1.1 * j});
  gasz::model::Options opt;
  opt.properties = true;
  std::vector<gasz::model::Result> one(states.size()), many(states.size());
  opt.threads = 1;
  gasz::model::compute_batch(*g, states, one, opt);
  opt.threads = 4;
  gasz::model::compute_batch(*g, states, many, opt);
  // The same states one by one, last first: nothing carries over from the state before.
  for (std::size_t k = states.size(); k-- > 0;) {
    const gasz::model::Result r = g->compute(states[k], opt);
    ASSERT_EQ(r.status, one[k].status) << k;
    EXPECT_EQ(r.D, one[k].D) << k;
    EXPECT_EQ(r.props.W, one[k].props.W) << k;
    EXPECT_EQ(many[k].status, one[k].status) << k;
    EXPECT_EQ(many[k].D, one[k].D) << k;
    EXPECT_EQ(many[k].Fpv, one[k].Fpv) << k;
    EXPECT_EQ(many[k].props.Cp, one[k].props.Cp) << k;
  }
}

// A C handle of the same gas.
gasz::testing::Handle handle(Method m, const GasDescription& d, bool extrapolate) {
  const gasz_kind kind = m == Method::detailed ? GASZ_DETAILED
                         : m == Method::gross  ? GASZ_GROSS
                                               : GASZ_GERG2008;
  gasz::testing::Handle h = gasz::testing::create(kind);
  if (d.has_composition) {
    EXPECT_EQ(gasz_set_composition(h.get(), d.percent.data()), GASZ_OK);
  } else {
    gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
    in.mth = d.gross.method;
    in.hv = d.gross.HV;
    in.relden = d.gross.RELDEN;
    in.co2 = d.gross.CO2 * 100;
    EXPECT_EQ(gasz_set_gross(h.get(), &in, nullptr), GASZ_OK);
  }
  EXPECT_EQ(gasz_set_extrapolate(h.get(), extrapolate), GASZ_OK);
  return h;
}

TEST(ModelCapi, TheCInterfaceGivesTheFacadesVerdict) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto g = gas(c.method, *c.gas);
    ASSERT_TRUE(g);
    for (bool extrapolate : {false, true}) {
      gasz::testing::Handle h = handle(c.method, *c.gas, extrapolate);
      const gasz::model::Options opt{.extrapolate = extrapolate};
      // Twice through, and after another state: the verdict is the state's alone.
      for (int pass = 0; pass < 2; ++pass) {
        const gasz::model::Result r = g->compute({c.T, c.P}, opt);
        double D = -1, Z = -1, Fpv = -1;
        EXPECT_EQ(gasz_point(h.get(), c.P, c.T, &D, &Z, &Fpv), gasz::status_info(r.status).c_code);
        if (!gasz::is_failure(r.status)) {
          EXPECT_EQ(D, r.D);
          EXPECT_EQ(Z, r.Z);
          EXPECT_EQ(Fpv, r.Fpv);
        } else {
          EXPECT_EQ(D, -1);
        }
        double other = 0;
        gasz_density(h.get(), 1, 280, &other);
      }
    }
  }
}

TEST(ModelCapi, PropertiesComeFromTheFacadesRecord) {
  auto g = gas(Method::gerg2008, kCO2Rich);
  ASSERT_TRUE(g);
  gasz::testing::Handle h = handle(Method::gerg2008, kCO2Rich, false);
  const gasz::model::Options opt{.properties = true};
  const gasz::model::Result r = g->compute({300, 3}, opt);
  ASSERT_EQ(r.status, Status::ok);
  gasz_properties c{};
  ASSERT_EQ(gasz_properties_pt(h.get(), 3, 300, &c), GASZ_OK);
  gasz::testing::expect_same_properties(c, r.props);
  // At (D, T) the same state again, and each vocabulary row reads its own field.
  const gasz::model::Result d = g->compute_at_density(r.D, 300, opt);
  ASSERT_EQ(d.status, Status::ok);
  EXPECT_EQ(d.props.W, r.props.W);
  for (const gasz::PropInfo& p : gasz::kProps) {
    if (p.helmholtz) {
      EXPECT_EQ(gasz::model::prop_value(p.prop, {300, 3}, r, *g), r.props.*p.field) << p.name;
    }
  }
}

// States where the equation has a root that no gas can be in: a given value must be
// finite, with Z > 0 and, for the Helmholtz methods, dP/dD, Cv, Cp and W^2 positive.
// Each is refused as no root, the note naming the test, on every path to it.
TEST(ModelPlausibility, AnUnstableRootIsNoRootNamingTheFailedTest) {
  const GasDescription natural =
      composition(gasz::testing::percents({{1, 90}, {2, 5}, {3, 1}, {13, 1.5}, {14, 2.5}}));
  const GasDescription ethane = composition(gasz::testing::percents({{2, 100}}));
  struct Refused {
    const char* what;
    Method method;
    const GasDescription* gas;
    double P, T;
    const char* test;  // a word of the note
  };
  const Refused cases[] = {
      // At 2 K the equation's temperature terms make P rise steeply from D ~ 1e-12: a
      // root with Z ~ 1e15 and a negative Cv.
      {"2 K", Method::detailed, &natural, 10, 2, "Cv"},
      // Ethane's vapour pressure at 100 K is far below 0.0586 MPa (it boils at 184.6 K at
      // 0.101325 MPa): a liquid, where the equation's root has Z ~ 13 and Cv < 0.
      {"ethane at 100.05 K", Method::detailed, &ethane, 0.0586, 100.05, "Cv"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = gas(c.method, *c.gas);
    ASSERT_TRUE(g);
    for (bool props : {false, true}) {
      const gasz::model::Result r =
          g->compute({c.T, c.P}, {.extrapolate = true, .properties = props});
      EXPECT_EQ(r.status, Status::no_root) << "properties " << props;
      EXPECT_NE(r.note.find(c.test), std::string_view::npos) << r.note;
      EXPECT_EQ(r.D, 0);
    }
    gasz::testing::Handle h = handle(c.method, *c.gas, true);
    double D = -1, Z = -1, Fpv = -1;
    EXPECT_EQ(gasz_point(h.get(), c.P, c.T, &D, &Z, &Fpv), GASZ_ERR_NO_ROOT);
    EXPECT_EQ(Z, -1);
    char said[256];
    gasz_messages(h.get(), said, sizeof said);
    EXPECT_NE(std::string(said).find(c.test), std::string::npos) << said;
    gasz_properties p{};
    EXPECT_EQ(gasz_properties_pt(h.get(), c.P, c.T, &p), GASZ_ERR_NO_ROOT);
  }
  // At (D, T) too: the density the search once gave ethane at 100.05 K.
  auto g = gas(Method::detailed, ethane);
  const gasz::model::Result at = g->compute_at_density(0.005451488889282911, 100.05, {});
  EXPECT_EQ(at.status, Status::no_root);
  EXPECT_NE(at.note.find("Cv"), std::string_view::npos) << at.note;
}

// Every success of the status table is a stable state; the test costs no bit of it.
TEST(ModelPlausibility, SuccessesAreStableAndKeepTheirBits) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (gasz::is_failure(c.extrapolated) || c.method == Method::gross) continue;
    auto g = gas(c.method, *c.gas);
    const gasz::model::Result r = g->compute({c.T, c.P}, {.extrapolate = true, .properties = true});
    ASSERT_FALSE(gasz::is_failure(r.status));
    EXPECT_GT(r.props.dPdD, 0);
    EXPECT_GT(r.props.Cv, 0);
    EXPECT_GT(r.props.Cp, r.props.Cv);
    EXPECT_GT(r.props.W, 0);
    EXPECT_EQ(r.D, g->compute({c.T, c.P}, {true, false, 1}).D);
  }
}

// Gross inputs from which the characterization gives no gas are refused at the set-up,
// whatever extrapolation would allow, with the reason and the C interface's code.
TEST(ModelPlausibility, AGrossGasWithNoPhysicalMeaningIsRefused) {
  auto method2 = [](double RELDEN, double PREF) {
    GasDescription d;
    d.has_composition = false;
    d.gross = gasz::model::gross_from_percent(2, 0, RELDEN, 19.19, 8.39, 4.23, 1.1);
    d.gross.PREF = PREF;
    return d;
  };
  struct Refused {
    const char* what;
    GasDescription gas;
    const char* why;  // a part of the reason
    int code;         // the set-up code
  };
  // The characterization of relative density 1e-17 writes "INVALID TERM IN VIRGS"; the
  // input range explains it, so the reason names the range.
  const Refused cases[] = {
      {"relative density 0", method2(0, 0.101325), "relative density must be above 0",
       GASZ_GROSS_INVALID_INPUTS},
      {"relative density 1e-17", method2(1e-17, 0.101325), "relative density 1e-17 outside",
       GASZ_GROSS_INVALID_VIRIAL},
      {"reference pressure DBL_MIN", method2(0.6, DBL_MIN), "molar mass",
       GASZ_GROSS_INVALID_INPUTS},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    int code = -1;
    EXPECT_FALSE(gasz::model::Gas::set_up(Method::gross, c.gas, why, &code));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(code, c.code);
    gasz::testing::Handle h = gasz::testing::create(GASZ_GROSS);
    gasz_set_extrapolate(h.get(), 1);
    gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
    in.mth = 2;
    in.relden = c.gas.gross.RELDEN;
    in.n2 = 19.19, in.co2 = 8.39, in.h2 = 4.23, in.co = 1.1;
    in.pref = c.gas.gross.PREF;
    int ierr = 0;
    EXPECT_LT(gasz_set_gross(h.get(), &in, &ierr), 0);
    EXPECT_EQ(ierr, c.code);
    double M = 0;
    EXPECT_EQ(gasz_molar_mass(h.get(), &M), GASZ_ERR_NO_GAS);
  }
}

// Pure water at 60 F is a liquid: GERG-2008 keeps the gas without a base state, and ZB,
// DB and Fpv are missing (NaN), where the C interface keeps its documented Fpv = 0.
TEST(ModelMissing, NoBaseStateMeansNoZBDBOrFpv) {
  const GasDescription water = composition(gasz::testing::percents({{17, 100}}));
  auto g = gas(Method::gerg2008, water);
  ASSERT_TRUE(g);
  const gasz::model::Result r = g->compute({500, 1}, {});
  ASSERT_EQ(r.status, Status::extended_range);
  for (gasz::Prop p : {gasz::Prop::ZB, gasz::Prop::DB, gasz::Prop::Fpv})
    EXPECT_TRUE(std::isnan(gasz::model::prop_value(p, {500, 1}, r, *g))) << prop_info(p).name;
  EXPECT_GT(gasz::model::prop_value(gasz::Prop::Z, {500, 1}, r, *g), 0);
  gasz::testing::Handle h = handle(Method::gerg2008, water, false);
  double D = 0, Z = 0, Fpv = -1;
  EXPECT_EQ(gasz_point(h.get(), 1, 500, &D, &Z, &Fpv), GASZ_EXTENDED_RANGE);
  EXPECT_EQ(Fpv, 0);
}

// The phase check: GERG-2008's stability test on the composition methods' states.
const GasDescription kRich =
    composition(gasz::testing::percents({{1, 85}, {2, 7}, {3, 4}, {5, 2}, {7, 1}, {8, 1}}));
const GasDescription kWater = composition(gasz::testing::percents({{17, 100}}));

TEST(ModelPhaseCheck, TwoPhaseStatesFailAndComeAfterBadInputAndTheRange) {
  struct PhaseCase {
    const char* what;
    Method method;
    const GasDescription* gas;
    double P, T;
    Status checked, unchecked;
  };
  const PhaseCase cases[] = {
      {"rich gas inside its envelope", Method::detailed, &kRich, 5, 250, Status::two_phase,
       Status::ok},
      {"the same by GERG-2008", Method::gerg2008, &kRich, 5, 250, Status::two_phase, Status::ok},
      {"lean gas at 20 MPa", Method::detailed, &kNatural, 20, 250, Status::ok, Status::ok},
      {"the same by GERG-2008", Method::gerg2008, &kNatural, 20, 250, Status::ok, Status::ok},
      {"90 % CO2 between its dew and bubble points", Method::gerg2008, &kCO2Rich, 3, 250,
       Status::two_phase, Status::note},
      // Stable vapour: the superheated liquid's denser root no longer needs a note.
      {"water vapour at 400 K", Method::gerg2008, &kWater, 0.001, 400, Status::ok, Status::note},
      {"bad input first", Method::detailed, &kRich, NAN, 250, Status::bad_input, Status::bad_input},
      {"then the range", Method::gerg2008, &kRich, 5, 50, Status::out_of_range,
       Status::out_of_range},
      {"then the range (detailed)", Method::detailed, &kRich, 300, 250, Status::out_of_range,
       Status::out_of_range},
      {"the gross method is not tested", Method::gross, &kGross, 5, 270, Status::ok, Status::ok},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = gas(c.method, *c.gas);
    ASSERT_TRUE(g);
    gasz::model::Options on, off;
    off.phase_check = false;
    const gasz::model::Result a = g->compute({c.T, c.P}, on), b = g->compute({c.T, c.P}, off);
    EXPECT_EQ(a.status, c.checked);
    EXPECT_EQ(b.status, c.unchecked);
    if (gasz::is_failure(a.status)) {
      EXPECT_EQ(a.D, 0);
    } else {
      // A single-phase state keeps the method's own bits.
      EXPECT_EQ(a.D, b.D);
      EXPECT_EQ(a.Z, b.Z);
    }
  }
}

TEST(ModelPhaseCheck, StableLiquidCO2GetsItsDenserRoot) {
  auto g = gas(Method::gerg2008, kCO2);
  ASSERT_TRUE(g);
  gasz::model::Options on, off;
  off.phase_check = false;
  on.properties = off.properties = true;
  // Above the vapour pressure (1.785 MPa at 250 K) the liquid, about 1046 kg/m^3, is the
  // stable state; a gas-branch root still exists at 2 MPa and none is left at 5 MPa.
  for (double P : {2.0, 5.0}) {
    SCOPED_TRACE(P);
    const gasz::model::Result r = g->compute({250, P}, on);
    ASSERT_FALSE(gasz::is_failure(r.status));
    EXPECT_NEAR(r.D * 44.0095, 1050, 15);
    EXPECT_EQ(r.Z, P / (r.D * g->RGAS() * 250));
    EXPECT_GT(r.props.dPdD, 0);
    EXPECT_EQ(r.props.D, r.D);
  }
  const gasz::model::Result gas_root = g->compute({250, 2}, off);
  EXPECT_EQ(gas_root.status, Status::note);
  EXPECT_LT(gas_root.D, 2);
  EXPECT_EQ(g->compute({250, 2}, on).status, Status::ok);
  // Below the vapour pressure the vapour is the stable state.
  const gasz::model::Result vapour = g->compute({250, 1.5}, on);
  EXPECT_EQ(vapour.status, Status::ok);
  EXPECT_LT(vapour.D, 1);
}

}  // namespace
