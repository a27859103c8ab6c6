// GrossInputs and GrossGas: the gross characterization method for programs that link it.
//
//   #include <gasz/gross.h>
//
//   gasz::GrossGas gas;                    // messages collect in gas.messages()
//   gasz::GrossInputs in;                  // reference conditions default to the program's
//   in.method = 1;                         // heating value, relative density, CO2
//   in.HV = 40.0;                          // MJ/m^3
//   in.RELDEN = 0.6;
//   in.CO2 = 1.0;                          // mole percent
//   if (gas.set_inputs(in) != gasz::gross::kOk) return 1;
//   gasz::Point pt = gas.point(6.0, 288.15);  // D (mol/dm^3), Z, Fpv at 6 MPa, 288.15 K
//   gasz::gross::Density d = gas.DGROSS(6.0, 288.15);  // d.status: ok or no_root
//   double xhc = gas.XGROSS()[0];             // equivalent hydrocarbon, mole fraction
//
// Not a face over model::Gas: this is the menu program's object, which takes percents
// and checks no input range (the menus refuse at their prompts); model::Gas records the
// ranges and judges every state by them, for every other front end.
//
// gas.method() shows the method's state (coefficients, the VIRGS memo)
// read-only. One object holds one gas, a plain value: a copy computes as the
// original. Two objects may be used from two threads at once, one object from one
// thread at a time (VIRGS keeps a memo).
#pragma once

#include <cmath>

#include "gasz/common.h"
#include "gasz/internal/gross/characterize.h"
#include "gasz/internal/gross/gross.h"

namespace gasz {

// The gross description of a gas as the program's gross menu takes it.
struct GrossInputs {
  int method = 1;     // 1: HV, RELDEN and CO2; 2: RELDEN, N2 and CO2; both take H2 and CO
  double HV = 0;      // volumetric gross heating value, MJ/m^3 (method 1 only)
  double RELDEN = 0;  // relative density
  double N2 = 0;      // mole percent (method 2 only: method 1 works it out)
  double CO2 = 0;
  double H2 = 0;
  double CO = 0;                                    // the program suggests 0.0964 * H2 here
  double TREFHV = gross::kDefaultReference.TREFHV;  // K, combustion basis of HV
  double TREFDR = gross::kDefaultReference.TREFDR;  // K, flow basis of HV and RELDEN
  double PREF = gross::kDefaultReference.PREF;      // MPa, flow basis
};

class GrossGas : public GasRecord {
 public:
  // Stores the inputs as the gross menu does (percent / 100, HV only for
  // method 1, N2 only for method 2) and characterizes them as the program's
  // set-up does: PARAMGS, then CHARGS with the flow basis as the reference of
  // both the heating value's volume and the relative density. Returns IERR, one
  // of gross::Ierr, kOk on success; XGROSS() then holds the characterized
  // fractions; kInvalidInputs (nothing changed) for a negative or non-finite
  // input, or a reference temperature or pressure not above 0. No input is
  // range-checked beyond that; the gross menu's ranges are the method's.
  int set_inputs(const GrossInputs& in) {
    // The menus range-check what is typed; a program's nonsense must not pass
    // for a gas. The gas stays as it was.
    const double amounts[] = {in.HV, in.RELDEN, in.N2, in.CO2, in.H2, in.CO};
    for (double x : amounts)
      if (!std::isfinite(x) || x < 0) return gross::kInvalidInputs;
    for (double ref : {in.TREFHV, in.TREFDR, in.PREF})
      if (!std::isfinite(ref) || ref <= 0) return gross::kInvalidInputs;
    return characterize(in, in.N2 / 100, in.CO2 / 100, in.H2 / 100, in.CO / 100);
  }

  gross::Density DGROSS(double P, double T) { return method_.DGROSS(P, T, &log_); }
  double ZGROSS(double D, double T) { return method_.ZGROSS(D, T, &log_); }
  double PGROSS(double D, double T) { return method_.PGROSS(D, T, &log_); }

  // D by DGROSS, then Z and Fpv as the program's reports compute them. No range
  // check: see in_range().
  Point point(double P, double T) {
    return point_from_density(facts_, P, T, method_.DGROSS(P, T, &log_).D);
  }

  // The mole fractions: [0] equivalent hydrocarbon, [1] N2, [2] CO2, [3] H2, [4] CO.
  const gross::Fractions& XGROSS() const { return XGROSS_; }

  const gross::GrossMethod& method() const { return method_; }

 protected:
  // Characterizes `in`'s method, HV (method 1 only), RELDEN and reference conditions
  // with the mole fractions N2 (method 2 only), CO2, H2 and CO as set_inputs says;
  // returns IERR. `in` is GrossInputs or any description with its fields' names; the
  // caller has made the fractions, so each caller keeps its own arithmetic.
  template <class Inputs>
  int characterize(const Inputs& in, double N2, double CO2, double H2, double CO) {
    XGROSS_ = {0, in.method == 1 ? 0 : N2, CO2, H2, CO};
    const int IERR =
        gross::characterize_inputs(method_, in.method, in.method == 1 ? in.HV : 0, in.RELDEN,
                                   XGROSS_, {in.TREFHV, in.TREFDR, in.PREF}, &log_);
    facts_ = method_.facts;
    ready_ = IERR == gross::kOk;
    return IERR;
  }

  gross::GrossMethod method_;
  gross::Fractions XGROSS_{};
};

}  // namespace gasz
