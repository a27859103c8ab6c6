// The JavaScript face of the library for the calculator page (embind):
// vocabulary, components, methods, parseGas, parseValues, displayUnits, toDisplay,
// toDisplayAll, toDisplayEach, noteTexts, readStates, calorificValues and the classes
// Run and RowsRun.
// Plain objects and arrays go both ways; numbers cross as doubles, unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gasz/heating.h"
#include "gasz/parse.h"
#include "record/components.h"
#include "web/batch.h"
#include "web/display_units.h"
#include "web/gas_rows.h"
#include "web/states_file.h"

namespace gasz::web {
namespace {

using emscripten::val;

val str(std::string_view s) { return val(std::string(s)); }

template <class T>
val array_of(const T& items) {
  val a = val::array();
  for (const auto& x : items) a.call<void>("push", x);
  return a;
}

val prop_names(const std::vector<Prop>& props) {
  val a = val::array();
  for (const Prop p : props) a.call<void>("push", str(prop_info(p).name));
  return a;
}

val vocabulary() {
  val props = val::array();
  for (const PropInfo& p : kProps) {
    val o = val::object();
    o.set("name", str(p.name));
    o.set("unit", str(p.unit));
    o.set("helmholtz", p.helmholtz);
    o.set("description", str(p.description));
    props.call<void>("push", o);
  }
  val statuses = val::array();
  for (const StatusInfo& s : kStatuses) {
    val o = val::object();
    o.set("text", str(s.text));
    o.set("failure", s.failure);
    o.set("web", str(s.web));
    statuses.call<void>("push", o);
  }
  // The output unit systems as {system: {property: label}}, the labels of gasz --units.
  val systems = val::object();
  for (const parse::UnitSystem& u : parse::kUnitSystems) {
    const parse::OutputUnits labels = parse::output_units(u);
    val o = val::object();
    for (std::string_view p : parse::kUnitProps) o.set(str(p), str(labels.of(p)));
    systems.set(str(u.name), o);
  }
  val out = val::object();
  out.set("props", props);
  out.set("statuses", statuses);
  out.set("unitSystems", systems);
  return out;
}

val components() {
  val a = val::array();
  for (const ComponentInfo& c : kGasComponents) a.call<void>("push", str(c.lower));
  return a;
}

// The facade's methods as they are in this build: a method that joins the library
// (or gains the Helmholtz properties) appears here without more binding code.
val methods() {
  val a = val::array();
  for (const model::MethodInfo& m : model::kMethods) {
    val o = val::object();
    o.set("name", str(m.name));
    o.set("description", str(m.description));
    o.set("available", m.available);
    o.set("composition", m.composition);
    o.set("helmholtz", m.helmholtz);
    o.set("props", prop_names(method_props(m.method)));
    a.call<void>("push", o);
  }
  return a;
}

// The paste box: a composition by name, or the reason it is none.
val parse_gas(const std::string& text) {
  const GasText g = parse_gas_text(text);
  val out = val::object();
  out.set("ok", g.ok);
  out.set("error", g.error);
  out.set("note", g.note);
  out.set("percent", array_of(g.percent));
  return out;
}

// A temperature or pressure field: a value or START:END:STEP, in K or MPa.
val parse_values(const std::string& text, const std::string& quantity) {
  std::vector<double> v;
  parse::Error err;
  const bool ok =
      parse::values(text, quantity == "T" ? parse::Quantity::T : parse::Quantity::P, v, err);
  val out = val::object();
  out.set("ok", ok);
  const char* what = quantity == "T" ? "temperature" : "pressure";
  out.set("error", ok ? std::string() : std::string(what) + ": " + err.message);
  out.set("values", array_of(v));
  return out;
}

// A property in a unit system's display unit; M is the molar mass for the mass-based
// densities. The labels of every column of a system come from displayUnits.
double to_display_js(const std::string& prop, const std::string& label, double x, double M) {
  const std::optional<Prop> p = find_prop(prop);
  return p ? to_display(*p, label, x, M) : x;
}

// The same for many values at once (a Float64Array or an array), for a table's
// column or a curve: one call instead of one per value.
val to_display_all(const std::string& prop, const std::string& label, const val& xs, double M) {
  std::vector<double> v = emscripten::convertJSArrayToNumberVector<double>(xs);
  if (const std::optional<Prop> p = find_prop(prop))
    for (double& x : v) x = to_display(*p, label, x, M);
  return val::global("Float64Array").new_(emscripten::typed_memory_view(v.size(), v.data()));
}

// The same with a molar mass for each value (a file of analyses, a gas per row).
val to_display_each(const std::string& prop, const std::string& label, const val& xs,
                    const val& Ms) {
  std::vector<double> v = emscripten::convertJSArrayToNumberVector<double>(xs);
  const std::vector<double> M = emscripten::convertJSArrayToNumberVector<double>(Ms);
  if (const std::optional<Prop> p = find_prop(prop))
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = to_display(*p, label, v[i], i < M.size() ? M[i] : 0);
  return val::global("Float64Array").new_(emscripten::typed_memory_view(v.size(), v.data()));
}

val display_units(int system) {
  val out = val::object();
  for (const PropInfo& p : kProps) out.set(str(p.name), str(display_label(system, p.prop)));
  return out;
}

val note_texts() {
  val a = val::array();
  for (int r = 0; r <= static_cast<int>(NoteReason::other); ++r)
    a.call<void>("push", str(note_text(static_cast<NoteReason>(r))));
  return a;
}

double number(const val& o, const char* key, double fallback) {
  const val v = o[key];
  return v.isNumber() ? v.as<double>() : fallback;
}

template <class T>
val typed_copy(const char* type, const std::vector<T>& v) {
  return val::global(type).new_(emscripten::typed_memory_view(v.size(), v.data()));
}

// A computed part as the worker hands it on: { T, P, status, note, values } as typed arrays.
val part_of(const std::vector<double>& T, const std::vector<double>& P,
            const std::vector<std::uint8_t>& status, const std::vector<std::uint8_t>& note,
            const std::vector<double>& values) {
  val out = val::object();
  out.set("T", typed_copy("Float64Array", T));
  out.set("P", typed_copy("Float64Array", P));
  out.set("status", typed_copy("Uint8Array", status));
  out.set("note", typed_copy("Uint8Array", note));
  out.set("values", typed_copy("Float64Array", values));
  return out;
}

void add_row_gases(const StatesFile& f, val& out) {
  out.set("perRow", f.gas_per_row);
  if (!f.gas_per_row) return;
  std::vector<double> percent;
  percent.reserve(f.gases.size() * 21);
  for (const std::array<double, 21>& g : f.gases) percent.insert(percent.end(), g.begin(), g.end());
  out.set("percent", typed_copy("Float64Array", percent));
  out.set("components", array_of(f.component_columns));
  out.set("normalized", static_cast<double>(f.normalized));
}

// A states file as the command-line tool's -i reads it: { ok, error, line, T, P
// (Float64Array, K and MPa), columns: [T name, P name] }; a file of analyses also
// { perRow: true, percent (Float64Array, 21 mole percents a row), components (the
// header's names), normalized (rows whose amounts did not add up to 100) }.
val read_states(const std::string& text) {
  const StatesFile f = read_states_file(text);
  val out = val::object();
  out.set("ok", f.ok);
  out.set("error", f.error);
  out.set("line", static_cast<double>(f.line));
  std::vector<double> T, P;
  T.reserve(f.states.size());
  P.reserve(f.states.size());
  for (const model::State& s : f.states) {
    T.push_back(s.T);
    P.push_back(s.P);
  }
  out.set("T", typed_copy("Float64Array", T));
  out.set("P", typed_copy("Float64Array", P));
  val columns = val::array();
  columns.call<void>("push", f.T_column);
  columns.call<void>("push", f.P_column);
  out.set("columns", columns);
  add_row_gases(f, out);
  return out;
}

// The calorific-value panel: the summation method on 21 mole percents at reference
// conditions as text ("15 C", "101.325 kPa"): { ok, error, field (the one a refusal
// names: combustion, metering, pressure or gas), combustion, metering (the table
// columns chosen, in degC), values: [{ name, unit, meaning, value }] (the vocabulary's
// units) }.
val calorific_values(const val& percent, const std::string& combustion, const std::string& metering,
                     const std::string& pressure) {
  std::array<double, 21> x{};
  if (percent.isArray()) {
    const std::vector<double> v = emscripten::vecFromJSArray<double>(percent);
    for (std::size_t i = 0; i < v.size() && i < x.size(); ++i) x[i] = v[i];
  }
  const ReferenceValues r = reference_values(x, combustion, metering, pressure);
  val out = val::object();
  out.set("ok", r.ok);
  out.set("error", r.error);
  out.set("field", r.field);
  val values = val::array();
  if (r.ok) {
    out.set("combustion", str(r.result.combustion_label));
    out.set("metering", str(r.result.metering_label));
    for (const heating::Quantity& q : heating::kQuantities) {
      val o = val::object();
      o.set("name", str(q.name));
      o.set("unit", str(q.unit));
      o.set("meaning", str(q.meaning));
      o.set("value", (r.result.*q.value).value);
      values.call<void>("push", o);
    }
  }
  out.set("values", values);
  return out;
}

// One method's run, set up once and computed in parts so that the worker can report
// its progress between them. The request:
//   { method, percent[21] | gross{input, hv, relden, n2, co2, h2, co (mole %), trefhv,
//     trefdr, pref} | percent[21] and grossOf{input, trefhv, trefdr, pref} (the gross
//     method on the inputs computed from the composition), and T[], P[] (every pair,
//     T major) or stateT[], stateP[] (pairs) }
class Run {
 public:
  explicit Run(const val& request) {
    const std::string name =
        request["method"].isString() ? request["method"].as<std::string>() : "";
    const std::optional<model::Method> m = model::find_method(name);
    if (!m) {
      batch_.error = "unknown method \"" + name + "\"";
      return;
    }
    model::GasDescription desc;
    const val of = request["grossOf"];
    const bool composition = model::method_info(*m).composition;
    if (composition || !(of.isUndefined() || of.isNull())) {
      if (!request["percent"].isArray()) {
        batch_.error = "no composition given";
        field_ = "gas";
        return;
      }
      const std::vector<double> x = emscripten::vecFromJSArray<double>(request["percent"]);
      std::array<double, 21> percent{};
      for (std::size_t i = 0; i < x.size() && i < percent.size(); ++i) percent[i] = x[i];
      desc.percent = percent;
      if (!composition) {
        const heating::GrossReference ref{number(of, "trefhv", 298.15),
                                          number(of, "trefdr", 273.15),
                                          number(of, "pref", 0.101325)};
        if (!gross_of_composition(percent, static_cast<int>(number(of, "input", 1)), ref, desc,
                                  batch_.error, field_))
          return;
      }
    } else {
      const val g = request["gross"];
      if (g.isUndefined() || g.isNull()) {
        batch_.error = "no gross inputs given";
        return;
      }
      GrossFields f;
      f.input = static_cast<int>(number(g, "input", 1));
      f.HV = number(g, "hv", NAN);
      f.RELDEN = number(g, "relden", NAN);
      f.N2 = number(g, "n2", 0);
      f.CO2 = number(g, "co2", 0);
      f.H2 = number(g, "h2", 0);
      f.CO = number(g, "co", 0);
      f.TREFHV = number(g, "trefhv", f.TREFHV);
      f.TREFDR = number(g, "trefdr", f.TREFDR);
      f.PREF = number(g, "pref", f.PREF);
      desc = gross_description(f);
    }
    std::vector<model::State> states;
    if (!request["stateT"].isUndefined()) {
      const auto T = emscripten::convertJSArrayToNumberVector<double>(request["stateT"]);
      const auto P = emscripten::convertJSArrayToNumberVector<double>(request["stateP"]);
      if (T.size() != P.size()) {
        batch_.error = "as many temperatures as pressures are needed";
        return;
      }
      states.reserve(T.size());
      for (std::size_t k = 0; k < T.size(); ++k) states.push_back({T[k], P[k]});
    } else if (!grid_states(emscripten::convertJSArrayToNumberVector<double>(request["T"]),
                            emscripten::convertJSArrayToNumberVector<double>(request["P"]), states,
                            batch_.error)) {
      return;
    }
    batch_ = set_up_batch(*m, desc, std::move(states));
    batch_.extrapolate = request["extrapolate"].isTrue();
    batch_.phase_check = !request["phaseCheck"].isFalse();
  }

  bool ok() const { return batch_.ok; }
  std::string error() const { return batch_.error; }
  std::size_t size() const { return batch_.states.size(); }
  double molar_mass() const { return batch_.gas ? batch_.gas->M() : 0; }
  // Empty, or the gross input that puts every state out of range.
  std::string note() const { return batch_.note; }
  val props() const { return prop_names(batch_.props); }
  // Empty, or the page's field a refusal of the gross inputs of a composition names.
  std::string error_field() const { return field_; }

  // The gross inputs computed from the composition (a request with grossOf), contents
  // in mole percent as the gross fields take them, at their reference conditions (K,
  // MPa): { input, hv (method 1), relden, n2 (method 2), co2, h2, co, trefhv, trefdr,
  // pref }; null otherwise.
  val gross_inputs() const {
    if (!batch_.gas || !batch_.gas->description().gross_of_composition) return val::null();
    const model::GrossDescription& g = batch_.gas->description().gross;
    val o = val::object();
    o.set("input", g.method);
    if (g.method == 1) o.set("hv", g.HV);
    o.set("relden", g.RELDEN);
    if (g.method == 2) o.set("n2", g.N2 * 100);
    o.set("co2", g.CO2 * 100);
    o.set("h2", g.H2 * 100);
    o.set("co", g.CO * 100);
    o.set("trefhv", g.TREFHV);
    o.set("trefdr", g.TREFDR);
    o.set("pref", g.PREF);
    return o;
  }

  // States [begin, end): { T, P (Float64Array), status, note (Uint8Array: the index
  // of the vocabulary's status and of noteTexts), values (Float64Array, the props in
  // order for each state; NaN where a state failed) }.
  val compute(std::size_t begin, std::size_t end) {
    end = std::min(end, batch_.states.size());
    begin = std::min(begin, end);
    compute_part(batch_, begin, end);
    const std::size_t n = end - begin, k = batch_.props.size();
    std::vector<double> T(n), P(n), values(n * k);
    std::vector<std::uint8_t> status(n), note(n);
    for (std::size_t i = 0; i < n; ++i) {
      const model::State& st = batch_.states[begin + i];
      const model::Result& r = batch_.results[begin + i];
      T[i] = st.T;
      P[i] = st.P;
      status[i] = static_cast<std::uint8_t>(r.status);
      note[i] = static_cast<std::uint8_t>(batch_.notes[begin + i]);
      for (std::size_t j = 0; j < k; ++j)
        values[i * k + j] =
            is_failure(r.status) ? NAN : model::prop_value(batch_.props[j], st, r, *batch_.gas);
    }
    return part_of(T, P, status, note, values);
  }

 private:
  Batch batch_;
  std::string field_;
};

// A file of analyses, each row its own gas, computed in parts as Run is. The request:
//   { method, stateT[], stateP[], rowPercent (21 mole percents a row), grossOf{input,
//     trefhv, trefdr, pref} (the gross method: how each row's inputs are computed),
//     extrapolate, phaseCheck }
class RowsRun {
 public:
  explicit RowsRun(const val& request) {
    const std::string name =
        request["method"].isString() ? request["method"].as<std::string>() : "";
    const std::optional<model::Method> m = model::find_method(name);
    if (!m) {
      rows_.error = "unknown method \"" + name + "\"";
      return;
    }
    const auto T = emscripten::convertJSArrayToNumberVector<double>(request["stateT"]);
    const auto P = emscripten::convertJSArrayToNumberVector<double>(request["stateP"]);
    const auto x = emscripten::convertJSArrayToNumberVector<double>(request["rowPercent"]);
    if (T.size() != P.size() || x.size() != 21 * T.size()) {
      rows_.error = "a temperature, a pressure and a gas for every row are needed";
      return;
    }
    std::vector<model::State> states(T.size());
    std::vector<std::array<double, 21>> gases(T.size());
    for (std::size_t k = 0; k < T.size(); ++k) {
      states[k] = {T[k], P[k]};
      std::copy_n(x.begin() + static_cast<std::ptrdiff_t>(21 * k), 21, gases[k].begin());
    }
    const val of = request["grossOf"];
    const bool given = !(of.isUndefined() || of.isNull());
    const heating::GrossReference ref{given ? number(of, "trefhv", 298.15) : 298.15,
                                      given ? number(of, "trefdr", 273.15) : 273.15,
                                      given ? number(of, "pref", 0.101325) : 0.101325};
    rows_ = set_up_rows(*m, std::move(states), std::move(gases),
                        given ? static_cast<int>(number(of, "input", 1)) : 1, ref);
    rows_.extrapolate = request["extrapolate"].isTrue();
    rows_.phase_check = !request["phaseCheck"].isFalse();
  }

  bool ok() const { return rows_.ok; }
  std::string error() const { return rows_.error; }
  std::string error_field() const { return rows_.field; }
  std::size_t size() const { return rows_.states.size(); }
  val props() const { return prop_names(rows_.props); }
  // Empty, or the first row whose gas could not be set up among those computed so far:
  // "row 2: why (and 3 more rows without a gas)".
  std::string refusal() const {
    if (rows_.refused == 0) return "";
    return "row " + std::to_string(rows_.first_refused + 1) + ": " + rows_.refused_why +
           (rows_.refused > 1
                ? " (and " + std::to_string(rows_.refused - 1) + " more rows without a gas)"
                : "");
  }

  // Rows [begin, end): as Run::compute, with M (Float64Array: each row's molar mass,
  // 0 for a row without a gas).
  val compute(std::size_t begin, std::size_t end) {
    end = std::min(end, rows_.states.size());
    begin = std::min(begin, end);
    compute_rows(rows_, begin, end);
    const std::size_t n = end - begin, k = rows_.props.size();
    std::vector<double> T(n), P(n);
    std::vector<std::uint8_t> status(n), note(n);
    for (std::size_t i = 0; i < n; ++i) {
      T[i] = rows_.states[begin + i].T;
      P[i] = rows_.states[begin + i].P;
      status[i] = static_cast<std::uint8_t>(rows_.status[begin + i]);
      note[i] = static_cast<std::uint8_t>(rows_.notes[begin + i]);
    }
    const std::vector<double> values(rows_.values.begin() + static_cast<std::ptrdiff_t>(begin * k),
                                     rows_.values.begin() + static_cast<std::ptrdiff_t>(end * k));
    const std::vector<double> M(rows_.M.begin() + static_cast<std::ptrdiff_t>(begin),
                                rows_.M.begin() + static_cast<std::ptrdiff_t>(end));
    val out = part_of(T, P, status, note, values);
    out.set("M", typed_copy("Float64Array", M));
    return out;
  }

 private:
  GasRows rows_;
};

}  // namespace
}  // namespace gasz::web

EMSCRIPTEN_BINDINGS(gasz) {
  using namespace gasz::web;
  emscripten::function("vocabulary", &vocabulary);
  emscripten::function("components", &components);
  emscripten::function("methods", &methods);
  emscripten::function("parseGas", &parse_gas);
  emscripten::function("parseValues", &parse_values);
  emscripten::function("toDisplay", &to_display_js);
  emscripten::function("toDisplayAll", &to_display_all);
  emscripten::function("toDisplayEach", &to_display_each);
  emscripten::function("displayUnits", &display_units);
  emscripten::function("noteTexts", &note_texts);
  emscripten::function("readStates", &read_states);
  emscripten::function("calorificValues", &calorific_values);
  emscripten::class_<Run>("Run")
      .constructor<const val&>()
      .function("ok", &Run::ok)
      .function("error", &Run::error)
      .function("size", &Run::size)
      .function("molarMass", &Run::molar_mass)
      .function("note", &Run::note)
      .function("props", &Run::props)
      .function("errorField", &Run::error_field)
      .function("grossInputs", &Run::gross_inputs)
      .function("compute", &Run::compute);
  emscripten::class_<RowsRun>("RowsRun")
      .constructor<const val&>()
      .function("ok", &RowsRun::ok)
      .function("error", &RowsRun::error)
      .function("errorField", &RowsRun::error_field)
      .function("size", &RowsRun::size)
      .function("props", &RowsRun::props)
      .function("refusal", &RowsRun::refusal)
      .function("compute", &RowsRun::compute);
}
