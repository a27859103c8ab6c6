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

// The quantities a value can be given in: temperature, pressure, volumetric heating value.
enum class Quantity { T, P, HV };

// x in the unit `label` as K, MPa absolute or MJ/m^3; an empty label is that unit.
// The labels of the menu program's units (K C F R; MPa bar atm mmHg psia, their gage
// forms and psig; the heating-value labels), converted by the program's own UNITS so the
// bits match, plus the spellings people type: degF, °F, degC, °C, degR, °R; psi (psia),
// bara, barg, MPag, kPa, kPag, Pa, inHg (3386.389 Pa) and "gauge" for "gage";
// Btu/ft3, MJ/m3. Every gauge label adds 101.325 kPa. Case counts (mPa is not MPa).
std::optional<double> to_internal(Quantity q, std::string_view label, double x);
bool is_unit(Quantity q, std::string_view label);
// "K, C, F, ...": the labels of q, for a message about one that is not among them.
std::string accepted_units(Quantity q);

// A number with an optional unit label after it ("290K", "16.85 C", "855.5psig").
std::optional<double> value(std::string_view text, Quantity q, Error& err);

// A list of VALUE or START:END:STEP items separated by commas ("6,7,9",
// "270,290:330:20"), in internal units, in the order written. A range's values are
// START + k STEP, END included when a step reaches it within a relative 1e-9; a STEP of
// 0 or pointing away from END is refused. The unit is written once or on every item,
// and it is one unit for the whole list ("6,7,9 bar" is three pressures in bar); no
// unit is K or MPa. More than kMaxRange values in all are refused.
inline constexpr std::size_t kMaxRange = 1000000;
bool values(std::string_view text, Quantity q, std::vector<double>& out, Error& err);

// The output unit systems, as labels of from_internal: one label for each property
// with a unit the user may choose. Temperatures, pressures, densities and heating values
// are UNITS labels; H, U and G share `energy`, S, Cp and Cv share `entropy`. The other
// properties (Z, M, kappa, the derivatives of P) keep their SI unit in every system.
struct UnitSystem {
  std::string_view name, T, P, D, rho, W, energy, entropy, JT, HV;
};
inline constexpr std::array<UnitSystem, 2> kUnitSystems = {{
    {"si", "K", "MPa", "mol/dm^3", "kg/m^3", "m/s", "J/mol", "J/(mol*K)", "K/MPa", "MJ/m^3"},
    {"engineering", "F", "psia", "lbmol/ft^3", "lbm/ft^3", "ft/s", "Btu/lbmol", "Btu/(lbmol*R)",
     "F/psi", "Btu/ft^3"},
}};

// The properties whose output unit can be chosen, by their names in the vocabulary;
// DB is a density, HV a heating value of the gross inputs.
inline constexpr std::array<std::string_view, 14> kUnitProps = {
    "T", "P", "D", "rho", "DB", "W", "H", "U", "G", "S", "Cp", "Cv", "JT", "HV"};

// The output unit of each of kUnitProps.
struct OutputUnits {
  std::array<std::string, kUnitProps.size()> label;
  // The label of a property (a name of kUnitProps), or "" for one without a choice.
  std::string_view of(std::string_view prop) const;
};
// The output units of a system.
OutputUnits output_units(const UnitSystem& system);
// "engineering", "si,P=bar", "P=kPa,T=C", "Engineering, D=kg/m^3": a system (si when
// none is given; names in any case, first if given) and then PROP=LABEL items that
// override single properties. A property's name counts in any case; its label must be
// one from_internal knows for that property ("P=barg", "T=degC"). Refused, with the
// column and the accepted names or labels: an unknown system, property or label, a
// property given twice, a system anywhere but first, an empty item.
bool output_units(std::string_view text, OutputUnits& out, Error& err);
// The labels from_internal takes for a property of kUnitProps (empty for another name).
std::string accepted_output_units(std::string_view prop);

// x in internal units (K, MPa, mol/dm^3, MJ/m^3 and the SI units of the vocabulary)
// expressed in `label` for a property of kUnitProps (mass densities need the molar mass M,
// g/mol). Temperatures, pressures, densities and heating values with a label of UNITS go
// through UNITS, so the bits are the menu program's. A label not among
// accepted_output_units(prop) gives NaN.
double from_internal(std::string_view prop, std::string_view label, double x, double M);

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
  double scale = 1;  // what the amounts were multiplied by: 100 for fractions
  double sum = 0;    // the amounts added up as given (percents or fractions)
};
// True for a sum of 90 to 110 (percents) or 0.9 to 1.1 (fractions): one far outside
// both is most likely a typing error, which the front ends refuse unless asked to
// normalize whatever the sum.
constexpr bool plausible_sum(double sum) {
  return (sum >= 90 && sum <= 110) || (sum >= 0.9 && sum <= 1.1);
}
// The refusal of a sum that is not plausible, naming the way past it (`override`; empty:
// none named).
std::string implausible_sum(double sum, std::string_view override);
// "methane=90, ethane=5, CO2=1.5": items separated by "," or ";", each a name and a
// value joined by "=" or ":". Fractions (a sum of 1 within 1e-6) are taken as
// fractions; anything else as percents. Refused: an unknown or repeated component,
// a value that is not a number, negative or not finite, a sum of 0.
bool gas(std::string_view text, GasText& out, Error& err);
// The same from (name, value) pairs already split (a JSON object, "name value"
// lines); err.column is then the pair's index + 1.
bool gas(const std::vector<std::pair<std::string, double>>& items, GasText& out, Error& err);
// The same from amounts already by screen ID (a CSV row whose columns were named once);
// err.column is then the screen ID of a bad amount.
bool gas(const std::array<double, 21>& amounts, GasText& out, Error& err);
// A refusal of an unknown component ends by pointing to the command-line tool's list
// of names, "(see --list-components)"; a front end with a list of its own puts its
// pointer there instead, and one with none (an empty hint) drops the pointer.
std::string with_component_hint(std::string message, std::string_view hint);

}  // namespace gasz::parse
