// parse_gas_text, parse_values, compute_batch: the page's reading of its fields
// and its one road into the methods.
//
// Numbers are read with strtod after a strict check of their form: the
// floating-point from_chars of the toolchain's library is missing in the
// WebAssembly build, and strtod alone would take "inf", "nan" and hex.
#include "web/batch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "gasz/detail.h"
#include "units/units.h"

namespace gasz::web {

const std::array<std::string_view, detail::kMaxComp> kComponentNames = {
    "methane",        "ethane",   "propane",          "isobutane", "n-butane", "isopentane",
    "n-pentane",      "n-hexane", "n-heptane",        "n-octane",  "n-nonane", "n-decane",
    "carbon dioxide", "nitrogen", "hydrogen sulfide", "helium",    "water",    "oxygen",
    "argon",          "hydrogen", "carbon monoxide"};

namespace {

// Formulas and short names that engineers type, by screen ID.
constexpr std::array<std::string_view, detail::kMaxComp> kFormulas = {
    "ch4",    "c2h6",   "c3h8",   "ic4h10", "nc4h10",  "ic5h12", "nc5h12",
    "nc6h14", "nc7h16", "nc8h18", "nc9h20", "nc10h22", "co2",    "n2",
    "h2s",    "he",     "h2o",    "o2",     "ar",      "h2",     "co"};

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A decimal number: [+-] digits [. digits] [e [+-] digits], at least one digit
// before the exponent. Nothing else is a number here.
std::optional<double> read_number(std::string_view s) {
  s = trim(s);
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  const std::string text(s);
  const double x = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<int> component_index(std::string_view name) {
  const std::string key = lower(trim(name));
  if (key.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kComponentNames.size(); ++i)
    if (key == kComponentNames[i] || key == kFormulas[i]) return static_cast<int>(i);
  // Screen IDs, as the composition screen numbers them.
  if (std::all_of(key.begin(), key.end(), [](char c) { return std::isdigit(c); }) &&
      key.size() <= 2) {
    const int id = std::stoi(key);
    if (id >= 1 && id <= detail::kMaxComp) return id - 1;
  }
  return std::nullopt;
}

// One entry "name=value", "name: value", "name<TAB>value" or "name value".
bool read_entry(std::string_view entry, GasText& out) {
  std::size_t cut = entry.find_first_of("=:\t");
  std::string_view name, value;
  if (cut != std::string_view::npos) {
    name = entry.substr(0, cut);
    value = entry.substr(cut + 1);
  } else {
    cut = entry.find_last_of(' ');
    if (cut == std::string_view::npos) {
      out.error = "no value for \"" + std::string(entry) + "\"";
      return false;
    }
    name = entry.substr(0, cut);
    value = entry.substr(cut + 1);
  }
  const std::optional<int> id = component_index(name);
  if (!id) {
    out.error = "unknown component \"" + std::string(trim(name)) + "\"";
    return false;
  }
  const std::optional<double> x = read_number(value);
  if (!x || *x < 0) {
    out.error = "not a mole percent for " + std::string(kComponentNames[*id]) + ": \"" +
                std::string(trim(value)) + "\"";
    return false;
  }
  out.percent[*id] += *x;
  return true;
}

struct UnitLabel {
  std::string_view suffix;  // as typed after the number
  std::string_view label;   // as UNITS knows it
};

constexpr UnitLabel kTemperatureUnits[] = {{"K", "K"}, {"C", "C"}, {"F", "F"}, {"R", "R"}};
constexpr UnitLabel kPressureUnits[] = {{"MPa gage", "MPa gage"}, {"bar gage", "bar gage"},
                                        {"atm gage", "atm gage"}, {"mmHg gage", "mmHg gage"},
                                        {"MPa", "MPa"},           {"bar", "bar"},
                                        {"atm", "atm"},           {"mmHg", "mmHg"},
                                        {"psia", "psia"},         {"psig", "psig"}};

// The labels come from the tables above, so UNITS never speaks here; the log
// only satisfies its interface.
double to_si(double x, char quantity, std::string_view label) {
  console::MessageLog quiet;
  return units::UNITS(x, quantity == 'T' ? "T" : "P", label, quantity == 'T' ? "K" : "MPa", 0,
                      quiet);
}

// Gross inputs outside the gross menu's ranges are refused as the menu refuses
// them; the heating value range is 477 to 1150 Btu/ft^3 at 60 F and 14.73 psia
// carried over to the reference conditions.
std::string check_gross(const GrossInputs& in) {
  if (in.method != 1 && in.method != 2) return "gross input method must be 1 or 2";
  auto outside = [](double x, double lo, double hi) { return !(x >= lo && x <= hi); };
  if (outside(in.RELDEN, 0.554, 0.87)) return "relative density out of range (0.554 to 0.87)";
  if (in.method == 2 && outside(in.N2, 0, 50)) return "nitrogen out of range (0 to 50 %)";
  if (outside(in.CO2, 0, 30)) return "carbon dioxide out of range (0 to 30 %)";
  if (outside(in.H2, 0, 10)) return "hydrogen out of range (0 to 10 %)";
  if (outside(in.CO, 0, 3)) return "carbon monoxide out of range (0 to 3 %)";
  if (!std::isfinite(in.TREFHV) || !std::isfinite(in.TREFDR) || !std::isfinite(in.PREF) ||
      in.TREFHV <= 0 || in.TREFDR <= 0 || in.PREF <= 0)
    return "reference conditions must be positive temperatures and a positive pressure";
  if (in.method == 1) {
    console::MessageLog quiet;
    const double T0 = units::UNITS(60, "T", "F", "K", 0, quiet);
    const double P0 = units::UNITS(14.73, "P", "psia", "MPa", 0, quiet);
    const double HL = units::UNITS(477, "H", "Btu/ft^3", "MJ/m^3", 0, quiet);
    const double HH = units::UNITS(1150, "H", "Btu/ft^3", "MJ/m^3", 0, quiet);
    auto a = [](double T) { return 1 + 2.1113e-5 * (T - 273.15); };
    auto c = [](double T) { return 1 + 1.027e-4 * (T - 298.15); };
    auto rho = [](double T, double P) {
      return 28.96256 / ((5.91e-4 - 6.62e-7 * T) * T + 0.00831451 * T / P - 0.12527);
    };
    const double K =
        (a(T0) / a(in.TREFDR)) * (c(T0) / c(in.TREFHV)) * (rho(in.TREFDR, in.PREF) / rho(T0, P0));
    if (outside(in.HV, HL * K / 1.0005, HH * K * 1.0005))
      return "heating value out of range (" + std::to_string(HL * K) + " to " +
             std::to_string(HH * K) + " MJ/m^3)";
  }
  return {};
}

std::string joined(const console::MessageLog& log) {
  std::string text;
  for (const std::string& line : log.lines) {
    const std::string_view t = trim(line);
    if (t.empty()) continue;
    if (!text.empty()) text += ' ';
    text += t;
  }
  return text;
}

// Sets the gas up anew; an empty text means success.
template <class Gas>
std::string set_up(Gas& gas, const GasSpec& spec) {
  gas.messages().reset();
  if constexpr (std::is_same_v<Gas, DetailedGas>) {
    if (gas.set_composition(spec.percent)) return {};
    const std::string said = joined(gas.messages());
    return said.empty() ? "the composition has no components" : said;
  } else {
    const int IERR = gas.set_inputs(spec.gross);
    if (IERR == 0) return {};
    const std::string said = joined(gas.messages());
    return said.empty()
               ? "the gross inputs cannot be characterized (IERR " + std::to_string(IERR) + ")"
               : said;
  }
}

template <class Gas>
void run(Gas& gas, const GasSpec& spec, const std::vector<double>& T, const std::vector<double>& P,
         Batch& out) {
  if (std::string error = set_up(gas, spec); !error.empty()) {
    out.error = std::move(error);
    return;
  }
  out.ok = true;
  for (const double t : T) {
    for (const double p : P) {
      StateResult& r = out.states.emplace_back();
      r.T = t;
      r.P = p;
      if (!std::isfinite(t) || !std::isfinite(p)) {
        r.status = Status::bad_input;
        continue;
      }
      if (!gas.in_range(p, t)) {
        r.status = Status::out_of_range;
        continue;
      }
      // Each state as right after the set-up: the set-up leaves the caches as
      // they are after the base state.
      set_up(gas, spec);
      const Point pt = gas.point(p, t);
      for (const std::string& line : gas.messages().lines)
        if (!trim(line).empty()) r.messages.emplace_back(trim(line));
      bool no_root =
          !(std::isfinite(pt.D) && std::isfinite(pt.Z) && std::isfinite(pt.Fpv)) || pt.D <= 0;
      if constexpr (std::is_same_v<Gas, DetailedGas>)
        no_root = no_root || gas.method().last_code() == 3;
      if (no_root) {
        r.status = Status::no_root;
        continue;
      }
      r.status = r.messages.empty() ? Status::ok : Status::note;
      for (const Prop prop : out.props) {
        switch (prop) {
          case Prop::T:
            r.values.push_back(t);
            break;
          case Prop::P:
            r.values.push_back(p);
            break;
          case Prop::D:
            r.values.push_back(pt.D);
            break;
          case Prop::rho:
            r.values.push_back(pt.D * gas.MRMIX());
            break;
          case Prop::Z:
            r.values.push_back(pt.Z);
            break;
          case Prop::Fpv:
            r.values.push_back(pt.Fpv);
            break;
          case Prop::ZB:
            r.values.push_back(gas.ZB());
            break;
          case Prop::DB:
            r.values.push_back(gas.DB());
            break;
          case Prop::M:
            r.values.push_back(gas.MRMIX());
            break;
          default:
            r.values.push_back(NAN);
            break;
        }
      }
    }
  }
}

}  // namespace

GasText parse_gas_text(std::string_view text) {
  GasText out;
  bool any = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(",;\n", start);
    const std::string_view entry = trim(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!entry.empty()) {
      if (!read_entry(entry, out)) return out;
      any = true;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (!any) {
    out.error = "no components given";
    return out;
  }
  out.ok = true;
  return out;
}

Values parse_values(std::string_view text, char quantity) {
  Values out;
  std::string_view body = trim(text);
  std::string_view label = quantity == 'T' ? "K" : "MPa";
  const auto try_units = [&](const auto& table) {
    for (const UnitLabel& u : table) {
      if (body.size() > u.suffix.size() && body.ends_with(u.suffix)) {
        const std::string_view rest = body.substr(0, body.size() - u.suffix.size());
        // A unit follows a digit, a point or a blank, never a letter of a longer word.
        const char before = rest.back();
        if (std::isdigit(static_cast<unsigned char>(before)) || before == '.' || before == ' ') {
          body = trim(rest);
          label = u.label;
          return;
        }
      }
    }
  };
  if (quantity == 'T')
    try_units(kTemperatureUnits);
  else
    try_units(kPressureUnits);
  const char* what = quantity == 'T' ? "temperature" : "pressure";
  std::vector<double> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = body.find(':', start);
    const std::optional<double> x = read_number(body.substr(start, end - start));
    if (!x) {
      out.error = std::string("not a ") + what + ": \"" + std::string(trim(text)) + "\"";
      return out;
    }
    parts.push_back(*x);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (parts.size() == 1) {
    out.si.push_back(to_si(parts[0], quantity, label));
  } else if (parts.size() == 3) {
    const double first = parts[0], last = parts[1], step = parts[2];
    if (step == 0 || (last - first) / step < 0) {
      out.error = std::string("the ") + what + " step must lead from START to END";
      return out;
    }
    // Counted, not accumulated, so the last value is END when the step divides
    // the span; the small allowance keeps END despite the quotient's rounding.
    const double span = (last - first) / step;
    if (!(span < static_cast<double>(kMaxStates))) {
      out.error = std::string("too many ") + what + "s in the range";
      return out;
    }
    const auto n = static_cast<std::size_t>(std::floor(span + 1e-9)) + 1;
    for (std::size_t i = 0; i < n; ++i)
      out.si.push_back(to_si(first + static_cast<double>(i) * step, quantity, label));
  } else {
    out.error = std::string("a ") + what + " is a value or START:END:STEP";
    return out;
  }
  out.ok = true;
  return out;
}

std::vector<Prop> method_props(Method m) {
  switch (m) {
    case Method::detailed:
    case Method::gross:
      return {Prop::Z, Prop::D, Prop::Fpv, Prop::rho, Prop::ZB, Prop::DB, Prop::M};
    case Method::gerg2008:
      return {};
  }
  return {};
}

bool method_available(Method m) { return m != Method::gerg2008; }

Batch compute_batch(const GasSpec& gas, const std::vector<double>& T,
                    const std::vector<double>& P) {
  Batch out;
  if (!method_available(gas.method)) {
    out.error = "GERG-2008 is not in this build";
    return out;
  }
  if (T.empty() || P.empty()) {
    out.error = "no states to compute";
    return out;
  }
  if (T.size() > kMaxStates / P.size()) {
    out.error = "too many states: at most " + std::to_string(kMaxStates) + " at once";
    return out;
  }
  out.props = method_props(gas.method);
  out.states.reserve(T.size() * P.size());
  if (gas.method == Method::detailed) {
    DetailedGas g;
    run(g, gas, T, P, out);
  } else {
    if (std::string error = check_gross(gas.gross); !error.empty()) {
      out.error = std::move(error);
      return out;
    }
    GrossGas g;
    run(g, gas, T, P, out);
  }
  return out;
}

}  // namespace gasz::web
