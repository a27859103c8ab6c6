// density_powers, density_sum, temperature_factors, virial_sum: the three sums over
// TERMS that run on every Z and every new temperature, and the powers the first takes, written out
// term by term with each term's exponents and flags as constants. Each does exactly the operations
// of a loop over the table, in the table's order, so the results are the loop's to the last bit;
// the checks at the end compare the two at compile time.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "detail/tables.h"

namespace gasz::detail::unrolled {

// What density_sum takes at the reduced density r = SIZE3 D: rp[k] = r^k, and
// ex[k] = exp(-r^k) for the powers EPOW = 1..4 the terms use, ex[0] = 1 for the
// terms without the exponential. Z and the Helmholtz form both start from it.
struct DensityPowers {
  double rp[10];
  double ex[5];
};

inline DensityPowers density_powers(double r) {
  DensityPowers p;
  p.rp[0] = 1;
  for (int k = 1; k < 10; ++k) p.rp[k] = p.rp[k - 1] * r;
  p.ex[0] = 1.0;
  p.ex[1] = std::exp(-r);
  for (int k = 2; k < 5; ++k) p.ex[k] = std::exp(-p.rp[k]);
  return p;
}

// Term n of the density part of Z: CTERM_n (DEXP - K r^EPOW) r^DEXP exp(-r^EPOW),
// K = EFLAG EPOW; rp[k] = r^k, ex[k] = exp(-r^k) and ex[0] = 1 for the terms
// without the exponential.
template <int n>
constexpr double density_term(const double* c, const double* rp, const double* ex) {
  constexpr TermRow t = TERMS[n - 1];
  constexpr int k = t.EFLAG * t.EPOW;
  return c[n] * (t.DEXP - k * rp[t.EPOW]) * rp[t.DEXP] * ex[k];
}

template <std::size_t... I>
constexpr double density_sum(const double* c, const double* rp, const double* ex,
                             std::index_sequence<I...>) {
  double sum = 0;
  ((sum += density_term<kFirstDensityTerm + static_cast<int>(I)>(c, rp, ex)), ...);
  return sum;
}

// Terms 13..58 in order.
constexpr double density_sum(const double* c, const double* rp, const double* ex) {
  return density_sum(c, rp, ex, std::make_index_sequence<kTerms - kFirstDensityTerm + 1>{});
}

// What a temperature factor needs: the powers of tau = EMIX / T and of its
// inverse, their square roots and the mixture's factors.
struct TemperaturePowers {
  const double* tp;  // tau^0 .. tau^23
  double tau_root;
  const double* ip;  // (1/tau)^0 .. (1/tau)^13
  double inv_root;
  double FMIX, GMIX, Q2MIX;
};

// CTERM_n = COEF tau^TEXP, times FMIX, GMIX or Q2MIX by the term's flag.
template <int n>
constexpr double temperature_factor(const TemperaturePowers& p) {
  constexpr TermRow t = TERMS[n - 1];
  double c = t.TEXP >= 0 ? t.COEF * half_power(p.tp, p.tau_root, t.TEXP)
                         : t.COEF * half_power(p.ip, p.inv_root, -t.TEXP);
  if constexpr (t.FFLAG != 0) c = c * p.FMIX;
  if constexpr (t.GFLAG != 0) c = c * p.GMIX;
  if constexpr (t.QFLAG != 0) c = c * p.Q2MIX;
  return c;
}

template <std::size_t... I>
constexpr void temperature_factors(const TemperaturePowers& p, double* CTERM,
                                   std::index_sequence<I...>) {
  ((CTERM[kFirstDensityTerm + I] = temperature_factor<kFirstDensityTerm + static_cast<int>(I)>(p)),
   ...);
}

// CTERM[13..58].
constexpr void temperature_factors(const TemperaturePowers& p, double* CTERM) {
  temperature_factors(p, CTERM, std::make_index_sequence<kTerms - kFirstDensityTerm + 1>{});
}

// Term n (0-based) of the second virial coefficient: BVC_n T^-TEXP_n, from
// tp[k] = T^k and root = sqrt(T).
template <int n>
constexpr double virial_term(const double* BVC, const double* tp, double root) {
  constexpr double e = TERMS[n].TEXP;
  if constexpr (e > 0) {
    return BVC[n] / half_power(tp, root, e);
  } else if constexpr (e < 0) {
    return BVC[n] * half_power(tp, root, -e);
  } else {
    return BVC[n];
  }
}

template <std::size_t... I>
constexpr double virial_sum(const double* BVC, const double* tp, double root,
                            std::index_sequence<I...>) {
  double sum = 0;
  ((sum += virial_term<static_cast<int>(I)>(BVC, tp, root)), ...);
  return sum;
}

// Terms 1..18 in order.
constexpr double virial_sum(const double* BVC, const double* tp, double root) {
  return virial_sum(BVC, tp, root, std::make_index_sequence<kVirialTerms>{});
}

// ---------------------------------------------------------------------------
// The loops over the table that the sums above replace, evaluated beside them at
// compile time on arbitrary inputs: a term out of place, a wrong exponent or a
// lost flag changes the result.
// ---------------------------------------------------------------------------
namespace check {

constexpr double kR = 0.8173, kTau = 1.3719, kT = 287.3;

constexpr std::array<double, 59> arbitrary_c() {
  std::array<double, 59> c{};
  for (int n = 0; n < 59; ++n) c[n] = 0.37 * n - 9.1 + 1.0 / (n + 3);
  return c;
}

template <int N>
constexpr std::array<double, N> powers(double x) {
  std::array<double, N> p{};
  p[0] = 1;
  for (int k = 1; k < N; ++k) p[k] = p[k - 1] * x;
  return p;
}

constexpr bool density_sum_matches_table() {
  const std::array<double, 59> c = arbitrary_c();
  const std::array<double, 10> rp = powers<10>(kR);
  const double ex[5] = {1.0, 0.44, 0.51, 0.58, 0.63};
  double sum = 0;
  for (int n = kFirstDensityTerm; n <= kTerms; ++n) {
    const TermRow& t = TERMS[n - 1];
    const int k = t.EFLAG * t.EPOW;
    sum += c[n] * (t.DEXP - k * rp[t.EPOW]) * rp[t.DEXP] * ex[k];
  }
  return sum == density_sum(c.data(), rp.data(), ex);
}
static_assert(density_sum_matches_table());

constexpr bool temperature_factors_match_table() {
  const std::array<double, 24> tp = powers<24>(kTau);
  const std::array<double, 14> ip = powers<14>(1 / kTau);
  const TemperaturePowers p{tp.data(), 1.1713, ip.data(), 0.8537, 0.031, 0.047, 0.21};
  std::array<double, 59> loop{}, unrolled{};
  for (int n = kFirstDensityTerm; n <= kTerms; ++n) {
    const TermRow& t = TERMS[n - 1];
    double c = t.TEXP >= 0 ? t.COEF * half_power(p.tp, p.tau_root, t.TEXP)
                           : t.COEF * half_power(p.ip, p.inv_root, -t.TEXP);
    if (t.FFLAG) c = c * p.FMIX;
    if (t.GFLAG) c = c * p.GMIX;
    if (t.QFLAG) c = c * p.Q2MIX;
    loop[n] = c;
  }
  temperature_factors(p, unrolled.data());
  return loop == unrolled;
}
static_assert(temperature_factors_match_table());

constexpr bool virial_sum_matches_table() {
  const std::array<double, 59> BVC = arbitrary_c();
  const std::array<double, 13> tp = powers<13>(kT);
  const double root = 16.949926253;
  double sum = 0;
  for (int n = 0; n < kVirialTerms; ++n) {
    const double e = TERMS[n].TEXP;
    if (e > 0) {
      sum += BVC[n] / half_power(tp.data(), root, e);
    } else if (e < 0) {
      sum += BVC[n] * half_power(tp.data(), root, -e);
    } else {
      sum += BVC[n];
    }
  }
  return sum == virial_sum(BVC.data(), tp.data(), root);
}
static_assert(virial_sum_matches_table());

}  // namespace check

}  // namespace gasz::detail::unrolled
