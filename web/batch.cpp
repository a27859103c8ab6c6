// parse_gas_text, gross_description, method_props and compute_batch: the page's fields
// into the library's parser and facade.
#include "web/batch.h"

#include "console/display.h"
#include "gasz/parse.h"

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

model::GasDescription gross_description(const GrossFields& in) {
  model::GasDescription d;
  d.has_composition = false;
  d.gross = model::gross_from_percent(in.input, in.HV, in.RELDEN, in.N2, in.CO2, in.H2, in.CO);
  d.gross.TREFHV = in.TREFHV;
  d.gross.TREFDR = in.TREFDR;
  d.gross.PREF = in.PREF;
  return d;
}

std::vector<Prop> method_props(model::Method m) {
  std::vector<Prop> out;
  for (const PropInfo& p : kProps)
    if (p.prop != Prop::T && p.prop != Prop::P && model::offers(m, p.prop)) out.push_back(p.prop);
  return out;
}

Batch compute_batch(model::Method m, const model::GasDescription& gas, const std::vector<double>& T,
                    const std::vector<double>& P, bool extrapolate) {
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
  out.note = out.gas->outside_inputs();
  out.props = method_props(m);
  out.states.reserve(T.size() * P.size());
  for (const double t : T)
    for (const double p : P) out.states.push_back({t, p});
  out.results.resize(out.states.size());
  // One thread: the WebAssembly build has none to spare.
  model::Options opt;
  opt.properties = model::method_info(m).helmholtz;
  opt.threads = 1;
  opt.extrapolate = extrapolate;
  model::compute_batch(*out.gas, out.states, out.results, opt);
  return out;
}

}  // namespace gasz::web
