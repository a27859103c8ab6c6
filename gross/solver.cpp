// Z, pressure and density of the characterized gas by the gross equation of state.
#include <cmath>

#include "gross/gross.h"

namespace gasz::gross {
namespace {

constexpr int kMaxSearch = 100;

// The residual a density may leave: 1e-6 MPa from 1 MPa up, and the same
// fraction of P below it. An absolute 1e-6 MPa would accept x = 0 for any
// P <= 1e-6 MPa and stop short near atmospheric pressure, where the base
// state and the molar mass's density are found.
double tolerance(double P) { return P < 1 ? 1e-6 * P : 1e-6; }

}  // namespace

double GrossMethod::ZGROSS(double D, double T, console::Display* msg) {
  double B = 0, C = 0, B11 = 0;
  int IERR = kOk;
  VIRGS(T, rec.XGS, B, C, B11, 0, IERR, msg);
  if (IERR != kOk) return 0;
  return (C * D + B) * D + 1;
}

double GrossMethod::pressure(double D, double T, console::Display* msg, int& IERR) {
  double B = 0, C = 0, B11 = 0;
  VIRGS(T, rec.XGS, B, C, B11, 0, IERR, msg);
  const double Z = IERR != kOk ? 0 : (C * D + B) * D + 1;
  return D * facts.RGAS * T * Z;
}

double GrossMethod::PGROSS(double D, double T, console::Display* msg) {
  int IERR = kOk;
  return pressure(D, T, msg, IERR);
}

Density GrossMethod::DGROSS(double P, double T, console::Display* msg) {
  // A failed VIRGS makes every pressure of the search 0: whatever it ends with is no root.
  bool virial_failed = false;
  auto checked = [&](double D) {
    int IERR = kOk;
    const double p = pressure(D, T, msg, IERR);
    if (IERR != kOk) virial_failed = true;
    return p;
  };
  const double X1 = checked(0);
  // Once VIRGS has memoized T, every later PGROSS(D, T) of this search is
  // answered by the memo with these B and C and no message: the search forms
  // the same pressure from them without the calls. Where VIRGS failed, or T is
  // not a number, each call evaluates (and writes its message) again, so the
  // search goes through PGROSS as always.
  double B = 0, C = 0;
  if (memo_lookup(T, B, C)) {
    const double R = facts.RGAS;
    return bracket_search(
        P, X1, [&](double D) { return D * R * T * ((C * D + B) * D + 1); }, msg);
  }
  Density d = bracket_search(P, X1, checked, msg);
  if (virial_failed) d.status = Status::no_root;
  return d;
}

// Bracketing search on F(x) = pressure(x) - P from X1, the pressure at density 0:
// secant and inverse quadratic interpolation, with bisection every sixth pass so
// that a slow side cannot stall it.
template <class Pressure>
Density GrossMethod::bracket_search(double P, double X1, Pressure pressure, console::Display* msg) {
  const double tol = tolerance(P);
  // The pressure at DMAX, a number in MPa, is the bracket's upper density on
  // purpose: that is how the method starts its search, and the roots it must find
  // lie below it. Do not "correct" it to DMAX.
  double X2 = pressure(facts.DMAX);
  double F1 = pressure(X1) - P;
  if (std::fabs(F1) <= tol) return {X1};
  double F2 = pressure(X2) - P;
  if (std::fabs(F2) <= tol) return {X2};
  if (F1 * F2 > 0) {
    if (msg) msg->free("*** DGROSS:  THE ROOT WAS NOT BOUNDED ***");
    return {0, Status::no_root};
  }

  double X4 = 0;
  for (int i = 1; i <= kMaxSearch; ++i) {
    const double X3 = (F2 * X1 - F1 * X2) / (F2 - F1);
    const double F3 = pressure(X3) - P;
    if (i % 6 == 0) {
      X4 = (X1 + X2) / 2;
    } else {
      // Two equal residuals leave the interpolation undefined; the latest
      // estimate is the best there is.
      if ((F1 - F2) * (F1 - F3) * (F2 - F3) == 0) return {X4};
      X4 = X1 * F2 * F3 / ((F1 - F2) * (F1 - F3)) + X2 * F1 * F3 / ((F2 - F1) * (F2 - F3)) +
           X3 * F1 * F2 / ((F3 - F1) * (F3 - F2));
      if ((X4 - X1) * (X4 - X2) >= 0) X4 = (X1 + X2) / 2;
    }
    const double F4 = pressure(X4) - P;
    if (std::fabs(F4) <= tol) return {X4};
    if (F3 * F4 < 0) {
      X1 = X4;
      F1 = F4;
      X2 = X3;
      F2 = F3;
    } else if (F1 * F3 > 0) {
      X1 = X4;
      F1 = F4;
    } else {
      X2 = X4;
      F2 = F4;
    }
  }
  if (msg) msg->free("*** DGROSS:  NO CONVERGENCE ***");
  return {0, Status::no_root};
}

}  // namespace gasz::gross
