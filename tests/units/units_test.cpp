// UNITS: every label in both directions, the messages for what it does not
// know, and the cases where a caller is most likely to be surprised.
//
// Expected values are the conversion formulas written out with the same
// constants and the same order of operations; comparisons are exact, because
// that order decides the last digits the reports print.
#include "units/units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using gasz::console::MessageLog;
using gasz::units::UNITS;

constexpr double f = 0.5555555555555556;
constexpr double L = 16.018464434531516;
constexpr double M = 16.043;  // molar mass of the gas, g/mol
constexpr double atm = 0.101325;

using Pauses = std::vector<std::string>;

// A label X -> internal and internal X -> label.
struct LabelCase {
  const char* V;
  const char* label;
  double X;
  double to_internal;
  double from_internal;
};

constexpr LabelCase kLabels[] = {
    {"T", "K", 300.0, 300.0, 300.0},
    {"T", "C", 25.0, 25.0 + 273.15, 25.0 - 273.15},
    {"T", "R", 520.0, 520.0 * f, 520.0 / f},
    {"T", "F", 60.0, (459.67 + 60.0) * f, 60.0 / f - 459.67},
    {"T", "F", 41.8, (459.67 + 41.8) * f, 41.8 / f - 459.67},

    {"P", "MPa", 5.0, 5.0, 5.0},
    {"P", "bar", 50.0, 0.1 * 50.0, 50.0 / 0.1},
    {"P", "atm", 3.0, 0.101325 * 3.0, 3.0 / 0.101325},
    {"P", "mmHg", 760.0, 1.33322e-4 * 760.0, 760.0 / 1.33322e-4},
    {"P", "psia", 14.73, 0.006894757 * 14.73, 14.73 / 0.006894757},
    {"P", "MPa gage", 2.0, 2.0 + atm, 2.0 - atm},
    {"P", "bar gage", 1.0, 0.1 * 1.0 + atm, (1.0 - atm) / 0.1},
    {"P", "atm gage", 1.2, 0.101325 * 1.2 + atm, (1.2 - atm) / 0.101325},
    {"P", "mmHg gage", 2.0, 1.33322e-4 * 2.0 + atm, (2.0 - atm) / 1.33322e-4},
    {"P", "psig", 1.4, 0.006894757 * 1.4 + atm, (1.4 - atm) / 0.006894757},
    {"P", "psig", 0.0, atm, -atm / 0.006894757},
    {"P", "bar gage", atm, 0.1 * atm + atm, 0.0},

    {"D", "mol/dm^3", 7.0, 7.0, 7.0},
    {"D", "kmol/m^3", 7.0, 7.0, 7.0},
    {"D", "dm^3/mol", 3.0, 1 / 3.0, 1 / 3.0},
    {"D", "kg/m^3", 1.0, 1.0 / M, 1.0 * M},
    {"D", "kg/m^3", 50.0, 50.0 / M, 50.0 * M},
    {"D", "m^3/kg", 0.1, 1 / (0.1 * M), 1 / (0.1 * M)},
    {"D", "lbm/ft^3", 4.3, L * 4.3 / M, 4.3 * M / L},
    {"D", "ft^3/lbm", 0.3, L / (0.3 * M), L / (0.3 * M)},
    {"D", "lbmol/ft^3", 1.0, L, 1.0 / L},
    {"D", "lbmol/ft^3", 3.0, L * 3.0, 3.0 / L},
    {"D", "ft^3/lbmol", 3.0, L / 3.0, L / 3.0},

    {"H", "MJ/m^3", 37.0, 37.0, 37.0},
    {"H", "kJ/dm^3", 37.0, 37.0, 37.0},
    {"H", "kJ/m^3", 37000.0, 37000.0 * 0.001, 37000.0 * 1000},
    {"H", "kcal/m^3", 8005.0, 8005.0 * 4.184 / 1000, 8005.0 / 4.184 * 1000},
    {"H", "Btu/ft^3", 1000.0, 1000.0 * 1.055056 / 28.31684659, 1000.0 / 1.055056 * 28.31684659},
    {"H", "Btu/ft^3", 1.6, 1.6 * 1.055056 / 28.31684659, 1.6 / 1.055056 * 28.31684659},
    {"H", "Btu/in^3", 1.9, 1.9 * 1.055056 / 0.016387064, 1.9 / 1.055056 * 0.016387064},
};

std::string_view internal_label(std::string_view V) {
  if (V == "T") return "K";
  if (V == "P") return "MPa";
  if (V == "D") return "mol/dm^3";
  return "MJ/m^3";
}

// Most X below were picked so that another grouping of the same formula
// would round differently.
//
// Labels arrive from 10-character fields, and quantity codes in either case,
// so every row is also run blank-padded and with the lower-case code.
TEST(Units, EveryLabelBothWays) {
  for (const auto& c : kLabels) {
    std::string code_lower(1, static_cast<char>(std::tolower(c.V[0])));
    std::string padded = std::string(c.label) + std::string(10 - std::strlen(c.label), ' ');
    std::string internal_padded = std::string(internal_label(c.V)) + "   ";
    const std::string codes[] = {c.V, code_lower, std::string(c.V) + "  "};
    for (const std::string& V : codes) {
      for (bool pad : {false, true}) {
        const std::string label = pad ? padded : std::string(c.label);
        const std::string internal = pad ? internal_padded : std::string(internal_label(c.V));
        SCOPED_TRACE("V='" + V + "' label='" + label + "' X=" + std::to_string(c.X));
        MessageLog log;
        EXPECT_EQ(UNITS(c.X, V, label, internal, M, log), c.to_internal);
        EXPECT_EQ(UNITS(c.X, V, internal, label, M, log), c.from_internal);
        EXPECT_EQ(log.pauses, Pauses{});
      }
    }
    // The table's once-looked-up density label gives the same doubles.
    if (c.V[0] == 'D') {
      for (const std::string& label : {std::string(c.label), padded}) {
        const gasz::units::DensityFromInternal density(label, M);
        ASSERT_TRUE(density.valid()) << label;
        EXPECT_EQ(density.of(c.X), c.from_internal) << label;
      }
    }
  }
}

// Two non-internal labels: the value goes through the internal unit.
TEST(Units, BetweenTwoUserLabels) {
  MessageLog log;
  EXPECT_EQ(UNITS(60.0, "T", "F", "C", M, log), (459.67 + 60.0) * f - 273.15);
  EXPECT_EQ(UNITS(14.73, "P", "psia", "psig", M, log), (0.006894757 * 14.73 - atm) / 0.006894757);
  EXPECT_EQ(UNITS(2.0, "D", "lbm/ft^3", "kg/m^3", M, log), L * 2.0 / M * M);
  EXPECT_EQ(UNITS(1000.0, "H", "Btu/ft^3", "kJ/m^3", M, log),
            1000.0 * 1.055056 / 28.31684659 * 1000);
  EXPECT_EQ(log.pauses, Pauses{});
}

struct MessageCase {
  double X;
  const char* V;
  const char* U1;
  const char* U2;
  double want;
  Pauses pauses;
};

TEST(Units, UnknownDensityLabelLeftToUnits) {
  for (const char* label : {"", "g/cm^3", " kg/m^3", "KG/M^3"}) {
    EXPECT_FALSE(gasz::units::DensityFromInternal(label, M).valid()) << label;
  }
}

TEST(Units, UnknownCodesAndLabels) {
  const std::string T = "Temperature units do not exist.";
  const std::string P = "Pressure units do not exist.";
  const std::string D = "Density units do not exist.";
  const std::string H = "Heating value units do not exist.";
  const std::string V = "VARIABLE NOT AVAILABLE";
  const MessageCase cases[] = {
      // Case and leading blanks count in labels.
      {5.0, "T", "k", "K", 5.0, {T}},
      {5.0, "T", " K", "K", 5.0, {T}},
      {5.0, "T", "", "K", 5.0, {T}},
      // Unknown "to": the internal value comes back.
      {5.0, "T", "K", "Q", 5.0, {T}},
      {25.0, "T", "C", "Q", 25.0 + 273.15, {T}},
      // Unknown "from": the value is taken as internal.
      {5.0, "T", "Q", "C", 5.0 - 273.15, {T}},
      {1.0, "P", "psi", "bar", 1.0 / 0.1, {P}},
      {1.0, "P", "mpa", "MPa", 1.0, {P}},
      {1.0, "D", "mol/m^3", "kg/m^3", 1.0 * M, {D}},
      {1.0, "H", "MJ/m^3", "BTU/ft^3", 1.0, {H}},
      // Unknown on both sides: two messages, X unchanged.
      {5.0, "T", "Q", "Q", 5.0, {T, T}},
      {5.0, "P", "Q", "Q", 5.0, {P, P}},
      {5.0, "D", "Q", "Q", 5.0, {D, D}},
      {5.0, "H", "Q", "Q", 5.0, {H, H}},
      // Unknown quantity: labels are not even looked at.
      {5.0, "X", "K", "C", 5.0, {V}},
      {5.0, " T", "K", "C", 5.0, {V}},
      {5.0, "TT", "K", "C", 5.0, {V}},
      {5.0, "", "K", "C", 5.0, {V}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("V='") + c.V + "' U1='" + c.U1 + "' U2='" + c.U2 + "'");
    MessageLog log;
    EXPECT_EQ(UNITS(c.X, c.V, c.U1, c.U2, M, log), c.want);
    EXPECT_EQ(log.pauses, c.pauses);
  }
}

// No range test: unphysical values pass through, and zero densities give
// infinite specific volumes rather than a message.
TEST(Units, NoRangeChecks) {
  MessageLog log;
  EXPECT_EQ(UNITS(-500.0, "T", "C", "K", M, log), -500.0 + 273.15);
  EXPECT_EQ(UNITS(-1.0, "P", "MPa", "psia", M, log), -1.0 / 0.006894757);
  EXPECT_EQ(UNITS(0.0, "D", "mol/dm^3", "dm^3/mol", M, log),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(UNITS(0.0, "D", "ft^3/lbm", "mol/dm^3", M, log),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(log.pauses, Pauses{});
}

}  // namespace
