// parse_gas_text, gross_description, gross_of_composition, reference_values,
// method_props, note_text and the batches: the page's fields into the library's
// parser, facade and summation method.
#include "web/batch.h"

#include <cmath>
#include <optional>
#include <span>

#include "console/display.h"
#include "gasz/parse.h"
#include "record/text.h"

namespace gasz::web {

namespace {

// The "\r" matters for text with CRLF line ends: lines are split at "\n" alone, which leaves a
// carriage return at the end of each.
std::string_view trim(std::string_view s) { return gasz::trim(s, " \t\r"); }

// One line of the paste box as items of the library's description: a line without
// "=" or ":" is a spreadsheet row, name and value split by its tab or last blank.
std::string as_items(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.find_first_of("=:") != std::string_view::npos) return std::string(line);
  // A tab wins over blanks. Without one the last blank splits, so a name may hold blanks itself:
  // "carbon dioxide 1.5" becomes "carbon dioxide=1.5".
  std::size_t cut = line.find('\t');
  if (cut == std::string_view::npos) cut = line.find_last_of(' ');
  if (cut == std::string_view::npos) return std::string(line);  // the parser says what is wrong
  // Both halves are trimmed again because only one separator character is cut out; in "methane
  // 90" two blanks would stay behind the name.
  return std::string(trim(line.substr(0, cut))) + "=" + std::string(trim(line.substr(cut + 1)));
}

}  // namespace

// Rewrites the lines into one comma-joined list and parses that in a single call: "methane 90", a
// blank line and "ethane 5" reach the parser as "methane=90,ethane=5". On a refusal ok stays false
// and percent all zero.
GasText parse_gas_text(std::string_view text) {
  std::string items;
  std::size_t pos = 0;
  // The test is <= because pos may equal the size after a final newline, where substr still gives
  // an empty line. The last line sets pos to size + 1, which ends the loop; substr would throw
  // there.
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
  // The reference conditions go in after gross_from_percent, whose result replaces the whole of
  // d.gross.
  d.gross.TREFHV = in.TREFHV;
  d.gross.TREFDR = in.TREFDR;
  d.gross.PREF = in.PREF;
  return d;
}

namespace {

// The page's field a refusal of the summation method names.
std::string field_of(heating::Status s, const char* combustion, const char* metering,
                     const char* pressure) {
  // The caller passes its own field names because the two panels name the same conditions
  // differently ("trefhv" here, "combustion" there). A status that is not about a reference
  // condition is put down to the gas.
  switch (s) {
    case heating::Status::combustion_T:
      return combustion;
    case heating::Status::metering_T:
      return metering;
    case heating::Status::metering_P:
      return pressure;
    default:
      return "gas";
  }
}

}  // namespace

bool gross_of_composition(const std::array<double, 21>& percent, int method,
                          const heating::GrossReference& ref, model::GasDescription& out,
                          std::string& why, std::string& field) {
  // Starts from a fresh description, so nothing of an earlier gas stays in out. On a refusal out
  // is already partly filled; use it only when the result is true.
  out = model::GasDescription{};
  out.has_composition = false;
  out.gross_of_composition = true;
  out.percent = percent;
  const heating::Outcome o = heating::gross_inputs(percent, method, ref, out.gross);
  if (o.ok()) return true;
  why = "the gross inputs of the composition: " + o.message;
  field = field_of(o.status, "trefhv", "trefdr", "pref");
  return false;
}

ReferenceValues reference_values(const std::array<double, 21>& percent, std::string_view combustion,
                                 std::string_view metering, std::string_view pressure) {
  ReferenceValues out;
  model::GasDescription d;
  d.percent = percent;
  // Each row's "to" is a reference into d.reference, so the loop below writes parsed values
  // straight into the description that summation reads. The first text that fails ends the call,
  // and its row supplies the field name.
  const struct {
    std::string_view text;
    parse::Quantity q;
    double& to;
    const char* field;
    const char* name;
  } given[] = {
      {combustion, parse::Quantity::T, d.reference.combustion_T, "combustion", "combustion"},
      {metering, parse::Quantity::T, d.reference.metering_T, "metering", "metering"},
      {pressure, parse::Quantity::P, d.reference.metering_P, "pressure", "metering pressure"},
  };
  for (const auto& g : given) {
    parse::Error err;
    const std::optional<double> x = parse::value(g.text, g.q, err);
    if (!x) {
      out.error = std::string(g.name) + ": " + err.message;
      out.field = g.field;
      return out;
    }
    g.to = *x;
  }
  const heating::Outcome o = model::summation(d, std::nullopt, std::nullopt, out.result);
  if (!o.ok()) {
    out.error = o.message;
    out.field = field_of(o.status, "combustion", "metering", "pressure");
    return out;
  }
  out.ok = true;
  return out;
}

// The order of this list is also the order of the values Run::compute writes for each state, and
// the page gets the names from the same list.
std::vector<Prop> method_props(model::Method m) {
  std::vector<Prop> out;
  // The page plots properties of the states: the gross inputs and the reference
  // properties are one value a gas.
  for (const PropInfo& p : kProps)
    if (p.prop != Prop::T && p.prop != Prop::P && p.prop != Prop::HV && p.prop != Prop::RD &&
        !p.reference && model::offers(m, p.prop))
      out.push_back(p.prop);
  return out;
}

// note_texts in bind.cpp calls this for each number from 0 to NoteReason::other, and the page uses
// a state's note number as index into that array. A new reason therefore belongs before other.
std::string_view note_text(NoteReason r) {
  switch (r) {
    case NoteReason::none:
      return "";
    case NoteReason::default_density:
      return "a root past the equation's usual density limit, found by the default procedure";
    case NoteReason::denser_roots:
      return "gas-branch root: denser roots exist at this pressure (two-phase or metastable "
             "state possible)";
    case NoteReason::dense_root:
      return "dense root: no gas-branch root at this pressure";
    case NoteReason::other:
      break;
  }
  return "a noted root";
}

bool grid_states(const std::vector<double>& T, const std::vector<double>& P,
                 std::vector<model::State>& out, std::string& error) {
  out.clear();
  if (T.empty() || P.empty()) {
    error = "no states to compute";
    return false;
  }
  // Dividing instead of multiplying keeps the test clear of overflow, and the check above rules
  // out a zero divisor. With 3 temperatures and 70000 pressures, 200000 / 70000 is 2 and 3 > 2, so
  // the 210000 states are refused.
  if (T.size() > kMaxStates / P.size()) {
    error = "too many states: at most " + std::to_string(kMaxStates) + " at once";
    return false;
  }
  out.reserve(T.size() * P.size());
  for (const double t : T)
    for (const double p : P) out.push_back({t, p});
  return true;
}

// The result is read off error, so error must be empty on entry: an old message would make a good
// count return false.
bool states_fit(std::size_t n, std::string& error) {
  if (n == 0)
    error = "no states to compute";
  else if (n > kMaxStates)
    error = "too many states: at most " + std::to_string(kMaxStates) + " at once";
  return error.empty();
}

Batch set_up_batch(model::Method m, const model::GasDescription& gas,
                   std::vector<model::State> states) {
  Batch out;
  out.method = m;
  if (!states_fit(states.size(), out.error)) return out;
  // A null gas means refusal, with the reason in out.error. Returning before ok is set leaves
  // states empty, and compute_part then does nothing.
  out.gas = model::Gas::set_up(m, gas, out.error);
  if (!out.gas) return out;
  out.ok = true;
  out.note = out.gas->outside_inputs();
  out.props = method_props(m);
  out.states = std::move(states);
  // Sized from out.states, since the states parameter has just been moved from. The three vectors
  // share one index.
  out.results.resize(out.states.size());
  out.notes.assign(out.states.size(), NoteReason::none);
  return out;
}

NoteReason note_reason(const model::Gas& gas, const model::State& s,
                       std::unique_ptr<Gerg2008Gas>& gerg) {
  if (gas.method() == model::Method::detailed) return NoteReason::default_density;
  if (gas.method() != model::Method::gerg2008) return NoteReason::other;
  // The solver is built at the first noted state and reused for later ones, so gerg must stay with
  // one gas. It is kept even when it is not ready, so a refused composition is not tried again.
  if (!gerg) {
    gerg = std::make_unique<Gerg2008Gas>();
    std::array<Gerg2008Amount, 21> amounts;
    for (std::size_t i = 0; i < amounts.size(); ++i)
      amounts[i] = {parse::kComponents[i].name, gas.description().percent[i]};
    gerg->set_composition(amounts);
  }
  if (!gerg->ready()) return NoteReason::other;
  // Solves the density again just to learn which root it is; the pressure comes before the
  // temperature here, unlike in State.
  switch (gerg->density(s.P, s.T, true).root) {
    case gerg::Root::gas_denser:
      return NoteReason::denser_roots;
    case gerg::Root::dense:
      return NoteReason::dense_root;
    default:
      return NoteReason::other;
  }
}

void compute_part(Batch& b, std::size_t begin, std::size_t end) {
  // A range past the end is refused whole, not shortened, so callers clamp first as Run::compute
  // does. The test of ok also guards the use of b.gas below.
  if (!b.ok || begin >= end || end > b.states.size()) return;
  // One thread: the WebAssembly build has none to spare.
  model::Options opt;
  opt.properties = model::method_info(b.method).helmholtz;
  opt.threads = 1;
  opt.extrapolate = b.extrapolate;
  opt.phase_check = b.phase_check;
  // Both spans start at the same offset, so each result lands at the index of its state.
  const std::span<const model::State> in(b.states.data() + begin, end - begin);
  const std::span<model::Result> out(b.results.data() + begin, end - begin);
  model::compute_batch(*b.gas, in, out, opt);
  // Runs after the batch because it reads the new statuses. States without a note are set back to
  // none, so computing a part again leaves no old reason.
  for (std::size_t k = begin; k < end; ++k)
    b.notes[k] = b.results[k].status == Status::note ? note_reason(*b.gas, b.states[k], b.gerg)
                                                     : NoteReason::none;
}

Batch compute_batch(model::Method m, const model::GasDescription& gas, const std::vector<double>& T,
                    const std::vector<double>& P, bool extrapolate) {
  std::vector<model::State> states;
  Batch out;
  if (!grid_states(T, P, states, out.error)) return out;
  // This assignment replaces the whole batch, so extrapolate can only be set after it.
  out = set_up_batch(m, gas, std::move(states));
  out.extrapolate = extrapolate;
  compute_part(out, 0, out.states.size());
  return out;
}

}  // namespace gasz::web
