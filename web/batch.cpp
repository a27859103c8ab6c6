// parse_gas_text, check_gross, gross_description, method_props and compute_batch: the page's fields
// into the library's parser and facade.
#include "web/batch.h"

#include <cmath>

#include "console/display.h"
#include "gasz/parse.h"
#include "units/units.h"

namespace gasz::web {

namespace {

std::string_view trim(std::string_view s) {
  constexpr std::string_view blank = " \t\r";
  while (!s.empty() && blank.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && blank.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

// One line of the paste box as items of the library's description: a line without
// "=" or ":" is a spreadsheet row, name and value split by its tab or last blank.
std::string as_items(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.find_first_of("=:") != std::string_view::npos) return std::string(line);
  std::size_t cut = line.find('\t');
  if (cut == std::string_view::npos) cut = line.find_last_of(' ');
  if (cut == std::string_view::npos) return std::string(line);  // the parser says what is wrong
  return std::string(trim(line.substr(0, cut))) + "=" + std::string(trim(line.substr(cut + 1)));
}

}  // namespace

GasText parse_gas_text(std::string_view text) {
  std::string items;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = as_items(text.substr(pos, end - pos));
    if (!line.empty()) {
      if (!items.empty()) items += ',';
      items += line;
    }
    pos = end + 1;
  }
  GasText out;
  parse::GasText g;
  parse::Error err;
  if (!parse::gas(items, g, err)) {
    // The command-line tool's pointer means nothing here: the table lists the names.
    out.error = parse::with_component_hint(err.message, "");
    return out;
  }
  out.ok = true;
  out.note = g.note;
  out.percent = g.percent;
  return out;
}

std::string check_gross(const GrossFields& in) {
  if (in.input != 1 && in.input != 2) return "gross input method must be 1 or 2";
  auto outside = [](double x, double lo, double hi) { return !(x >= lo && x <= hi); };
  if (outside(in.RELDEN, 0.554, 0.87)) return "relative density out of range (0.554 to 0.87)";
  if (in.input == 2 && outside(in.N2, 0, 50)) return "nitrogen out of range (0 to 50 %)";
  if (outside(in.CO2, 0, 30)) return "carbon dioxide out of range (0 to 30 %)";
  if (outside(in.H2, 0, 10)) return "hydrogen out of range (0 to 10 %)";
  if (outside(in.CO, 0, 3)) return "carbon monoxide out of range (0 to 3 %)";
  if (!std::isfinite(in.TREFHV) || !std::isfinite(in.TREFDR) || !std::isfinite(in.PREF) ||
      in.TREFHV <= 0 || in.TREFDR <= 0 || in.PREF <= 0)
    return "reference conditions must be positive temperatures and a positive pressure";
  if (in.input == 1) {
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

model::GasDescription gross_description(const GrossFields& in) {
  model::GasDescription d;
  d.has_composition = false;
  model::GrossDescription& g = d.gross;
  g.method = in.input;
  // Percents to fractions as the gross menu turns them.
  g.HV = in.input == 1 ? in.HV : 0;
  g.RELDEN = in.RELDEN;
  g.N2 = in.input == 2 ? in.N2 / 100 : 0;
  g.CO2 = in.CO2 / 100;
  g.H2 = in.H2 / 100;
  g.CO = in.CO / 100;
  g.TREFHV = in.TREFHV;
  g.TREFDR = in.TREFDR;
  g.PREF = in.PREF;
  return d;
}

std::vector<Prop> method_props(model::Method m) {
  std::vector<Prop> out;
  // The page plots properties of the states: the reference properties are one value a gas.
  for (const PropInfo& p : kProps)
    if (p.prop != Prop::T && p.prop != Prop::P && !p.reference && model::offers(m, p.prop))
      out.push_back(p.prop);
  return out;
}

Batch compute_batch(model::Method m, const model::GasDescription& gas, const std::vector<double>& T,
                    const std::vector<double>& P) {
  Batch out;
  if (T.empty() || P.empty()) {
    out.error = "no states to compute";
    return out;
  }
  if (T.size() > kMaxStates / P.size()) {
    out.error = "too many states: at most " + std::to_string(kMaxStates) + " at once";
    return out;
  }
  out.gas = model::Gas::set_up(m, gas, out.error);
  if (!out.gas) return out;
  out.ok = true;
  out.props = method_props(m);
  out.states.reserve(T.size() * P.size());
  for (const double t : T)
    for (const double p : P) out.states.push_back({t, p});
  out.results.resize(out.states.size());
  // One thread: the WebAssembly build has none to spare.
  model::Options opt;
  opt.properties = model::method_info(m).helmholtz;
  opt.threads = 1;
  model::compute_batch(*out.gas, out.states, out.results, opt);
  return out;
}

}  // namespace gasz::web
