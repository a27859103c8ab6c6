// The texts a front end reads: numbers, values with a unit, START:END:STEP ranges and
// gas descriptions. Strict: anything that is not exactly one of these is refused with
// a reason and the column where it went wrong. No floating-point from_chars: the
// same code serves the WebAssembly build.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gasz::parse {

// Why a text was refused: what, and where (1-based column of the text, 0 for the whole).
struct Error {
  std::size_t column = 0;
  std::string message;
};

// A decimal number: [+-] digits [. digits] [e [+-] digits], at least one digit
// before or after the point; no blanks, no inf, no nan, no hex. Correctly rounded.
std::optional<double> number(std::string_view text);

// The quantities a value can be given in.
enum class Quantity { T, P };

// x in the unit `label` as K or MPa absolute. The labels of the menu program's units
// (K C F R; MPa bar atm mmHg psia and their gage forms, psig) plus kPa; an empty
// label is K or MPa. Converted by the program's own UNITS, so the bits match.
std::optional<double> to_internal(Quantity q, std::string_view label, double x);
bool is_unit(Quantity q, std::string_view label);

// A number with an optional unit label after it ("290K", "16.85 C", "855.5psig").
std::optional<double> value(std::string_view text, Quantity q, Error& err);

// VALUE or START:END:STEP, in internal units. The range's values are START + k STEP
// in the unit written (one unit for the three parts, or none), END included when a
// step reaches it within a relative 1e-9; a STEP of 0 or pointing away from END is
// refused, as is a range of more than kMaxRange values.
inline constexpr std::size_t kMaxRange = 1000000;
bool values(std::string_view text, Quantity q, std::vector<double>& out, Error& err);

// The output units of T, P, D and rho, as UNITS labels: SI and engineering.
struct UnitSystem {
  std::string_view name, T, P, D, rho;
};
inline constexpr std::array<UnitSystem, 2> kUnitSystems = {{
    {"si", "K", "MPa", "mol/dm^3", "kg/m^3"},
    {"engineering", "F", "psia", "lbmol/ft^3", "lbm/ft^3"},
}};
// x in internal units (K, MPa, mol/dm^3) expressed in `label` for quantity "T", "P"
// or "D" (mass densities need the molar mass M, g/mol), by UNITS.
double from_internal(std::string_view quantity, std::string_view label, double x, double M);

// The 21 components of the detailed method, by screen ID (index 0 is ID 1).
struct Component {
  std::string_view name, formula;
};
extern const std::array<Component, 21> kComponents;
// The screen index (0..20) of a name or formula: case-insensitive, blanks, "_" and
// "-" ignored ("Carbon dioxide", "co2", "n_butane", "nC4H10").
std::optional<int> component(std::string_view name);

// A gas as mole percents by screen ID, with a note when its sum was not 100 (or 1).
struct GasText {
  std::array<double, 21> percent{};
  std::string note;  // empty, or what normalization the set-up will make
  double sum = 0;    // the amounts added up as given (percents or fractions)
};
// True for a sum of 90 to 110 (percents) or 0.9 to 1.1 (fractions): one far outside
// both is most likely a typing error, which the front ends refuse unless asked to
// normalize whatever the sum.
constexpr bool plausible_sum(double sum) {
  return (sum >= 90 && sum <= 110) || (sum >= 0.9 && sum <= 1.1);
}
// The refusal of a sum that is not plausible, naming the way past it (`override`).
std::string implausible_sum(double sum, std::string_view override);
// "methane=90, ethane=5, CO2=1.5": items separated by "," or ";", each a name and a
// value joined by "=" or ":". Fractions (a sum of 1 within 1e-6) are taken as
// fractions; anything else as percents. Refused: an unknown or repeated component,
// a value that is not a number, negative or not finite, a sum of 0.
bool gas(std::string_view text, GasText& out, Error& err);
// The same from (name, value) pairs already split (a JSON object, "name value"
// lines); err.column is then the pair's index + 1.
bool gas(const std::vector<std::pair<std::string, double>>& items, GasText& out, Error& err);
// A refusal of an unknown component ends by pointing to the command-line tool's list
// of names, "(see --list-components)"; a front end with a list of its own puts its
// pointer there instead, and one with none (an empty hint) drops the pointer.
std::string with_component_hint(std::string message, std::string_view hint);

}  // namespace gasz::parse
