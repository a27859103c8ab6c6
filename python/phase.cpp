// bind_phase: the phase routines of GERG-2008 for Python (flash, dew and bubble points, the
// envelope), by the rows the tool writes; gasz/__init__.py gives them to a gas as methods.
// Compositions come and go as 21 mole percents or fractions by screen ID.
#include "python/phase.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "phase/envelope.h"
#include "phase/rows.h"
#include "record/components.h"

namespace py = pybind11;

namespace gasz::python {
namespace {

using Percent = std::array<double, 21>;
using Values = py::array_t<double, py::array::c_style | py::array::forcecast>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x in GERG order into row k of an N x 21 array by screen ID.
void put_composition(double* out, std::size_t k, const phase::Composition& x) {
  for (const ComponentInfo& c : kGasComponents) out[k * 21 + (c.id - 1)] = x[c.gerg];
}

py::array_t<double> filled(std::vector<py::ssize_t> shape) {
  py::array_t<double> a(shape);
  std::fill(a.mutable_data(), a.mutable_data() + a.size(), kNaN);
  return a;
}

// The flash of every (T, P): status codes, phase labels (0 two, 1 gas, 2 liquid, -1 none),
// beta, D, Z, D_vap, D_liq, y and x as N x 21, and {index: why} of the flashes that failed
// with a reason.
py::tuple flash_states(const Percent& percent, Values T, Values P, bool extrapolate) {
  if (T.ndim() != 1 || P.ndim() != 1 || T.shape(0) != P.shape(0))
    throw py::value_error("T and P must be 1-D arrays of one length");
  const auto n = static_cast<std::size_t>(T.shape(0));
  const auto N = static_cast<py::ssize_t>(n);
  py::array_t<std::int8_t> status(N), label(N);
  std::array<py::array_t<double>, 5> col = {filled({N}), filled({N}), filled({N}), filled({N}),
                                            filled({N})};
  py::array_t<double> y = filled({N, 21}), x = filled({N, 21});
  const phase::Composition z = phase::composition_of_percent(percent);
  std::vector<std::pair<std::size_t, std::string>> why;
  {
    const double* t = T.data();
    const double* p = P.data();
    std::int8_t* st = status.mutable_data();
    std::int8_t* lb = label.mutable_data();
    std::array<double*, 5> c;
    for (int i = 0; i < 5; ++i) c[i] = col[i].mutable_data();
    double* yd = y.mutable_data();
    double* xd = x.mutable_data();
    py::gil_scoped_release unlocked;
    for (std::size_t k = 0; k < n; ++k) {
      const phase::FlashRow r = phase::flash_row(z, t[k], p[k], extrapolate);
      st[k] = static_cast<std::int8_t>(r.status);
      lb[k] = r.done ? static_cast<std::int8_t>(r.label) : -1;
      if (!r.done) {
        if (!r.flash.message.empty()) why.emplace_back(k, r.flash.message);
        continue;
      }
      const phase::Flash& f = r.flash;
      if (f.two_phase) c[0][k] = f.beta;
      c[1][k] = f.D;
      c[2][k] = f.Z;
      if (r.has_vapour) {
        c[3][k] = f.vapour.D;
        put_composition(yd, k, f.vapour.x);
      }
      if (r.has_liquid) {
        c[4][k] = f.liquid.D;
        put_composition(xd, k, f.liquid.x);
      }
    }
  }
  py::dict reasons;
  for (const auto& [k, text] : why) reasons[py::int_(k)] = text;
  return py::make_tuple(status, label, col[0], col[1], col[2], col[3], col[4], y, x, reasons);
}

// Dew or bubble points at every given T (at_T) or P: one row per point, lower branch
// first, and one row with NaN values and a failed status where none exists. Rows:
// (index of the value, T, P, branch, D_feed, D_incipient, status code, message), and w
// as rows x 21.
py::tuple saturation_points(const std::string& kind, const Percent& percent, bool at_T,
                            Values given) {
  if (kind != "dew" && kind != "bubble") throw py::value_error("kind is \"dew\" or \"bubble\"");
  if (given.ndim() != 1) throw py::value_error("the values must be a 1-D array");
  const phase::Saturation s = kind == "dew" ? phase::Saturation::dew : phase::Saturation::bubble;
  const phase::Composition z = phase::composition_of_percent(percent);
  const auto n = static_cast<std::size_t>(given.shape(0));
  std::vector<phase::SaturationPoints> found(n);
  {
    const double* v = given.data();
    py::gil_scoped_release unlocked;
    for (std::size_t k = 0; k < n; ++k)
      found[k] =
          at_T ? phase::saturation_pressure(s, z, v[k]) : phase::saturation_temperature(s, z, v[k]);
  }
  std::size_t rows = 0;
  for (const phase::SaturationPoints& f : found)
    rows += f.status == phase::Status::ok && !f.points.empty() ? f.points.size() : 1;
  py::list out;
  py::array_t<double> w = filled({static_cast<py::ssize_t>(rows), 21});
  double* wd = w.mutable_data();
  std::size_t row = 0;
  const double* v = given.data();
  for (std::size_t k = 0; k < n; ++k) {
    const phase::SaturationPoints& f = found[k];
    if (f.status != phase::Status::ok || f.points.empty()) {
      const gasz::Status st =
          phase::status_of(f.status == phase::Status::ok ? phase::Status::no_root : f.status);
      out.append(py::make_tuple(k, at_T ? v[k] : kNaN, at_T ? kNaN : v[k], "", kNaN, kNaN,
                                static_cast<int>(st),
                                f.message.empty() ? std::string("none exists") : f.message));
      ++row;
      continue;
    }
    for (const phase::SaturationPoint& p : f.points) {
      out.append(py::make_tuple(k, p.T, p.P, std::string(phase::branch_text(p.branch)), p.D_feed,
                                p.D_incipient, static_cast<int>(gasz::Status::ok), std::string()));
      put_composition(wd, row++, p.w);
    }
  }
  return py::make_tuple(out, w);
}

// The envelope of the gas: (ok, failed, message, rows, w as rows x 21), rows (kind, T, P,
// D_vap, D_liq, feed_vapour); failed is true where there is no envelope at all.
py::tuple envelope_of(const Percent& percent) {
  const phase::Composition z = phase::fractions_of_percent(percent);
  phase::Envelope e;
  {
    py::gil_scoped_release unlocked;
    e = phase::envelope(z);
  }
  py::list rows;
  py::array_t<double> w = filled({static_cast<py::ssize_t>(e.points.size()), 21});
  double* wd = w.mutable_data();
  for (std::size_t k = 0; k < e.points.size(); ++k) {
    const phase::EnvelopePoint& p = e.points[k];
    rows.append(py::make_tuple(std::string(phase::kind_text(p.kind)), p.T, p.P, p.D_vap, p.D_liq,
                               p.feed_vapour));
    put_composition(wd, k, p.w);
  }
  return py::make_tuple(e.status == phase::Status::ok,
                        e.status == phase::Status::bad_input || e.status == phase::Status::no_root,
                        e.message, rows, w);
}

}  // namespace

void bind_phase(py::module_& m) {
  m.def("flash", &flash_states, py::arg("percent"), py::arg("T"), py::arg("P"),
        py::arg("extrapolate") = false);
  m.def("saturation", &saturation_points, py::arg("kind"), py::arg("percent"), py::arg("at_T"),
        py::arg("values"));
  m.def("envelope", &envelope_of, py::arg("percent"));
}

}  // namespace gasz::python
