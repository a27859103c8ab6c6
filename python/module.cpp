// _gasz: the gas facade, the vocabulary tables, the parsers, UNITS and the summation
// method's reference properties for Python. Every
// table comes from the library, so a new method or property reaches Python with at
// most a line in the library (its value in model::prop_value); the friendlier face is
// gasz/__init__.py.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "console/display.h"
#include "gasz/gross_inputs.h"
#include "gasz/heating.h"
#include "gasz/model.h"
#include "gasz/parse.h"
#include "gasz/version.h"
#include "python/phase.h"
#include "setupfile/setup_gas.h"
#include "units/units.h"

namespace py = pybind11;

namespace gasz::python {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw py::value_error(why); }

model::Method method_named(const std::string& name) {
  const std::optional<model::Method> m = model::find_method(name);
  if (!m) refuse("unknown method \"" + name + "\" (see gasz.methods())");
  if (!model::method_info(*m).available)
    throw std::runtime_error("the method " + name + " is not in this build of the library");
  return *m;
}

// A gas set up by the facade, with the note its description left (a normalization).
struct PyGas {
  std::unique_ptr<model::Gas> gas;
  std::string note;
};

PyGas set_up(model::Method m, const model::GasDescription& d, std::string note) {
  std::string why;
  std::unique_ptr<model::Gas> g = model::Gas::set_up(m, d, why);
  if (!g) refuse(why);
  return {std::move(g), std::move(note)};
}

std::string parse_failure(const parse::Error& err) {
  return parse::with_component_hint(err.message, "(see gasz.components())");
}

// A sum far from 100 % (or 1) is most likely a typing error; normalize=True takes it.
void check_sum(const parse::GasText& t, bool normalize) {
  if (!normalize && !parse::plausible_sum(t.sum))
    refuse("bad composition: " + parse::implausible_sum(t.sum, "normalize=True"));
}

PyGas from_items(const std::string& method,
                 const std::vector<std::pair<std::string, double>>& items, bool normalize) {
  const model::Method m = method_named(method);
  parse::GasText t;
  parse::Error err;
  if (!parse::gas(items, t, err)) refuse("bad composition: " + parse_failure(err));
  check_sum(t, normalize);
  model::GasDescription d;
  d.percent = t.percent;
  return set_up(m, d, t.note);
}

PyGas from_text(const std::string& method, const std::string& text, bool normalize) {
  const model::Method m = method_named(method);
  parse::GasText t;
  parse::Error err;
  if (!parse::gas(text, t, err))
    refuse("bad composition: " +
           (err.column ? "column " + std::to_string(err.column) + ": " : std::string()) +
           parse_failure(err));
  check_sum(t, normalize);
  model::GasDescription d;
  d.percent = t.percent;
  return set_up(m, d, t.note);
}

// 21 mole percents by screen ID as they are (a rebuilt gas: no parsing, no note).
PyGas from_percent(const std::string& method, const std::array<double, 21>& percent) {
  const model::Method m = method_named(method);
  model::GasDescription d;
  d.percent = percent;
  return set_up(m, d, "");
}

// Refuses gross inputs no gas can be set up from, with the reason for Python.
void check_gross(int gm, std::initializer_list<double> amounts,
                 std::initializer_list<double> references) {
  if (gm != 1 && gm != 2) refuse("the gross method is 1 (hv, relden, co2) or 2 (relden, n2, co2)");
  for (double x : amounts)
    if (!(std::isfinite(x) && x >= 0)) refuse("the gross inputs must be numbers of 0 or more");
  for (double x : references)
    if (!(std::isfinite(x) && x > 0)) refuse("the reference conditions must be above 0");
}

// N2, CO2, H2 and CO in mole percent, as the Python class takes them.
PyGas from_gross(const std::string& method, int gm, double hv, double relden, double n2, double co2,
                 double h2, double co, double trefhv, double trefdr, double pref) {
  const model::Method m = method_named(method);
  check_gross(gm, {hv, relden, n2, co2, h2, co}, {trefhv, trefdr, pref});
  model::GasDescription d;
  d.has_composition = false;
  d.gross = model::gross_from_percent(gm, hv, relden, n2, co2, h2, co);
  d.gross.TREFHV = trefhv;
  d.gross.TREFDR = trefdr;
  d.gross.PREF = pref;
  return set_up(m, d, "");
}

// N2, CO2, H2 and CO as mole fractions, as the facade stores them (a rebuilt gas passes
// its own, so it comes back bit for bit).
PyGas from_gross_fractions(const std::string& method, int gm, double hv, double relden, double n2,
                           double co2, double h2, double co, double trefhv, double trefdr,
                           double pref) {
  const model::Method m = method_named(method);
  check_gross(gm, {hv, relden, n2, co2, h2, co}, {trefhv, trefdr, pref});
  model::GasDescription d;
  d.has_composition = false;
  model::GrossDescription& g = d.gross;
  g.method = gm;
  g.HV = gm == 1 ? hv : 0;
  g.RELDEN = relden;
  g.N2 = gm == 2 ? n2 : 0;
  g.CO2 = co2;
  g.H2 = h2;
  g.CO = co;
  g.TREFHV = trefhv;
  g.TREFDR = trefdr;
  g.PREF = pref;
  return set_up(m, d, "");
}

// The gross method's gas of a composition, its inputs computed by the summation method
// at the reference conditions.
PyGas from_composition(const std::string& method, int gm,
                       const std::vector<std::pair<std::string, double>>& items, double trefhv,
                       double trefdr, double pref, bool normalize) {
  const model::Method m = method_named(method);
  if (m != model::Method::gross) refuse("only the gross method is set up from computed inputs");
  check_gross(gm, {}, {trefhv, trefdr, pref});
  parse::GasText t;
  parse::Error err;
  if (!parse::gas(items, t, err)) refuse("bad composition: " + parse_failure(err));
  check_sum(t, normalize);
  model::GasDescription d;
  d.has_composition = false;
  d.gross_of_composition = true;
  d.percent = t.percent;
  const heating::Outcome o = heating::gross_inputs(t.percent, gm, {trefhv, trefdr, pref}, d.gross);
  if (!o.ok()) refuse("the gross inputs of the composition: " + o.message);
  return set_up(m, d, t.note);
}

// "methane=90, ethane=10" as (name, mole percent) pairs by the library's reader of a
// composition, the components given in screen order.
std::vector<std::pair<std::string, double>> text_items(const std::string& text) {
  parse::GasText t;
  parse::Error err;
  if (!parse::gas(text, t, err))
    refuse("bad composition: " +
           (err.column ? "column " + std::to_string(err.column) + ": " : std::string()) +
           parse_failure(err));
  std::vector<std::pair<std::string, double>> items;
  for (int i = 0; i < 21; ++i)
    if (t.percent[i] != 0)
      items.emplace_back(std::string(parse::kComponents[i].name), t.percent[i]);
  return items;
}

// The screen index of a component name or formula, or None.
py::object component_id(const std::string& name) {
  const std::optional<int> id = parse::component(name);
  return id ? py::cast(*id) : py::none();
}

// A RuntimeWarning that `count` threads could not be started, and where their work went.
void warn_unstarted(std::size_t count, const char* where) {
  if (count == 0) return;
  const std::string text =
      std::to_string(count) + " threads could not be started; " + std::string(where);
  if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), 1) < 0) throw py::error_already_set();
}

// A log of analyses: row k is the gas of amounts[k] (21 values by screen ID, by the
// rules of a composition) at (T[k], P[k]), set up for each of `methods` as if it were
// alone. Returns, per method, the statuses and a column per property; a row whose gas a
// method cannot set up is "no gas" there. The first such refusal comes back as
// (row, method, reason).
py::tuple compute_log(const std::vector<std::string>& methods,
                      py::array_t<double, py::array::c_style | py::array::forcecast> amounts,
                      py::array_t<double, py::array::c_style | py::array::forcecast> T,
                      py::array_t<double, py::array::c_style | py::array::forcecast> P,
                      const std::vector<std::string>& names, bool extrapolate, int gm,
                      double trefhv, double trefdr, double pref, bool normalize, int threads,
                      bool phase_check) {
  std::vector<model::Method> ms;
  for (const std::string& m : methods) ms.push_back(method_named(m));
  if (amounts.ndim() != 2 || amounts.shape(1) != 21 || T.ndim() != 1 || P.ndim() != 1 ||
      T.shape(0) != amounts.shape(0) || P.shape(0) != amounts.shape(0))
    refuse("amounts must be n x 21, T and P of length n");
  std::vector<Prop> props;
  for (const std::string& n : names) {
    const std::optional<Prop> p = find_prop(n);
    if (!p) refuse("unknown property \"" + n + "\" (see gasz.props())");
    // A row's composition gives its reference properties to the gross method's rows too.
    bool offered = prop_info(*p).reference;
    for (const model::Method m : ms) offered = offered || model::offers(m, *p);
    if (!offered) refuse("no method asked for gives " + n);
    props.push_back(*p);
  }
  check_gross(gm, {}, {trefhv, trefdr, pref});
  const heating::GrossReference ref{trefhv, trefdr, pref};
  if (std::find(ms.begin(), ms.end(), model::Method::gross) != ms.end()) {
    std::array<double, 21> methane{};
    methane[0] = 100;
    model::GrossDescription g;
    const heating::Outcome o = heating::gross_inputs(methane, 1, ref, g);
    if (o.status == heating::Status::combustion_T || o.status == heating::Status::metering_T ||
        o.status == heating::Status::metering_P)
      refuse(o.message);
  }
  if (threads < 0) refuse("threads must be 0 (all cores) or more");
  const std::size_t n = static_cast<std::size_t>(T.shape(0)), nm = ms.size(), np = props.size();
  std::vector<py::array_t<std::int8_t>> status;
  std::vector<py::array_t<double>> columns;
  std::vector<std::int8_t*> st;
  std::vector<double*> out;
  for (std::size_t j = 0; j < nm; ++j) {
    status.emplace_back(static_cast<py::ssize_t>(n));
    st.push_back(status.back().mutable_data());
    for (std::size_t c = 0; c < np; ++c) {
      columns.emplace_back(static_cast<py::ssize_t>(n));
      out.push_back(columns.back().mutable_data());
    }
  }
  const double* x = amounts.data();
  const double* t = T.data();
  const double* p = P.data();
  model::Options opt;
  opt.extrapolate = extrapolate;
  opt.phase_check = phase_check;
  // One state a gas: its stability test directly, as the tool's log does, with the same
  // verdict as through the traced bound.
  opt.phase_fast_path = false;
  opt.properties =
      std::any_of(props.begin(), props.end(), [](Prop q) { return prop_info(q).helmholtz; });
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The first refusal of each thread's rows; the earliest row's is reported.
  struct Refusal {
    std::size_t row = 0;
    std::size_t method = 0;
    std::string why;
  };
  auto work = [&](std::size_t first, std::size_t last, std::optional<Refusal>& refused) {
    model::GasDescription d;
    for (std::size_t k = first; k < last; ++k) {
      std::array<double, 21> a;
      std::copy_n(x + 21 * k, 21, a.begin());
      parse::GasText g;
      parse::Error err;
      bool parsed = parse::gas(a, g, err);
      if (parsed && !normalize && !parse::plausible_sum(g.sum)) {
        parsed = false;
        err.message = parse::implausible_sum(g.sum, "normalize=True");
      }
      d.percent = g.percent;
      for (std::size_t j = 0; j < nm; ++j) {
        std::unique_ptr<model::Gas> gas;
        std::string why = parse_failure(err);
        if (parsed) {
          if (ms[j] == model::Method::gross) {
            model::GasDescription gd;
            gd.has_composition = false;
            gd.gross_of_composition = true;
            gd.percent = d.percent;
            const heating::Outcome o = heating::gross_inputs(d.percent, gm, ref, gd.gross);
            if (o.ok())
              gas = model::Gas::set_up(ms[j], gd, why);
            else
              why = "the gross inputs of the composition: " + o.message;
          } else {
            gas = model::Gas::set_up(ms[j], d, why);
          }
        }
        const model::State s{t[k], p[k]};
        model::Result r;
        if (gas) {
          r = gas->compute(s, opt);
        } else if (!refused) {
          refused = Refusal{k, j, why};
        }
        st[j][k] = static_cast<std::int8_t>(gas ? r.status : Status::no_gas);
        for (std::size_t c = 0; c < np; ++c)
          out[j * np + c][k] =
              gas && (model::offers(ms[j], props[c]) || prop_info(props[c]).reference)
                  ? model::prop_value(props[c], s, r, *gas)
                  : kNaN;
      }
    }
  };
  std::optional<Refusal> first_refusal;
  unsigned unstarted = 0;
  {
    py::gil_scoped_release unlocked;
    unsigned nt = threads > 0 ? static_cast<unsigned>(threads)
                              : std::max(1u, std::thread::hardware_concurrency());
    nt = static_cast<unsigned>(std::min<std::size_t>(nt, (n + 255) / 256));
    if (nt <= 1) {
      work(0, n, first_refusal);
    } else {
      std::vector<std::optional<Refusal>> refused(nt);
      std::vector<std::thread> pool;
      pool.reserve(nt);
      const std::size_t chunk = (n + nt - 1) / nt;
      // The rows of a thread the system refuses are computed here; each row's gas is
      // its own, so the numbers are those of a full pool.
      for (unsigned i = 0; i < nt; ++i) {
        const std::size_t first = i * chunk, last = std::min(n, first + chunk);
        if (first >= last) break;
        try {
          pool.emplace_back(work, first, last, std::ref(refused[i]));
        } catch (const std::system_error&) {
          for (unsigned r = i; r < nt; ++r) {
            const std::size_t f = r * chunk, l = std::min(n, f + chunk);
            if (f < l) {
              work(f, l, refused[r]);
              ++unstarted;
            }
          }
          break;
        }
      }
      for (std::thread& th : pool) th.join();
      for (const std::optional<Refusal>& r : refused)
        if (r && !first_refusal) first_refusal = r;
    }
  }
  warn_unstarted(unstarted, "their rows were computed on the calling thread");
  py::list sts, cols;
  for (py::array_t<std::int8_t>& a : status) sts.append(std::move(a));
  for (std::size_t j = 0; j < nm; ++j) {
    py::list c;
    for (std::size_t q = 0; q < np; ++q) c.append(std::move(columns[j * np + q]));
    cols.append(c);
  }
  py::object refusal = py::none();
  if (first_refusal)
    refusal =
        py::make_tuple(first_refusal->row, methods[first_refusal->method], first_refusal->why);
  return py::make_tuple(sts, cols, refusal);
}

PyGas from_setup_text(const std::string& text) {
  std::string why;
  const std::optional<setupfile::SetupGas> s = setupfile::read_setup(text, why);
  if (!s) refuse(why);
  return set_up(s->method, s->gas, "");
}

// Every state of the 1-D arrays T and P (same length) through the batch, with the GIL
// released; the rows go through a buffer of a fixed size so that a large array never
// needs a Result per state at once (every state is computed as right after the set-up,
// so the chunking does not show in the bits).
py::tuple compute(const PyGas& self,
                  py::array_t<double, py::array::c_style | py::array::forcecast> T,
                  py::array_t<double, py::array::c_style | py::array::forcecast> P,
                  const std::vector<std::string>& names, bool extrapolate, int threads,
                  bool phase_check) {
  if (T.ndim() != 1 || P.ndim() != 1 || T.shape(0) != P.shape(0))
    refuse("T and P must be 1-D arrays of one length");
  const model::Gas& g = *self.gas;
  std::vector<Prop> props;
  for (const std::string& n : names) {
    const std::optional<Prop> p = find_prop(n);
    if (!p) refuse("unknown property \"" + n + "\" (see gasz.props())");
    // The gross method's gas computed from a composition keeps that composition's
    // reference properties.
    if (!model::offers(g.method(), *p) && !(prop_info(*p).reference && g.heating_outcome().ok()))
      refuse("the " + std::string(model::method_info(g.method()).name) + " method does not give " +
             n);
    if (prop_info(*p).reference && !g.heating_outcome().ok()) refuse(g.heating_outcome().message);
    props.push_back(*p);
  }
  if (threads < 0) refuse("threads must be 0 (all cores) or more");
  const std::size_t n = static_cast<std::size_t>(T.shape(0));
  py::array_t<std::int8_t> status(static_cast<py::ssize_t>(n));
  std::vector<py::array_t<double>> columns;
  std::vector<double*> out;
  for (std::size_t k = 0; k < props.size(); ++k) {
    columns.emplace_back(static_cast<py::ssize_t>(n));
    out.push_back(columns.back().mutable_data());
  }
  const double* t = T.data();
  const double* p = P.data();
  std::int8_t* st = status.mutable_data();
  unsigned refused = 0;  // threads the system would not start, in the worst chunk
  model::Options opt;
  opt.extrapolate = extrapolate;
  opt.phase_check = phase_check;
  opt.properties =
      std::any_of(props.begin(), props.end(), [](Prop q) { return prop_info(q).helmholtz; });
  opt.threads = threads;
  {
    py::gil_scoped_release unlocked;
    const std::size_t chunk = std::min<std::size_t>(n, 1 << 16);
    std::vector<model::State> in(chunk);
    std::vector<model::Result> res(chunk);
    for (std::size_t first = 0; first < n; first += chunk) {
      const std::size_t m = std::min(chunk, n - first);
      for (std::size_t k = 0; k < m; ++k) in[k] = {t[first + k], p[first + k]};
      refused = std::max(
          refused, model::compute_batch(g, std::span(in.data(), m), std::span(res.data(), m), opt));
      for (std::size_t k = 0; k < m; ++k) {
        st[first + k] = static_cast<std::int8_t>(res[k].status);
        for (std::size_t c = 0; c < props.size(); ++c)
          out[c][first + k] = model::prop_value(props[c], in[k], res[k], g);
      }
    }
  }
  // The numbers are those of a full pool; only the time is not.
  warn_unstarted(refused, "their states were computed on the others");
  py::list cols;
  for (py::array_t<double>& c : columns) cols.append(std::move(c));
  return py::make_tuple(std::move(status), std::move(cols));
}

using Items = std::vector<std::pair<std::string, double>>;
using Listed = std::variant<std::string, Items>;  // "name=value, ..." or (name, value) pairs

// The summation method's reference properties of a composition at t1, t2 (K) and p2
// (MPa), by the vocabulary's names, with u_NAME when the uncertainties `u` are given (in
// the unit of the amounts); `corr` is the CSV text of a correlation matrix.
py::dict heating_properties(const Listed& composition, double combustion_T, double metering_T,
                            double metering_P, const std::optional<Listed>& u,
                            const std::optional<std::string>& corr) {
  parse::GasText t;
  parse::Error err;
  const bool parsed = std::holds_alternative<std::string>(composition)
                          ? parse::gas(std::get<std::string>(composition), t, err)
                          : parse::gas(std::get<Items>(composition), t, err);
  if (!parsed) refuse("bad composition: " + parse_failure(err));
  model::GasDescription d;
  d.percent = t.percent;
  d.reference = {combustion_T, metering_T, metering_P};
  std::optional<heating::Amounts> ua;
  std::optional<heating::Correlation> r;
  std::string why;
  if (u) {
    heating::Amounts x;
    bool read = true;
    if (std::holds_alternative<std::string>(*u)) {
      read = heating::read_uncertainties(std::get<std::string>(*u), x, why);
    } else {
      std::vector<heating::Amount> a;
      for (const auto& [name, value] : std::get<Items>(*u)) a.push_back({name, value});
      read = heating::by_name(a, x, why);
    }
    if (!read) refuse("bad uncertainties: " + why);
    // In the unit the amounts were given in, as the parser scaled those.
    for (double& v : x) v *= t.scale;
    ua = x;
  }
  if (corr) {
    if (!ua) refuse("a correlation matrix needs the uncertainties u");
    heating::Correlation m;
    if (!heating::read_correlation(*corr, m, why)) refuse("bad correlation matrix: " + why);
    r = m;
  }
  heating::Result res;
  const heating::Outcome o = model::summation(d, ua, r, res);
  if (!o.ok()) refuse(o.message);
  py::dict out;
  for (const PropInfo& p : kProps) {
    if (!p.reference) continue;
    const heating::Value v = *model::reference_value(p.prop, res);
    out[py::str(std::string(p.name))] = v.value;
    if (res.has_u) out[py::str(std::string(kUncertaintyPrefix) + std::string(p.name))] = v.u;
  }
  return out;
}

// Every x from label `from` to label `to` by UNITS, the quantity inferred from the
// labels once (no label belongs to two quantities). M (g/mol) serves the mass-based
// densities.
py::array_t<double> convert(py::array_t<double, py::array::c_style | py::array::forcecast> x,
                            const std::string& from, const std::string& to, double M) {
  for (const char* q : {"T", "P", "D", "H"}) {
    console::MessageLog log;
    // Probing with 1 keeps a bad x from passing for an unknown label.
    units::UNITS(1, q, from, to, 1, log);
    if (!log.lines.empty()) continue;
    if ((units::mass_based(q, from) || units::mass_based(q, to)) && !(M > 0))
      refuse("\"" + from + "\" to \"" + to + "\" needs the molar mass M (g/mol) of the gas");
    py::array_t<double> out(std::vector<py::ssize_t>(x.shape(), x.shape() + x.ndim()));
    const double* in = x.data();
    double* o = out.mutable_data();
    for (py::ssize_t k = 0; k < x.size(); ++k) o[k] = units::UNITS(in[k], q, from, to, M, log);
    return out;
  }
  refuse("no quantity has both unit labels \"" + from + "\" and \"" + to + "\"");
}

py::dict unit_labels(const parse::OutputUnits& u) {
  py::dict d;
  for (std::string_view p : parse::kUnitProps) d[py::str(std::string(p))] = std::string(u.of(p));
  return d;
}

// "engineering,P=bar" as {property: label}, or ValueError with the reason.
py::dict output_units(const std::string& text) {
  parse::OutputUnits u;
  parse::Error err;
  if (!parse::output_units(text, u, err))
    refuse("units \"" + text + "\": " +
           (err.column ? "column " + std::to_string(err.column) + ": " : "") + err.message);
  return unit_labels(u);
}

}  // namespace
}  // namespace gasz::python

PYBIND11_MODULE(_gasz, m) {
  using namespace gasz;
  using python::PyGas;
  m.doc() = "The gasz library's gas facade and vocabulary (use the gasz package).";
  m.attr("__version__") = GASZ_VERSION;

  py::list methods, props, statuses, components;
  for (const model::MethodInfo& i : model::kMethods)
    methods.append(py::dict(py::arg("name") = std::string(i.name),
                            py::arg("composition") = i.composition,
                            py::arg("available") = i.available, py::arg("helmholtz") = i.helmholtz,
                            py::arg("description") = std::string(i.description)));
  for (const PropInfo& i : kProps)
    props.append(py::dict(py::arg("name") = std::string(i.name),
                          py::arg("unit") = std::string(i.unit), py::arg("helmholtz") = i.helmholtz,
                          py::arg("description") = std::string(i.description),
                          py::arg("reference") = i.reference));
  for (const StatusInfo& i : kStatuses)
    statuses.append(py::dict(py::arg("code") = static_cast<int>(i.status),
                             py::arg("text") = std::string(i.text), py::arg("failure") = i.failure,
                             py::arg("python") = std::string(i.python)));
  for (const parse::Component& c : parse::kComponents)
    components.append(py::make_tuple(std::string(c.name), std::string(c.formula)));
  m.attr("METHODS") = methods;
  m.attr("PROPS") = props;
  m.attr("STATUSES") = statuses;
  m.attr("COMPONENTS") = components;
  py::dict systems;
  for (const parse::UnitSystem& u : parse::kUnitSystems)
    systems[py::str(std::string(u.name))] = python::unit_labels(parse::output_units(u));
  m.attr("UNIT_SYSTEMS") = systems;
  m.def("output_units", &python::output_units, py::arg("text"));

  py::class_<PyGas>(m, "Gas")
      .def_property_readonly(
          "method", [](const PyGas& g) { return model::method_info(g.gas->method()).name; })
      .def_property_readonly("zb", [](const PyGas& g) { return g.gas->ZB(); })
      .def_property_readonly("db", [](const PyGas& g) { return g.gas->DB(); })
      .def_property_readonly("molar_mass", [](const PyGas& g) { return g.gas->M(); })
      .def_property_readonly("rgas", [](const PyGas& g) { return g.gas->RGAS(); })
      .def_property_readonly("range", [](const PyGas& g) { return g.gas->range(); })
      .def_property_readonly("note", [](const PyGas& g) { return g.note; })
      .def_property_readonly("outside_inputs",
                             [](const PyGas& g) { return g.gas->outside_inputs(); })
      .def_property_readonly("percent",
                             [](const PyGas& g) {
                               const model::GasDescription& d = g.gas->description();
                               return d.has_composition ? py::cast(d.percent) : py::none();
                             })
      .def_property_readonly("gross",
                             [](const PyGas& g) -> py::object {
                               const model::GasDescription& d = g.gas->description();
                               if (d.has_composition) return py::none();
                               const model::GrossDescription& x = d.gross;
                               return py::dict(py::arg("method") = x.method, py::arg("hv") = x.HV,
                                               py::arg("relden") = x.RELDEN, py::arg("n2") = x.N2,
                                               py::arg("co2") = x.CO2, py::arg("h2") = x.H2,
                                               py::arg("co") = x.CO, py::arg("trefhv") = x.TREFHV,
                                               py::arg("trefdr") = x.TREFDR,
                                               py::arg("pref") = x.PREF);
                             })
      .def("offers",
           [](const PyGas& g, const std::string& name) {
             const std::optional<Prop> p = find_prop(name);
             return p && model::offers(g.gas->method(), *p);
           })
      .def("compute", &python::compute, py::arg("T"), py::arg("P"), py::arg("props"),
           py::arg("extrapolate") = false, py::arg("threads") = 1, py::arg("phase_check") = true)
      // Why the state (P, T) failed, where the facade names a reason (a refused root).
      .def(
          "reason",
          [](const PyGas& g, double T, double P, bool extrapolate, bool phase_check) {
            model::Options opt;
            opt.extrapolate = extrapolate;
            opt.phase_check = phase_check;
            std::vector<model::State> in = {{T, P}};
            std::vector<model::Result> out(1);
            model::compute_batch(*g.gas, in, out, opt);
            return std::string(out[0].note);
          },
          py::arg("T"), py::arg("P"), py::arg("extrapolate") = false,
          py::arg("phase_check") = true);

  m.def("from_items", &python::from_items, py::arg("method"), py::arg("items"),
        py::arg("normalize") = false);
  m.def("from_percent", &python::from_percent, py::arg("method"), py::arg("percent"));
  m.def("from_text", &python::from_text, py::arg("method"), py::arg("text"),
        py::arg("normalize") = false);
  m.def("from_gross", &python::from_gross, py::arg("method"), py::arg("gm"), py::arg("hv"),
        py::arg("relden"), py::arg("n2"), py::arg("co2"), py::arg("h2"), py::arg("co"),
        py::arg("trefhv"), py::arg("trefdr"), py::arg("pref"));
  m.def("from_gross_fractions", &python::from_gross_fractions, py::arg("method"), py::arg("gm"),
        py::arg("hv"), py::arg("relden"), py::arg("n2"), py::arg("co2"), py::arg("h2"),
        py::arg("co"), py::arg("trefhv"), py::arg("trefdr"), py::arg("pref"));
  m.def("from_setup_text", &python::from_setup_text, py::arg("text"));
  m.def("from_composition", &python::from_composition, py::arg("method"), py::arg("gm"),
        py::arg("items"), py::arg("trefhv"), py::arg("trefdr"), py::arg("pref"),
        py::arg("normalize") = false);
  m.def("component_id", &python::component_id, py::arg("name"));
  m.def("text_items", &python::text_items, py::arg("text"));
  m.def("compute_log", &python::compute_log, py::arg("methods"), py::arg("amounts"), py::arg("T"),
        py::arg("P"), py::arg("props"), py::arg("extrapolate"), py::arg("gm"), py::arg("trefhv"),
        py::arg("trefdr"), py::arg("pref"), py::arg("normalize"), py::arg("threads"),
        py::arg("phase_check") = true);
  m.def("heating", &python::heating_properties, py::arg("composition"), py::arg("combustion_T"),
        py::arg("metering_T"), py::arg("metering_P"), py::arg("u"), py::arg("corr"));
  m.def("convert", &python::convert, py::arg("x"), py::arg("from_unit"), py::arg("to_unit"),
        py::arg("M") = 0.0);
  python::bind_phase(m);
}
