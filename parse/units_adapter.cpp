// to_internal, from_internal and output_units: the unit labels of the parsers and the
// output, through the program's UNITS where it knows the label; the one place that
// knows them.
#include <cctype>
#include <cmath>
#include <limits>
#include <span>

#include "console/display.h"
#include "gasz/parse.h"
#include "parse/quoted.h"
#include "record/text.h"
#include "units/customary.h"
#include "units/units.h"

namespace gasz::parse {
namespace {

// The conversions UNITS has no label for.
enum class Own { none, kPa, Pa, kPa_gauge, inHg };

// One accepted spelling. Where own is none, units goes to UNITS. Otherwise units is empty and the
// switches in to_internal and from_internal do the arithmetic, so a new Own value needs a case in
// both.
struct Label {
  std::string_view name;   // as typed
  std::string_view units;  // the UNITS label it stands for; empty for one of ours
  Own own = Own::none;
};

constexpr double kGauge = 0.101325;    // MPa added by a gauge label, as UNITS's gage labels
constexpr double kInHg = 0.003386389;  // MPa per inHg (3386.389 Pa)

// In these tables several spellings may share one UNITS label. The order of rows is the order in
// which joined lists them in messages.
constexpr Label kTemperature[] = {
    {"K", "K"},  {"C", "C"},    {"F", "F"},  {"R", "R"},    {"degC", "C"},
    {"°C", "C"}, {"degF", "F"}, {"°F", "F"}, {"degR", "R"}, {"°R", "R"},
};
// Plain psi, bar and kPa are read as absolute; a gauge pressure has to be spelled out, as in psig,
// barg or kPag.
constexpr Label kPressure[] = {
    {"MPa", "MPa"},
    {"kPa", "", Own::kPa},
    {"Pa", "", Own::Pa},
    {"bar", "bar"},
    {"bara", "bar"},
    {"atm", "atm"},
    {"mmHg", "mmHg"},
    {"inHg", "", Own::inHg},
    {"psia", "psia"},
    {"psi", "psia"},
    {"psig", "psig"},
    {"MPa gage", "MPa gage"},
    {"MPag", "MPa gage"},
    {"MPa gauge", "MPa gage"},
    {"kPag", "", Own::kPa_gauge},
    {"kPa gage", "", Own::kPa_gauge},
    {"kPa gauge", "", Own::kPa_gauge},
    {"bar gage", "bar gage"},
    {"barg", "bar gage"},
    {"bar gauge", "bar gage"},
    {"atm gage", "atm gage"},
    {"atm gauge", "atm gage"},
    {"mmHg gage", "mmHg gage"},
    {"mmHg gauge", "mmHg gage"},
};
constexpr Label kHeating[] = {
    {"MJ/m^3", "MJ/m^3"},    {"MJ/m3", "MJ/m^3"},      {"kJ/dm^3", "kJ/dm^3"},
    {"kJ/m^3", "kJ/m^3"},    {"kcal/m^3", "kcal/m^3"}, {"Btu/ft^3", "Btu/ft^3"},
    {"Btu/ft3", "Btu/ft^3"}, {"Btu/in^3", "Btu/in^3"},
};
// Molar and mass densities stand beside their reciprocals, the specific volumes, so a conversion
// from this table is not always a plain factor.
constexpr Label kDensity[] = {
    {"mol/dm^3", "mol/dm^3"}, {"kmol/m^3", "kmol/m^3"},     {"dm^3/mol", "dm^3/mol"},
    {"kg/m^3", "kg/m^3"},     {"m^3/kg", "m^3/kg"},         {"lbm/ft^3", "lbm/ft^3"},
    {"ft^3/lbm", "ft^3/lbm"}, {"lbmol/ft^3", "lbmol/ft^3"}, {"ft^3/lbmol", "ft^3/lbmol"},
};

// How a property of kUnitProps is converted: one of UNITS's quantities with its table,
// or a dimension of the customary conversions.
struct Kind {
  // Also decides the route in from_internal and accepted_output_units: when it is set, labels is
  // used and dimension is ignored; when it is empty, the reverse.
  std::string_view units_code;  // "T", "P", "D", "H"; empty for a customary dimension
  std::span<const Label> labels;
  units::Dimension dimension = units::Dimension::speed;
};

// The names must match exactly. Mind the two meanings of H: the property H is a molar energy with
// customary labels, while the UNITS code "H" belongs to the property HV.
std::optional<Kind> kind_of(std::string_view prop) {
  if (prop == "T") return Kind{"T", kTemperature};
  if (prop == "P") return Kind{"P", kPressure};
  if (prop == "D" || prop == "rho" || prop == "DB") return Kind{"D", kDensity};
  if (prop == "HV") return Kind{"H", kHeating};
  if (prop == "W") return Kind{"", {}, units::Dimension::speed};
  if (prop == "H" || prop == "U" || prop == "G")
    return Kind{"", {}, units::Dimension::molar_energy};
  if (prop == "S" || prop == "Cp" || prop == "Cv")
    return Kind{"", {}, units::Dimension::molar_entropy};
  if (prop == "JT") return Kind{"", {}, units::Dimension::joule_thomson};
  return std::nullopt;
}

std::span<const Label> labels_of(Quantity q) {
  switch (q) {
    case Quantity::T:
      return kTemperature;
    case Quantity::P:
      return kPressure;
    case Quantity::HV:
      break;
  }
  return kHeating;
}

// The result points into one of the constant tables, so it stays valid after the call; null means
// that no row has exactly this name.
const Label* find(std::span<const Label> labels, std::string_view name) {
  for (const Label& l : labels)
    if (l.name == name) return &l;
  return nullptr;
}

std::string joined(std::span<const Label> labels) {
  std::string s;
  for (const Label& l : labels) s += (s.empty() ? "" : ", ") + std::string(l.name);
  return s;
}

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t"); }

}  // namespace

// An empty label passes because to_internal reads it as the internal unit.
bool is_unit(Quantity q, std::string_view label) {
  return label.empty() || find(labels_of(q), label) != nullptr;
}

std::string accepted_units(Quantity q) { return joined(labels_of(q)); }

// Gives the value in K, MPa or MJ/m^3, or nullopt for a label that is not in the quantity's table.
std::optional<double> to_internal(Quantity q, std::string_view label, double x) {
  const std::string_view internal = q == Quantity::T ? "K" : q == Quantity::P ? "MPa" : "MJ/m^3";
  // UNITS gives x back unchanged in the internal unit; a batch in it need not ask.
  if (label.empty() || label == internal) return x;
  const Label* l = find(labels_of(q), label);
  if (!l) return std::nullopt;
  switch (l->own) {
    case Own::kPa:
      return x / 1000;
    case Own::Pa:
      return x / 1000000;
    case Own::kPa_gauge:
      // Scale first, then add the atmosphere, which is in MPa: 100 kPag gives 0.1 + 0.101325 =
      // 0.201325 MPa.
      return x / 1000 + kGauge;
    case Own::inHg:
      return kInHg * x;
    case Own::none:
      break;
  }
  // UNITS needs a log to write to; this one ends with the call and is not passed on. The 0 stands
  // where from_internal passes M, which matters for densities, and no Quantity here is one.
  console::MessageLog log;
  const std::string_view code = q == Quantity::T ? "T" : q == Quantity::P ? "P" : "H";
  return units::UNITS(x, code, l->units, internal, 0, log);
}

std::string accepted_output_units(std::string_view prop) {
  const std::optional<Kind> k = kind_of(prop);
  if (!k) return "";
  if (!k->units_code.empty()) return joined(k->labels);
  std::string s;
  for (std::string_view l : units::customary_labels(k->dimension))
    s += (s.empty() ? "" : ", ") + std::string(l);
  return s;
}

// The reverse of to_internal, for the wider set of output properties. NaN marks an unknown
// property or label, and output_units relies on that to check what was typed. An empty label is
// not taken as the internal unit for the table properties: find has no such row, so the result is
// NaN.
double from_internal(std::string_view prop, std::string_view label, double x, double M) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const std::optional<Kind> k = kind_of(prop);
  if (!k) return nan;
  if (k->units_code.empty()) return units::customary_from_si(k->dimension, label, x).value_or(nan);
  const Label* l = find(k->labels, label);
  if (!l) return nan;
  switch (l->own) {
    case Own::kPa:
      return x * 1000;
    case Own::Pa:
      return x * 1000000;
    case Own::kPa_gauge:
      // The inverse order of to_internal: the atmosphere comes off while x is still in MPa, so
      // 0.201325 gives 100 kPag.
      return (x - kGauge) * 1000;
    case Own::inHg:
      return x / kInHg;
    case Own::none:
      break;
  }
  const std::string_view code = k->units_code;
  const std::string_view internal = code == "T"   ? "K"
                                    : code == "P" ? "MPa"
                                    : code == "D" ? "mol/dm^3"
                                                  : "MJ/m^3";
  // Compares the UNITS label, not the typed one, so an alias such as "MJ/m3" also returns x
  // untouched.
  if (l->units == internal) return x;
  console::MessageLog log;
  return units::UNITS(x, code, internal, l->units, M, log);
}

std::string_view OutputUnits::of(std::string_view prop) const {
  for (std::size_t k = 0; k < kUnitProps.size(); ++k)
    if (kUnitProps[k] == prop) return label[k];
  return {};
}

OutputUnits output_units(const UnitSystem& s) {
  OutputUnits u;
  // Matched to kUnitProps by position, so a change of order there must be repeated here; the
  // assertion compares only the counts. D, energy and entropy recur because several properties
  // share one label.
  const std::string_view by_prop[] = {s.T,       s.P,       s.D,      s.rho,    s.D,
                                      s.W,       s.energy,  s.energy, s.energy, s.entropy,
                                      s.entropy, s.entropy, s.JT,     s.HV};
  static_assert(std::size(by_prop) == kUnitProps.size());
  for (std::size_t k = 0; k < kUnitProps.size(); ++k) u.label[k] = by_prop[k];
  return u;
}

// Reads a comma-separated list: optionally a unit system, then PROP=LABEL items that override
// single labels. Without a system the first of kUnitSystems is the base. On failure err holds a
// column and a message.
bool output_units(std::string_view text, OutputUnits& out, Error& err) {
  std::string systems;
  for (const UnitSystem& s : kUnitSystems)
    systems += (systems.empty() ? "" : ", ") + std::string(s.name);
  std::string props;
  for (std::string_view p : kUnitProps) props += (props.empty() ? "" : ", ") + std::string(p);
  OutputUnits u = output_units(kUnitSystems[0]);
  // Marks only properties named in an item, so overriding a label that came from the system does
  // not count as giving it twice.
  std::array<bool, kUnitProps.size()> given{};
  std::size_t pos = 0, item = 0;
  // The <= lets an empty text, or the nothing after a trailing comma, come through once more as an
  // empty item and be refused. After the last item pos is size + 1, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    const std::string_view t = trim(raw);
    // Counted from 1 in the whole text; the subtraction works because t is a view into raw. In
    // "T=C, P=bar" the second item has pos 4 and one leading blank, so its column is 6.
    const std::size_t column = pos + static_cast<std::size_t>(t.data() - raw.data()) + 1;
    if (t.empty()) {
      err = {column, "an empty item"};
      return false;
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
      const UnitSystem* system = nullptr;
      for (const UnitSystem& s : kUnitSystems)
        if (same_letters(s.name, t)) system = &s;
      if (!system) {
        err = {column, quoted(t) + " is neither a unit system (" + systems + ") nor PROP=LABEL"};
        return false;
      }
      // A system replaces all of u and would wipe out labels set by earlier items. This also
      // refuses a second system.
      if (item != 0) {
        err = {column, "the unit system " + quoted(t) + " comes first, before PROP=LABEL items"};
        return false;
      }
      u = output_units(*system);
    } else {
      const std::string_view name = trim(t.substr(0, eq));
      const std::string_view label = trim(t.substr(eq + 1));
      std::size_t k = 0;
      while (k < kUnitProps.size() && !same_letters(kUnitProps[k], name)) ++k;
      if (k == kUnitProps.size()) {
        err = {column, quoted(name) + " is not a property with a unit to choose (" + props + ")"};
        return false;
      }
      const std::string_view prop = kUnitProps[k];
      if (given[k]) {
        err = {column, std::string(prop) + " is given twice"};
        return false;
      }
      given[k] = true;
      // A trial conversion of 1 with M = 1 tests the label by the same route the output will take;
      // only whether it is NaN matters.
      if (std::isnan(from_internal(prop, label, 1, 1))) {
        // eq is an offset within t, so this is the column just after the equals sign: 3 for "T=X".
        err = {column + eq + 1, "unknown unit " + quoted(label) + " for " + std::string(prop) +
                                    " (accepted: " + accepted_output_units(prop) + ")"};
        return false;
      }
      u.label[k] = label;
    }
    ++item;
    pos = end + 1;
  }
  // The only write to out, so a refused text leaves the caller's units as they were.
  out = std::move(u);
  return true;
}

}  // namespace gasz::parse
