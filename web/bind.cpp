// The JavaScript face of the library for the calculator page (embind):
// vocabulary, components, methods, parseGas, parseValues, units, compute.
// Plain objects and arrays go both ways; numbers cross as doubles, unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/display.h"
#include "gasz/parse.h"
#include "units/units.h"
#include "web/batch.h"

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
  for (const parse::Component& c : parse::kComponents) a.call<void>("push", str(c.name));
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

// UNITS for the display; M is the molar mass for the mass-based densities.
double units_js(double x, const std::string& quantity, const std::string& from,
                const std::string& to, double M) {
  console::MessageLog quiet;
  return units::UNITS(x, quantity, from, to, M, quiet);
}

double number(const val& o, const char* key, double fallback) {
  const val v = o[key];
  return v.isNumber() ? v.as<double>() : fallback;
}

val failed(const std::string& error) {
  val out = val::object();
  out.set("ok", false);
  out.set("error", error);
  return out;
}

// { method, percent[21] | gross{input, hv, relden, n2, co2, h2, co (mole %), trefhv,
// trefdr, pref}, T[], P[] } -> { ok, error, props[], states[{T, P, status, failure,
// values{name: x}}] }
val compute(const val& request) {
  const std::string name = request["method"].isString() ? request["method"].as<std::string>() : "";
  const std::optional<model::Method> m = model::find_method(name);
  if (!m) return failed("unknown method \"" + name + "\"");
  model::GasDescription desc;
  if (model::method_info(*m).composition) {
    if (!request["percent"].isArray()) return failed("no composition given");
    const std::vector<double> x = emscripten::vecFromJSArray<double>(request["percent"]);
    for (std::size_t i = 0; i < x.size() && i < desc.percent.size(); ++i) desc.percent[i] = x[i];
  } else {
    const val g = request["gross"];
    if (g.isUndefined() || g.isNull()) return failed("no gross inputs given");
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
    if (const std::string why = check_gross(f); !why.empty()) return failed(why);
    desc = gross_description(f);
  }
  const std::vector<double> T = emscripten::vecFromJSArray<double>(request["T"]);
  const std::vector<double> P = emscripten::vecFromJSArray<double>(request["P"]);

  const Batch b = compute_batch(*m, desc, T, P);
  if (!b.ok) return failed(b.error);
  val out = val::object();
  out.set("ok", true);
  out.set("error", std::string());
  out.set("props", prop_names(b.props));
  val states = val::array();
  for (std::size_t k = 0; k < b.states.size(); ++k) {
    const model::State& st = b.states[k];
    const model::Result& r = b.results[k];
    val s = val::object();
    s.set("T", st.T);
    s.set("P", st.P);
    s.set("status", str(status_text(r.status)));
    s.set("failure", is_failure(r.status));
    val values = val::object();
    if (!is_failure(r.status))
      for (const Prop p : b.props)
        values.set(str(prop_info(p).name), model::prop_value(p, st, r, *b.gas));
    s.set("values", values);
    states.call<void>("push", s);
  }
  out.set("states", states);
  return out;
}

}  // namespace
}  // namespace gasz::web

EMSCRIPTEN_BINDINGS(gasz) {
  using namespace gasz::web;
  emscripten::function("vocabulary", &vocabulary);
  emscripten::function("components", &components);
  emscripten::function("methods", &methods);
  emscripten::function("parseGas", &parse_gas);
  emscripten::function("parseValues", &parse_values);
  emscripten::function("units", &units_js);
  emscripten::function("compute", &compute);
}
