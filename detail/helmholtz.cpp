// residual, ideal, implausible, properties_at_density, properties_at_pressure: the detailed
// equation written as a Helmholtz energy, and every thermodynamic property from it.
//
// The equation's Z - 1 is D dalpha_r/dD of
//   alpha_r = BVIR D - r (CTERM13 + ... + CTERM18) + sum_n CTERM_n r^DEXP_n exp(-EFLAG_n r^EPOW_n),
// with r = SIZE3 D: each density function f = r^b exp(-r^k) has D df/dD = (b - k r^k) f,
// which is the factor ZDETAIL multiplies it by, and vanishes at r = 0. The temperature
// enters only through CTERM_n ~ T^-TEXP_n and BVIR = sum BVC_n T^-TEXP_n, so every
// temperature derivative is a multiple of the same cached coefficients.
#include <cmath>

#include "detail/detail.h"
#include "detail/tables.h"
#include "detail/unrolled.h"
#include "gasz/properties.h"
#include "gasz/vocabulary.h"
#include "properties/engine.h"
#include "properties/ideal.h"

namespace gasz::detail {

void DetailMethod::helmholtz_temperature(double T) {
  if (helm.valid && T == helm.T) return;
  // The powers of T as B forms them, so each term below is the one B adds up.
  double tp[13];
  tp[0] = 1;
  for (int k = 1; k < 13; ++k) tp[k] = tp[k - 1] * T;
  const double root = std::sqrt(T);
  double bt = 0, btt = 0;
  for (int n = 0; n < kVirialTerms; ++n) {
    const double e = TERMS[n].TEXP;
    double term;
    if (e > 0) {
      term = mix.BVC[n] / half_power(tp, root, e);
    } else if (e < 0) {
      term = mix.BVC[n] * half_power(tp, root, -e);
    } else {
      continue;
    }
    bt += -e * term;
    btt += e * (e + 1) * term;
  }
  helm.BVIR_T = bt;
  helm.BVIR_TT = btt;
  helm.T = T;
  helm.valid = true;
}

static_assert(props::kIdealComponentCount == 21);

std::array<double, 21> DetailMethod::ideal_fractions() const {
  std::array<double, props::kIdealComponentCount> x{};
  for (int j = 0; j < par.NCOMP; ++j) x[props::kDetailedToGerg[par.COMPID[j] - 1]] = mix.XFRAC[j];
  return x;
}

void DetailMethod::ideal_temperature(double T) {
  if (helm.ideal_valid && T == helm.ideal_T) return;
  helm.ideal = props::ideal_mixture(ideal_fractions(), 1.0, T, props::IdealBasis::detail);
  helm.ideal_T = T;
  helm.ideal_valid = true;
}

props::ResidualDerivs DetailMethod::residual(double D, double T) {
  // The same cache, refreshed by the same rule, as ZDETAIL.
  temperature(T);
  helmholtz_temperature(T);

  const double r = mix.SIZE3 * D;
  const auto& [rp, ex] = unrolled::density_powers(r);

  const double* c = tmp.CTERM.data();
  const double c13_18 = c[13] + c[14] + c[15] + c[16] + c[17] + c[18];
  double ct = 0, ctt = 0;  // T d/dT and T^2 d2/dT2 of that sum
  for (int n = kFirstDensityTerm; n <= kVirialTerms; ++n) {
    const double e = TERMS[n - 1].TEXP;
    ct += -e * c[n];
    ctt += e * (e + 1) * c[n];
  }

  // theta = D d/dD acts on f as the factor g = b - k u (u = r^k), theta u = k u:
  //   theta f = g f, theta^2 f = (g^2 - k^2 u) f, theta^3 f = (g^3 - 3 g k^2 u - k^3 u) f,
  // and D^2 d2/dD2 = theta^2 - theta, D^3 d3/dD3 = theta^3 - 3 theta^2 + 2 theta.
  double a = 0, a_d = 0, a_dd = 0, a_ddd = 0, a_t = 0, a_tt = 0, a_dt = 0;
  for (int n = kFirstDensityTerm; n <= kTerms; ++n) {
    const TermRow& t = TERMS[n - 1];
    const int k = t.EFLAG * t.EPOW;
    const double u = rp[t.EPOW];
    const double g = t.DEXP - k * u;
    const double f = c[n] * rp[t.DEXP] * ex[k];
    const double ku = k * u, k2u = k * ku, k3u = k * k2u;
    const double th2 = g * g - k2u;
    const double th3 = g * g * g - 3 * g * k2u - k3u;
    const double e = t.TEXP;
    a += f;
    a_d += c[n] * g * rp[t.DEXP] * ex[k];  // as ZDETAIL forms it
    a_dd += f * (th2 - g);
    a_ddd += f * (th3 - 3 * th2 + 2 * g);
    a_t += -e * f;
    a_tt += e * (e + 1) * f;
    a_dt += -e * f * g;
  }

  // The part linear in D: theta of it is itself, its D^2 and D^3 derivatives vanish.
  const double lin = tmp.BVIR * D - r * c13_18;
  const double lin_t = helm.BVIR_T * D - r * ct;
  props::ResidualDerivs res;
  res.ar = lin + a;
  res.ar_d = lin + a_d;
  res.ar_dd = a_dd;
  res.ar_ddd = a_ddd;
  res.ar_t = lin_t + a_t;
  res.ar_tt = helm.BVIR_TT * D - r * ctt + a_tt;
  res.ar_dt = lin_t + a_dt;
  return res;
}

props::IdealDerivs DetailMethod::ideal(double D, double T) {
  ideal_temperature(T);
  props::IdealDerivs id = helm.ideal;
  id.a0 += std::log(D);
  return id;
}

Status DetailMethod::properties_at_density(double D, double T, Properties& out) {
  if (!(std::isfinite(D) && D > 0 && std::isfinite(T) && T > 0)) return Status::bad_input;
  const props::ResidualDerivs res = residual(D, T);
  const Properties p =
      props::properties_from_helmholtz(D, T, props::kRDetail, facts.MRMIX, ideal(D, T), res);
  // A state where the pressure falls with the density has no speed of sound, and a gas
  // with a negative fraction no entropy of mixing: neither has properties to give. The
  // slope is tested on its own: inside such a loop Cp and the bracket under W's root can
  // both turn negative and leave a finite W.
  if (!props::all_finite(p) || !(p.dPdD > 0)) return Status::bad_input;
  out = p;
  return Status::ok;
}

namespace {

// What the tests of a found density take from the density terms: D dalpha_r/dD,
// D dP/dD / (R T) - 1 - 2 (BVIR D - r (CTERM13 + ... + CTERM18)), and
// T^2 d2alpha_r/dT2 + 2 T dalpha_r/dT, which for a term f ~ T^-TEXP is TEXP (TEXP - 1) f.
// Written out term by term as density_sum is: a loop over the table would cost as
// much as the density search's own evaluations.
struct StabilitySums {
  double d = 0, slope = 0, cv = 0;
};

template <int n>
inline void stability_term(const double* c, const double* rp, const double* ex, StabilitySums& s) {
  constexpr TermRow t = TERMS[n - 1];
  constexpr int k = t.EFLAG * t.EPOW;
  constexpr double w = t.TEXP * (t.TEXP - 1);
  const double u = rp[t.EPOW];
  const double g = t.DEXP - k * u;
  const double f = c[n] * rp[t.DEXP] * ex[k];
  s.d += g * f;
  // theta^2 f + theta f, with theta = D d/dD as residual() writes it.
  s.slope += f * (g * (g + 1) - k * k * u);
  if constexpr (w != 0) s.cv += w * f;
}

template <std::size_t... I>
inline StabilitySums stability_sums(const double* c, const double* rp, const double* ex,
                                    std::index_sequence<I...>) {
  StabilitySums s;
  (stability_term<kFirstDensityTerm + static_cast<int>(I)>(c, rp, ex, s), ...);
  return s;
}

// T^2 d2BVIR/dT2 + 2 T dBVIR/dT: TEXP (TEXP - 1) times each term of B, the terms as
// helmholtz_temperature forms them.
template <int n>
inline double virial_cv_term(const double* BVC, const double* tp, double root) {
  constexpr double e = TERMS[n].TEXP;
  if constexpr (e * (e - 1) == 0) {
    return 0;
  } else if constexpr (e > 0) {
    return e * (e - 1) * (BVC[n] / half_power(tp, root, e));
  } else {
    return e * (e - 1) * (BVC[n] * half_power(tp, root, -e));
  }
}

template <std::size_t... I>
inline double virial_cv(const double* BVC, double T, std::index_sequence<I...>) {
  double tp[13];
  tp[0] = 1;
  for (int k = 1; k < 13; ++k) tp[k] = tp[k - 1] * T;
  const double root = std::sqrt(T);
  double sum = 0;
  ((sum += virial_cv_term<static_cast<int>(I)>(BVC, tp, root)), ...);
  return sum;
}

}  // namespace

std::string_view DetailMethod::implausible(double P, double D, double T) {
  temperature(T);
  const double r = mix.SIZE3 * D;
  const auto& [rp, ex] = unrolled::density_powers(r);
  const double* c = tmp.CTERM.data();
  const StabilitySums s =
      stability_sums(c, rp, ex, std::make_index_sequence<kTerms - kFirstDensityTerm + 1>{});
  double c13_18 = 0, cw = 0;
  for (int n = kFirstDensityTerm; n <= kVirialTerms; ++n) {
    const double e = TERMS[n - 1].TEXP;
    c13_18 += c[n];
    cw += e * (e - 1) * c[n];
  }
  const double bw = virial_cv(mix.BVC.data(), T, std::make_index_sequence<kVirialTerms>{});
  // Only the fields the tests read, from the sums of residual() in another grouping:
  // ar_dd carries all of dP/dD beyond 1 + 2 ar_d, ar_tt all of the temperature part.
  props::ResidualDerivs res;
  const double lin = tmp.BVIR * D - r * c13_18;
  res.ar_d = lin + s.d;
  res.ar_dd = s.slope - 2 * s.d;
  res.ar_tt = bw * D - r * cw + s.cv;
  const double RT = CONSTANTS.RGAS * T;
  const double dPdD = RT * (1 + 2 * res.ar_d + res.ar_dd);
  if (!(std::isfinite(res.ar_d) && std::isfinite(dPdD))) return props::kNotFinite;
  // The tolerance of properties_at_pressure below, for the same reason.
  if (!(std::fabs((1 + res.ar_d) * D * RT - P) <= 2e-6 * (P + D * std::fabs(dPdD))))
    return props::kMissesPressure;
  if (!helm.floor_valid) {
    helm.cv0_floor = props::ideal_cv_floor(ideal_fractions(), props::IdealBasis::detail);
    helm.floor_valid = true;
  }
  return props::unstable(res, helm.cv0_floor, [&] { return ideal(D, T); });
}

Status DetailMethod::properties_at_pressure(double P, double T, Properties& out,
                                            console::Display* msg) {
  if (!(std::isfinite(P) && P > 0 && std::isfinite(T) && T > 0)) return Status::bad_input;
  const Density found = DDETAIL(P, T, msg);
  const double D = found.D;
  const int code = found.CODE;
  // The default densities of a failed bracketing are not states of the gas at P.
  if (code == 1 || code == 3) return Status::no_root;
  Properties p;
  const Status s = properties_at_density(D, T, p);
  if (is_failure(s)) return s;
  // A converged search ends with |P(b) - P| < 1e-6 P and a last step below 1e-6 b, so
  // its density reproduces P within about 1e-6 (P + D dP/dD); the last iterate of a
  // search that ran out of evaluations need not.
  if (!(std::fabs(p.P - P) <= 2e-6 * (P + D * p.dPdD))) return Status::no_root;
  out = p;
  return code == 2 ? Status::note : Status::ok;
}

}  // namespace gasz::detail
