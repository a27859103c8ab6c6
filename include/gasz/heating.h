// gasz::heating: calorific values, densities, relative densities and Wobbe indices of a
// natural gas from its composition, with their standard uncertainties, by the summation
// method of ISO 6976:2016 (Natural gas - Calculation of calorific values, density,
// relative density and Wobbe indices from composition, 3rd edition): the tables of its
// Annex A, the summation-factor compression factor and the propagation of its Annex B.
//
//   gasz::heating::Gas gas;
//   std::string why;
//   const gasz::heating::Amount x[] = {{"methane", 0.95}, {"ethane", 0.03}, {"N2", 0.02}};
//   if (!gasz::heating::by_name(x, gas.amount, why)) ...
//   gasz::heating::Result r;
//   gasz::heating::Outcome o = gasz::heating::summation(gas, {}, r);  // 15/15 C, 101.325 kPa
//   if (o.ok()) std::printf("%.6f MJ/m^3\n", r.GCV.value);
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gasz::heating {

inline constexpr int kComponents = 21;

// Per component, in the method's table order (component_name gives it).
using Amounts = std::array<double, kComponents>;
// Correlation coefficients r(x_i, x_k) of the amounts, by table order both ways.
using Correlation = std::array<Amounts, kComponents>;

// The name of table row `row` (0..20), as the library's gas descriptions name it.
std::string_view component_name(int row);
// The table row of a component by any name or formula the gas descriptions read
// ("carbon dioxide", "CO2", "n_butane"), or nothing.
std::optional<int> row_of(std::string_view name);

struct Amount {
  std::string_view name;
  double amount;
};
// Standard uncertainties as a front end reads them, "methane=0.03, ethane=0.02": items
// separated by "," or ";", a name and a number joined by "=" or ":", the others 0. Not
// normalized: they are in the unit of the amounts. Refused with the reason: an unknown or
// repeated name, a value that is not a number of 0 or more.
bool read_uncertainties(std::string_view text, Amounts& out, std::string& why);

// Amounts by name into table order, the others 0. False with the reason for an
// unknown or repeated name; values are checked by summation().
bool by_name(std::span<const Amount> amounts, Amounts& out, std::string& why);

// The reference conditions: temperatures in K, the pressure in MPa (absolute). A
// temperature within 0.01 K of a table temperature selects that table column.
struct Conditions {
  double combustion_T = 288.15;  // 0, 15, 15.55, 20 or 25 C
  double metering_T = 288.15;    // 0, 15, 15.55 or 20 C
  double metering_P = 0.101325;  // 0.090 to 0.110 MPa
};

// An analysis: amounts in any consistent unit (fractions, percents), normalized by their
// sum. Uncertainties, when given, are standard uncertainties in the unit of the amounts;
// without a correlation matrix the amounts are uncorrelated.
struct Gas {
  Amounts amount{};
  std::optional<Amounts> u;
  std::optional<Correlation> r;
};

// A result and its standard uncertainty (k = 1), in the same unit; u is 0 when no
// uncertainties were given.
struct Value {
  double value = 0;
  double u = 0;
};

// Everything the method gives, at the metering reference (t2, p2) where a volume enters.
// Gross and net are at the combustion reference t1.
struct Result {
  double sum = 0;      // the amounts' sum before normalization
  bool has_u = false;  // uncertainties were given and propagated
  // The table temperatures selected, as the tables label them in degC ("15.55"), the
  // metering temperature the volumes are computed at (K, 60 F exactly for "15.55") and
  // the metering pressure (kPa).
  std::string_view combustion_label, metering_label;
  double T2 = 0;
  double p2 = 0;

  Value Mref;    // molar mass from the table, g/mol
  Value Zref;    // compression factor by the summation factors
  Value GCVmol;  // molar gross and net calorific values, kJ/mol
  Value NCVmol;
  Value GCVmass;  // mass basis, MJ/kg
  Value NCVmass;
  Value GCV;  // volumetric, real gas, MJ/m^3
  Value NCV;
  Value rhoref;  // real and ideal density, kg/m^3
  Value rhoref0;
  Value RDref;  // real and ideal relative density to dry air
  Value RDref0;
  Value WI;  // gross and net Wobbe indices, real gas, MJ/m^3
  Value WInet;
};

// The results by the names a front end shows them under, with their SI units: the order
// in which a table of them reads best.
struct Quantity {
  std::string_view name, unit, meaning;
  Value Result::*value;
};
extern const std::array<Quantity, 14> kQuantities;

// Why summation() refused; the results are then all 0.
enum class Status {
  ok,            // the results are set
  combustion_T,  // not a combustion temperature of the tables
  metering_T,    // not a metering temperature of the tables
  metering_P,    // outside 90 to 110 kPa, or not a number
  amount,        // an amount negative or not finite
  empty,         // the amounts add up to 0
  uncertainty,   // an uncertainty negative or not finite
  correlation,   // not a correlation matrix, or one that makes a variance negative
  compression,   // Z at the metering reference 0.9 or less: outside the method
};

struct Outcome {
  Status status = Status::ok;
  std::string message;  // empty when ok
  bool ok() const { return status == Status::ok; }
};

Outcome summation(const Gas& gas, const Conditions& at, Result& out);

// A correlation matrix from CSV text: a square table whose header row (after one leading
// cell, which is ignored) and first column name the same components, each once, in any
// order; cells are numbers, an empty cell is 0. Components not named are uncorrelated
// with every other. Refused with the reason (and its line): an unknown or repeated name,
// a cell that is not a number or outside -1..1, a diagonal other than 1, r(i,k) != r(k,i),
// rows of the wrong length.
bool read_correlation(std::string_view csv, Correlation& out, std::string& why);

}  // namespace gasz::heating
