// The unit spellings of the parsers, lists of values, the output unit systems with their
// PROP=LABEL overrides, the units of states-file column headings, and the conversions of
// every property with a customary unit.
//
// Expected values are physics (exact definitions of the foot, the inch of mercury, the
// atmosphere) within a relative 1e-6 where the program's own rounded constants differ
// from them, and exact bits where a spelling only names a label of UNITS.
#include "units/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/display.h"
#include "gasz/parse.h"
#include "parse/columns.h"

namespace {

using gasz::parse::Error;
using gasz::parse::Quantity;

double units(double x, const char* V, const char* from, const char* to) {
  gasz::console::MessageLog log;
  return gasz::units::UNITS(x, V, from, to, 16.043, log);
}

// A spelling that stands for a label of UNITS gives that label's bits, both ways.
TEST(UnitSpellings, AliasesGiveTheBitsOfTheirLabel) {
  struct Case {
    Quantity q;
    const char* V;
    const char* spelling;
    const char* label;
    double x;
  };
  const Case cases[] = {
      {Quantity::T, "T", "degF", "F", 60},
      {Quantity::T, "T", "°F", "F", -40},
      {Quantity::T, "T", "degC", "C", 15},
      {Quantity::T, "T", "°C", "C", -161.5},
      {Quantity::T, "T", "degR", "R", 519.67},
      {Quantity::P, "P", "psi", "psia", 14.73},
      {Quantity::P, "P", "bara", "bar", 70},
      {Quantity::P, "P", "barg", "bar gage", 69},
      {Quantity::P, "P", "bar gauge", "bar gage", 1},
      {Quantity::P, "P", "MPag", "MPa gage", 6},
      {Quantity::P, "P", "psig", "psig", 855.5},
      {Quantity::P, "P", "mmHg", "mmHg", 760},
      {Quantity::P, "P", "atm", "atm", 2},
      {Quantity::HV, "H", "Btu/ft3", "Btu/ft^3", 1030},
  };
  for (const Case& c : cases) {
    const char* internal = c.q == Quantity::T ? "K" : c.q == Quantity::P ? "MPa" : "MJ/m^3";
    const double in = units(c.x, c.V, c.label, internal);
    EXPECT_EQ(gasz::parse::to_internal(c.q, c.spelling, c.x), in) << c.spelling;
    Error err;
    EXPECT_EQ(gasz::parse::value(std::to_string(c.x) + " " + c.spelling, c.q, err),
              units(std::stod(std::to_string(c.x)), c.V, c.label, internal))
        << c.spelling << ": " << err.message;
    const char* prop = c.q == Quantity::HV ? "HV" : c.V;
    EXPECT_EQ(gasz::parse::from_internal(prop, c.spelling, in, 16.043),
              units(in, c.V, internal, c.label))
        << c.spelling;
  }
}

// The labels UNITS has none for, against their definitions; a gauge label adds 101.325 kPa.
TEST(UnitSpellings, OwnLabelsFollowTheirDefinitions) {
  struct Case {
    const char* label;
    double x, MPa;
  };
  const Case cases[] = {
      {"Pa", 101325, 0.101325},   {"kPa", 250, 0.25},
      {"kPag", 0, 0.101325},      {"kPa gauge", 100, 0.201325},
      {"kPa gage", 898.675, 1.0}, {"inHg", 29.92, 29.92 * 3386.389e-6},
      {"inHg", 1, 0.003386389},   {"MPag", 0, 0.101325},
      {"barg", 0, 0.101325},      {"psig", 0, 0.101325},
  };
  for (const Case& c : cases) {
    const std::optional<double> in = gasz::parse::to_internal(Quantity::P, c.label, c.x);
    ASSERT_TRUE(in) << c.label;
    EXPECT_NEAR(*in, c.MPa, 1e-15) << c.label;
    EXPECT_NEAR(gasz::parse::from_internal("P", c.label, c.MPa, 0), c.x, 1e-9 * (1 + c.x))
        << c.label;
  }
  EXPECT_NEAR(*gasz::parse::to_internal(Quantity::T, "°R", 491.67), 273.15, 1e-12);
  EXPECT_NEAR(*gasz::parse::to_internal(Quantity::T, "degF", 32), 273.15, 1e-12);
}

TEST(UnitSpellings, AnUnknownUnitListsTheAcceptedOnes) {
  Error err;
  EXPECT_FALSE(gasz::parse::value("10 furlong", Quantity::P, err));
  EXPECT_EQ(err.column, 4u);
  for (const char* u : {"\"furlong\"", "MPa", "kPa", "Pa", "psi", "psig", "inHg", "barg", "atm"})
    EXPECT_NE(err.message.find(u), std::string::npos) << u << " in " << err.message;
  EXPECT_FALSE(gasz::parse::value("60 Fahrenheit", Quantity::T, err));
  EXPECT_NE(err.message.find("unknown temperature unit"), std::string::npos);
  EXPECT_NE(err.message.find("degF"), std::string::npos) << err.message;
  // Case counts: milli-pascals are not megapascals.
  EXPECT_FALSE(gasz::parse::is_unit(Quantity::P, "mPa"));
  EXPECT_FALSE(gasz::parse::is_unit(Quantity::P, "PSI"));
}

// Lists: items in order, each a value or a range, one unit for the whole list.
TEST(Values, ListsOfValuesAndRanges) {
  struct Case {
    const char* text;
    Quantity q;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"6,7,9", Quantity::P, {6, 7, 9}},
      {"270,290:330:20", Quantity::T, {270, 290, 310, 330}},
      {"1:2:1, 5 , 3:1:-1", Quantity::P, {1, 2, 5, 3, 2, 1}},
      {"6,7,9 bar", Quantity::P, {0.1 * 6, 0.1 * 7, 0.1 * 9}},
      {"60 F,70 F",
       Quantity::T,
       {(459.67 + 60) * 0.5555555555555556, (459.67 + 70) * 0.5555555555555556}},
      {"0 C:20:10", Quantity::T, {273.15, 283.15, 293.15}},
      {"6", Quantity::P, {6}},
  };
  for (const Case& c : cases) {
    std::vector<double> got;
    Error err;
    ASSERT_TRUE(gasz::parse::values(c.text, c.q, got, err)) << c.text << ": " << err.message;
    EXPECT_EQ(got, c.want) << c.text;
  }
}

TEST(Values, BadListsAreRefusedWithTheirColumn) {
  struct Case {
    const char* text;
    std::size_t column;
    const char* message;
  };
  const Case cases[] = {
      {"6,,7", 3, "\"\" is not a number"},
      {"6,7,", 5, "\"\" is not a number"},
      {"6 bar,7 psia", 7, "one unit for the whole list"},
      {"1:3:1 bar,7 psia", 11, "one unit for the whole list"},
      {"6,1:2", 3, "neither a value nor START:END:STEP"},
      {"6,1:2:0", 7, "the step must be nonzero"},
      {"6,7 furlong", 5, "unknown pressure unit \"furlong\" (accepted: MPa,"},
      {"0:999999:1,5", 12, "at most 1000000 values"},
      {"5,0:999999:1", 3, "at most 1000000 values"},
  };
  for (const Case& c : cases) {
    std::vector<double> got;
    Error err;
    EXPECT_FALSE(gasz::parse::values(c.text, Quantity::P, got, err)) << c.text;
    EXPECT_EQ(err.column, c.column) << c.text << ": " << err.message;
    EXPECT_NE(err.message.find(c.message), std::string::npos) << c.text << ": " << err.message;
    EXPECT_TRUE(got.empty()) << c.text;
  }
  std::vector<double> got;
  Error err;
  EXPECT_TRUE(gasz::parse::values("0:999998:1,5", Quantity::P, got, err)) << err.message;
  EXPECT_EQ(got.size(), 1000000u);
}

// The engineering system covers every property with a customary unit.
TEST(OutputUnits, SystemsAndOverrides) {
  gasz::parse::OutputUnits u;
  Error err;
  ASSERT_TRUE(gasz::parse::output_units("engineering", u, err)) << err.message;
  const std::pair<const char*, const char*> engineering[] = {
      {"T", "F"},
      {"P", "psia"},
      {"D", "lbmol/ft^3"},
      {"DB", "lbmol/ft^3"},
      {"rho", "lbm/ft^3"},
      {"W", "ft/s"},
      {"H", "Btu/lbmol"},
      {"U", "Btu/lbmol"},
      {"G", "Btu/lbmol"},
      {"S", "Btu/(lbmol*R)"},
      {"Cp", "Btu/(lbmol*R)"},
      {"Cv", "Btu/(lbmol*R)"},
      {"JT", "F/psi"},
      {"HV", "Btu/ft^3"},
      {"Z", ""},
      {"kappa", ""},
  };
  for (const auto& [prop, label] : engineering) EXPECT_EQ(u.of(prop), label) << prop;

  ASSERT_TRUE(gasz::parse::output_units("Engineering, P=bar, cp = J/(mol*K)", u, err))
      << err.message;
  EXPECT_EQ(u.of("P"), "bar");
  EXPECT_EQ(u.of("Cp"), "J/(mol*K)");
  EXPECT_EQ(u.of("Cv"), "Btu/(lbmol*R)");
  EXPECT_EQ(u.of("T"), "F");
  ASSERT_TRUE(gasz::parse::output_units("T=degC,P=kPag", u, err)) << err.message;
  EXPECT_EQ(u.of("T"), "degC");
  EXPECT_EQ(u.of("P"), "kPag");
  EXPECT_EQ(u.of("W"), "m/s");
  ASSERT_TRUE(gasz::parse::output_units("si", u, err));
  const std::pair<const char*, const char*> si[] = {
      {"T", "K"},     {"P", "MPa"},       {"D", "mol/dm^3"}, {"W", "m/s"},
      {"H", "J/mol"}, {"S", "J/(mol*K)"}, {"JT", "K/MPa"},   {"HV", "MJ/m^3"}};
  for (const auto& [prop, label] : si) EXPECT_EQ(u.of(prop), label) << prop;
}

TEST(OutputUnits, RefusalsNameWhatIsAccepted) {
  struct Case {
    const char* text;
    std::size_t column;
    const char* message;
  };
  const Case cases[] = {
      {"imperial", 1, "\"imperial\" is neither a unit system (si, engineering)"},
      {"P=bar,engineering", 7, "comes first"},
      {"engineering,P=furlong", 15, "unknown unit \"furlong\" for P (accepted: MPa, kPa"},
      {"engineering,W=knots", 15, "(accepted: m/s, ft/s)"},
      {"engineering,Z=1", 13, "\"Z\" is not a property with a unit to choose"},
      {"T=K,t=C", 5, "T is given twice"},
      {"si,,P=bar", 4, "an empty item"},
      {"", 1, "an empty item"},
  };
  for (const Case& c : cases) {
    gasz::parse::OutputUnits u;
    Error err;
    EXPECT_FALSE(gasz::parse::output_units(c.text, u, err)) << c.text;
    EXPECT_EQ(err.column, c.column) << c.text << ": " << err.message;
    EXPECT_NE(err.message.find(c.message), std::string::npos) << c.text << ": " << err.message;
  }
}

// The customary units against their definitions: 1 ft = 0.3048 m, 1 Btu/(lbmol R) =
// 4.1868 J/(mol K), 1 lbmol = 453.59237 mol, 1 Btu = 1055.05585262 J, 1 psi =
// 6894.757 Pa; the program's own pound and Btu differ from these by under 2e-7.
TEST(OutputUnits, CustomaryUnitsOfTheProperties) {
  struct Case {
    const char* prop;
    const char* label;
    double si, want;
  };
  const double btu_per_lbmol = 453.59237 / 1055.05585262;  // per J/mol
  const Case cases[] = {
      {"W", "ft/s", 430.0, 430.0 / 0.3048},
      {"H", "Btu/lbmol", 1000, 1000 * btu_per_lbmol},
      {"U", "kJ/mol", -2500, -2.5},
      {"G", "Btu/lbmol", -4186.8, -4186.8 * btu_per_lbmol},
      {"S", "Btu/(lbmol*R)", 4.1868, 1.0},
      {"Cp", "Btu/(lbmol*R)", 36.0, 36.0 / 4.1868},
      {"Cv", "kJ/(mol*K)", 27.5, 0.0275},
      {"JT", "F/psi", 4.5, 4.5 * 1.8 * 0.006894757},
      {"HV", "Btu/ft^3", 37.258945, 1000.0},
      {"T", "°F", 273.15, 32},
      {"T", "degR", 273.15, 491.67},
      {"P", "inHg", 0.101325, 101325 / 3386.389},
      {"P", "kPa", 0.101325, 101.325},
      {"P", "Pa", 6, 6e6},
      {"rho", "lbm/ft^3", 1.0, 16.043 / 16.01846337},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(gasz::parse::from_internal(c.prop, c.label, c.si, 16.043), c.want,
                2e-7 * std::fabs(c.want))
        << c.prop << " in " << c.label;
  // The SI label of each property gives its value back untouched, and an unknown one NaN.
  for (const char* p : {"W", "H", "U", "G", "S", "Cp", "Cv", "JT", "T", "P", "D", "HV"}) {
    const std::string si = gasz::parse::accepted_output_units(p);
    EXPECT_EQ(gasz::parse::from_internal(p, si.substr(0, si.find(',')), 0.123, 16), 0.123) << p;
    EXPECT_TRUE(std::isnan(gasz::parse::from_internal(p, "furlong", 1, 16))) << p;
  }
  EXPECT_TRUE(std::isnan(gasz::parse::from_internal("Z", "-", 1, 16)));
}

// A heading names its quantity's letter alone, or the letter with a unit after "_" or
// in brackets; whether the unit is known is asked apart.
TEST(ColumnHeadings, GiveTheUnitWrittenInThem) {
  struct Case {
    const char* name;
    char q;
    std::optional<std::string> unit;
  };
  const Case cases[] = {
      {"T", 'T', ""},
      {"T_K", 'T', "K"},
      {"T[F]", 'T', "F"},
      {"P_MPa", 'P', "MPa"},
      {"P[psig]", 'P', "psig"},
      {"P_", 'P', ""},
      {"T[]", 'T', ""},
      {"T_furlong", 'T', "furlong"},
      {"P_MPa", 'T', std::nullopt},
      {"", 'T', std::nullopt},
      {"Temp", 'T', std::nullopt},
      {"T[K", 'T', std::nullopt},
      {"TK]", 'T', std::nullopt},
      {"t_K", 'T', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gasz::parse::column_unit(c.name, c.q), c.unit) << c.name << " for " << c.q;
}

}  // namespace
