// DetailedGas: the detailed characterization method for programs that link it.
//
//   #include <gasz/detail.h>
//
//   gasz::DetailedGas gas;                  // messages collect in gas.messages()
//   gasz::detail::ScreenPercents x{};       // mole percent, composition screen order
//   x[0] = 96.5;                            // 1 methane
//   x[1] = 1.8;                             // 2 ethane
//   x[12] = 0.6;                            // 13 carbon dioxide
//   x[13] = 1.1;                            // 14 nitrogen
//   if (!gas.set_composition(x)) return 1;  // normalized and characterized as the program does
//   double D = gas.DDETAIL(6.0, 288.15).D;  // mol/dm^3 at 6 MPa and 288.15 K
//   gasz::Point pt = gas.point(6.0, 288.15);  // D, Z = P/(D*RGAS*T), Fpv = sqrt(ZB/Z)
//   for (const std::string& line : gas.messages().lines) std::puts(line.c_str());
//   gasz::Properties p;                     // W, H, S, Cp, JT, kappa ... in SI units
//   if (!gasz::is_failure(gas.properties(6.0, 288.15, p))) std::printf("%g m/s\n", p.W);
//
// A density search says what it found (detail::Density: D, the bracketing's CODE
// and a status); its CODE=1, 2 or 3 message goes to gas.messages() as well.
// gas.method() shows the method's state (mixture parameters, the temperature
// cache) read-only: a characterization changes only through set_composition.
//
// Not a face over model::Gas: this is the menu program's sequential object, each search
// starting from the last temperature's cache so a run of states gives its reports' bits;
// model::Gas computes each state as right after the set-up, for every other front end.
//
// One object holds one gas, a plain value: a copy computes as the original. Two
// objects may be used from two threads at once, one object from one thread at a
// time (its temperature cache changes on every call).
#pragma once

#include <cmath>
#include <span>

#include "gasz/common.h"
#include "gasz/internal/detail/composition.h"
#include "gasz/internal/detail/detail.h"
#include "gasz/properties.h"
#include "gasz/vocabulary.h"

namespace gasz {

class DetailedGas : public GasRecord {
 public:
  // True when every percent is finite and not negative.
  static bool acceptable(const detail::ScreenPercents& percent) {
    for (double x : percent)
      if (!std::isfinite(x) || x < 0) return false;
    return true;
  }

  // The 21 mole percents by screen ID (1 methane ... 21 carbon monoxide), kept
  // in XCOMP as given; normalized, mapped and characterized as the program's
  // set-up does. False: the gas has no usable equation of state (nothing to
  // compute with until a composition is accepted), or an entry negative or
  // not finite (see acceptable; the gas is then left as it was). The menus
  // take negative typed entries; a program's are refused.
  bool set_composition(const detail::ScreenPercents& percent) {
    if (!acceptable(percent)) return false;  // the gas stays as it was
    XCOMP_ = percent;
    ready_ = detail::characterize_composition(method_, XCOMP_, &log_);
    facts_ = method_.facts;
    return ready_;
  }

  detail::Density DDETAIL(double P, double T) { return method_.DDETAIL(P, T, &log_); }
  // DDETAIL with the first guess from the second virial coefficient BVIR0 instead of
  // the cached one: a batch passes the value the set-up left (method().tmp.BVIR right
  // after set_composition), so that each state is solved as if it came first.
  detail::Density DDETAIL(double P, double T, double BVIR0) {
    return method_.DDETAIL(P, T, BVIR0, &log_);
  }
  double ZDETAIL(double D, double T) { return method_.ZDETAIL(D, T); }
  double PDETAIL(double D, double T) { return method_.PDETAIL(D, T); }

  // D by DDETAIL, then Z and Fpv as the program's reports compute them. No
  // range check: see in_range().
  Point point(double P, double T) {
    return point_from_density(facts_, P, T, method_.DDETAIL(P, T, &log_).D);
  }

  // The 21 mole percents as last given to set_composition, by screen ID.
  const detail::ScreenPercents& XCOMP() const { return XCOMP_; }

  // Every thermodynamic property (<gasz/properties.h>) at (P, T), the density found by
  // DDETAIL as point() finds it, or at (D, T). ok, or note after the search's default
  // procedure (CODE=2, its message in the sink). Failures leave out untouched: no_gas,
  // bad_input (not a number, or a state without finite properties), out_of_range (at
  // (D, T): T or the equation's P), no_root (the default density of CODE=1 or 3, or a
  // search that ran out of evaluations).
  Status properties(double P, double T, Properties& out) {
    if (!ready_) return Status::no_gas;
    if (!std::isfinite(P) || !std::isfinite(T)) return Status::bad_input;
    if (!in_range(P, T)) return Status::out_of_range;
    return method_.properties_at_pressure(P, T, out, &log_);
  }
  Status properties_at_density(double D, double T, Properties& out) {
    if (!ready_) return Status::no_gas;
    Properties p;
    const Status s = method_.properties_at_density(D, T, p);
    if (is_failure(s)) return s;
    if (!in_range(p.P, T)) return Status::out_of_range;
    out = p;
    return s;
  }

  const detail::DetailMethod& method() const { return method_; }

 protected:
  detail::DetailMethod method_;
  detail::ScreenPercents XCOMP_{};
};

}  // namespace gasz
