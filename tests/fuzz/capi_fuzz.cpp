// Any bytes as a session of the C interface: a method, a gas (a composition or gross
// inputs), then states by (P, T) and (D, T). The plausibility oracle: a call that says it
// succeeded gives finite values and Z > 0; for the Helmholtz methods the state is also
// mechanically and thermally stable (dP/dD > 0, Cv > 0, Cp > 0, W^2 > 0). A violation
// prints the call and its inputs and aborts, so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "gasz/gasz.h"

namespace {

bool success(int st) {
  return st == GASZ_OK || st == GASZ_MESSAGES || st == GASZ_EXTENDED_RANGE ||
         st == GASZ_EXTRAPOLATED;
}

const char* method_name(int kind) {
  return kind == GASZ_DETAILED ? "detailed" : kind == GASZ_GROSS ? "gross" : "gerg2008";
}

[[noreturn]] void implausible(int kind, const char* call, int st, double a, double T,
                              const char* what, double value) {
  std::fprintf(stderr, "implausible: %s %s(%.17g, %.17g) = %s: %s = %.17g\n", method_name(kind),
               call, a, T, gasz_status_text(st), what, value);
  std::abort();
}

// A number as users and programs give them: mostly inside [lo, hi], sometimes spread over
// many decades, sometimes any double at all (0, subnormals, NaN, infinities).
double number(FuzzedDataProvider& in, double lo, double hi) {
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
      return in.ConsumeFloatingPoint<double>();
    case 1:
      return std::pow(10.0, in.ConsumeFloatingPointInRange<double>(-320, 308));
    default:
      return in.ConsumeFloatingPointInRange<double>(lo, hi);
  }
}

void check_point(int kind, gasz_method* m, double P, double T) {
  double D = NAN, Z = NAN, Fpv = NAN;
  const int st = gasz_point(m, P, T, &D, &Z, &Fpv);
  if (!success(st)) return;
  if (!std::isfinite(D)) implausible(kind, "gasz_point", st, P, T, "D", D);
  if (!std::isfinite(Z) || !(Z > 0)) implausible(kind, "gasz_point", st, P, T, "Z", Z);
  if (!std::isfinite(Fpv)) implausible(kind, "gasz_point", st, P, T, "Fpv", Fpv);
}

void check_properties(int kind, const char* call, int st, const gasz_properties& p, double a,
                      double T) {
  if (!success(st)) return;
  const double fields[] = {p.T, p.P, p.D,  p.Z,  p.dPdD, p.d2PdD2, p.dPdT,  p.U, p.H,
                           p.S, p.G, p.Cv, p.Cp, p.W,    p.JT,     p.kappa, p.M};
  for (double x : fields)
    if (!std::isfinite(x)) implausible(kind, call, st, a, T, "a property", x);
  if (!(p.Z > 0)) implausible(kind, call, st, a, T, "Z", p.Z);
  if (!(p.dPdD > 0)) implausible(kind, call, st, a, T, "dP/dD", p.dPdD);
  if (!(p.Cv > 0)) implausible(kind, call, st, a, T, "Cv", p.Cv);
  if (!(p.Cp > 0)) implausible(kind, call, st, a, T, "Cp", p.Cp);
  if (!(p.W * p.W > 0)) implausible(kind, call, st, a, T, "W", p.W);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int kind = in.ConsumeIntegralInRange<int>(1, 3);
  gasz_method* m = nullptr;
  if (gasz_create(static_cast<gasz_kind>(kind), &m) != GASZ_OK) std::abort();
  int st;
  if (kind == GASZ_GROSS) {
    gasz_gross_inputs g = GASZ_GROSS_INPUTS_INIT;
    g.mth = in.ConsumeIntegralInRange<int>(1, 2);
    g.hv = number(in, 20, 50);
    g.relden = number(in, 0.5, 0.9);
    g.n2 = number(in, 0, 50);
    g.co2 = number(in, 0, 30);
    g.h2 = in.ConsumeBool() ? number(in, 0, 10) : 0;
    g.co = in.ConsumeBool() ? number(in, 0, 3) : 0;
    if (in.ConsumeBool()) {
      g.trefhv = number(in, 273, 300);
      g.trefdr = number(in, 273, 300);
      g.pref = number(in, 0.1, 0.11);
    }
    int ierr = 0;
    st = gasz_set_gross(m, &g, &ierr);
  } else {
    double x[21] = {0};
    const int n = in.ConsumeIntegralInRange<int>(1, 21);
    for (int k = 0; k < n; ++k) x[in.ConsumeIntegralInRange<int>(0, 20)] = number(in, 0, 100);
    st = gasz_set_composition(m, x);
    if (kind == GASZ_GERG2008 && in.ConsumeBool()) gasz_set_extrapolate(m, 1);
  }
  if (success(st)) {
    double M = NAN;
    if (success(gasz_molar_mass(m, &M)) && !(std::isfinite(M) && M > 0))
      implausible(kind, "gasz_molar_mass", st, 0, 0, "M", M);
    double ZB = NAN, DB = NAN;
    const int sb = gasz_base_state(m, &ZB, &DB);
    if (success(sb) && !(std::isfinite(ZB) && ZB > 0 && std::isfinite(DB) && DB > 0))
      implausible(kind, "gasz_base_state", sb, 0, 0, "ZB", ZB);
    for (int k = 0; k < 4 && in.remaining_bytes() > 0; ++k) {
      const double T = number(in, 60, 700);
      const double P = number(in, 0, 70);
      check_point(kind, m, P, T);
      if (kind == GASZ_GROSS) continue;
      gasz_properties p;
      check_properties(kind, "gasz_properties_pt", gasz_properties_pt(m, P, T, &p), p, P, T);
      const double D = number(in, 0, 30);
      check_properties(kind, "gasz_properties_dt", gasz_properties_dt(m, D, T, &p), p, D, T);
    }
  }
  gasz_destroy(m);
  return 0;
}
