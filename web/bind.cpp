// The JavaScript face of the library for the calculator page (embind):
// vocabulary, components, methods, parseGas, parseValues, units, compute.
// Plain objects and arrays go both ways; numbers cross as doubles, unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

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
  val out = val::object();
  out.set("props", props);
  out.set("statuses", statuses);
  return out;
}

val components() {
  val a = val::array();
  for (std::string_view n : kComponentNames) a.call<void>("push", str(n));
  return a;
}

constexpr struct {
  Method method;
  const char* name;
  const char* label;
} kMethods[] = {{Method::detailed, "detailed", "Detailed"},
                {Method::gross, "gross", "Gross"},
                {Method::gerg2008, "gerg2008", "GERG-2008"}};

val methods() {
  val a = val::array();
  for (const auto& m : kMethods) {
    val o = val::object();
    o.set("name", std::string(m.name));
    o.set("label", std::string(m.label));
    o.set("available", method_available(m.method));
    val props = val::array();
    for (const Prop p : method_props(m.method)) props.call<void>("push", str(prop_info(p).name));
    o.set("props", props);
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
  out.set("percent", array_of(g.percent));
  return out;
}

val parse_values_js(const std::string& text, const std::string& quantity) {
  const Values v = parse_values(text, quantity == "T" ? 'T' : 'P');
  val out = val::object();
  out.set("ok", v.ok);
  out.set("error", v.error);
  out.set("values", array_of(v.si));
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

// { method, percent[21] | gross{input, hv, relden, n2, co2, h2, co, trefhv,
// trefdr, pref}, T[], P[] } -> { ok, error, props[], states[{T, P, status,
// values{name: x}, messages[]}] }
val compute(const val& request) {
  GasSpec spec;
  const std::string method =
      request["method"].isString() ? request["method"].as<std::string>() : "";
  val out = val::object();
  bool known = false;
  for (const auto& m : kMethods)
    if (method == m.name) {
      spec.method = m.method;
      known = true;
    }
  if (!known) {
    out.set("ok", false);
    out.set("error", "unknown method \"" + method + "\"");
    return out;
  }
  if (request["percent"].isArray()) {
    const std::vector<double> x = emscripten::vecFromJSArray<double>(request["percent"]);
    for (std::size_t i = 0; i < x.size() && i < spec.percent.size(); ++i) spec.percent[i] = x[i];
  }
  if (const val g = request["gross"]; g.isUndefined() == false && g.isNull() == false) {
    spec.gross.method = static_cast<int>(number(g, "input", 1));
    spec.gross.HV = number(g, "hv", NAN);
    spec.gross.RELDEN = number(g, "relden", NAN);
    spec.gross.N2 = number(g, "n2", 0);
    spec.gross.CO2 = number(g, "co2", 0);
    spec.gross.H2 = number(g, "h2", 0);
    spec.gross.CO = number(g, "co", 0);
    spec.gross.TREFHV = number(g, "trefhv", spec.gross.TREFHV);
    spec.gross.TREFDR = number(g, "trefdr", spec.gross.TREFDR);
    spec.gross.PREF = number(g, "pref", spec.gross.PREF);
  }
  const std::vector<double> T = emscripten::vecFromJSArray<double>(request["T"]);
  const std::vector<double> P = emscripten::vecFromJSArray<double>(request["P"]);

  const Batch b = compute_batch(spec, T, P);
  out.set("ok", b.ok);
  out.set("error", b.error);
  val props = val::array();
  for (const Prop p : b.props) props.call<void>("push", str(prop_info(p).name));
  out.set("props", props);
  val states = val::array();
  for (const StateResult& r : b.states) {
    val s = val::object();
    s.set("T", r.T);
    s.set("P", r.P);
    s.set("status", str(status_text(r.status)));
    s.set("failure", is_failure(r.status));
    val values = val::object();
    for (std::size_t i = 0; i < r.values.size(); ++i)
      values.set(std::string(prop_info(b.props[i]).name), r.values[i]);
    s.set("values", values);
    val messages = val::array();
    for (const std::string& m : r.messages) messages.call<void>("push", m);
    s.set("messages", messages);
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
  emscripten::function("parseValues", &parse_values_js);
  emscripten::function("units", &units_js);
  emscripten::function("compute", &compute);
}
