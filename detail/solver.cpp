// Z, pressure and density by the detailed equation, and the base state that
// ends a characterization.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "detail/detail.h"
#include "detail/tables.h"
#include "detail/unrolled.h"

namespace gasz::detail {

namespace {

// The density the bracketing may try before it creeps on in small steps: the
// gas is dense beyond it, except well above the mixture's energy temperature.
constexpr double kDenmaxTemperatureRatio = 1.2593;
constexpr int kMaxBracketSteps = 200;
constexpr int kMaxRootEvaluations = 150;
// 1.000001 rounded to single precision: it keeps the smallest step just
// above the tolerance.
constexpr double kSmallestStepFactor = 1.0000009536743164;

}  // namespace

void DetailMethod::new_temperature(double T) {
  // A temperature seen a little earlier: its values come back from the memo,
  // and tmp holds them as if TEMP had just run, BVIR included (the next first
  // guess uses it).
  constexpr std::size_t kFirst = kFirstDensityTerm, kCount = kTerms - kFirstDensityTerm + 1;
  static_assert(std::tuple_size_v<decltype(TemperatureMemo::Entry::CTERM)> == kCount);
  std::uint64_t bits;  // std::bit_cast is not in every library the page is built with
  std::memcpy(&bits, &T, sizeof bits);
  // Entries are unique, so where the search starts changes only its length:
  // just after the last hit, where the next column of a table sits.
  for (int i = 0, k = memo.last + 1; i < memo.used; ++i, ++k) {
    if (k >= memo.used) k = 0;
    if (memo.T_bits[k] != bits) continue;
    const TemperatureMemo::Entry& e = memo.entry[k];
    tmp.BVIR = e.BVIR;
    // In two halves: a copy this short is then a few vector moves, where one
    // call of the whole size becomes a string move with a slow start.
    constexpr std::size_t kHalf = kCount / 2;
    static_assert(2 * kHalf == kCount);
    std::memcpy(tmp.CTERM.data() + kFirst, e.CTERM.data(), kHalf * sizeof(double));
    std::memcpy(tmp.CTERM.data() + kFirst + kHalf, e.CTERM.data() + kHalf, kHalf * sizeof(double));
    tmp.TLAST = T;
    tmp.valid = true;
    memo.last = k;
    return;
  }
  TEMP(T);
  tmp.TLAST = T;
  tmp.valid = true;
  memo.T_bits[memo.next] = bits;
  memo.last = memo.next;
  TemperatureMemo::Entry& e = memo.entry[memo.next];
  e.BVIR = tmp.BVIR;
  std::copy_n(tmp.CTERM.begin() + kFirst, kCount, e.CTERM.begin());
  memo.next = (memo.next + 1) % TemperatureMemo::kEntries;
  if (memo.used < TemperatureMemo::kEntries) ++memo.used;
}

// Inlined into both callers: the density search calls it through pressure_at
// five or six times a state.
[[gnu::always_inline]] inline double DetailMethod::z_at(double D) const {
  const double r = mix.SIZE3 * D;
  const unrolled::DensityPowers x = unrolled::density_powers(r);

  const double* c = tmp.CTERM.data();
  const double c13_18 = c[13] + c[14] + c[15] + c[16] + c[17] + c[18];
  const double sum = unrolled::density_sum(c, x.rp, x.ex);
  return 1 + tmp.BVIR * D - r * c13_18 + sum;
}

double DetailMethod::ZDETAIL(double D, double T) {
  ++z_evaluations_;
  temperature(T);
  return z_at(D);
}

double DetailMethod::PDETAIL(double D, double T) { return ZDETAIL(D, T) * D * CONSTANTS.RGAS * T; }

double DetailMethod::pressure_at(double D, double T) {
  ++z_evaluations_;
  temperature(T);
  return z_at(D) * D * T * CONSTANTS.RGAS;
}

void DetailMethod::bracket_message(int CODE, console::Display* msg) {
  if (!msg) return;
  static constexpr std::string_view kText[4][2] = {
      {},
      {" CODE=1: DERIVATIVE OF PRESSURE WITH RESPECT TO DENSITY IS NEGATIVE",
       " SYSTEM MAY CONTAIN LIQUID, DEFAULT GAS DENSITY USED"},
      {" CODE=2: DENSITY IN BRAKET EXCEEDS MAXIMUM ALLOWABLE DENSITY", " DEFAULT PROCEDURE USED"},
      {" CODE=3: MAXIMUM NUMBER OF ITERATIONS IN BRAKET EXCEEDED", " DEFAULT DENSITY USED"},
  };
  msg->line("");
  msg->line(kText[CODE][0]);
  msg->line(kText[CODE][1]);
  msg->line("");
}

void DetailMethod::BRAKET(int& CODE, double T, double P, double& D, double& D1, double& D2,
                          double& P1, double& P2, console::Display* msg) {
  bracket(CODE, T, P, tmp.BVIR, D, D1, D2, P1, P2, msg);
}

void DetailMethod::bracket(int& CODE, double T, double P, double BVIR0, double& D, double& D1,
                           double& D2, double& P1, double& P2, console::Display* msg) {
  CODE = 0;
  double DENMAX = 1 / mix.SIZE3;
  if (T > kDenmaxTemperatureRatio * mix.EMIX) DENMAX = 20 / mix.SIZE3;
  const double V = CONSTANTS.RGAS * T / P;
  // BVIR belongs to whatever temperature was evaluated last; it only steers
  // the first guess.
  double trial = std::fabs(BVIR0) < 0.167 * V ? 0.95 / (V + BVIR0) : 1.15 / V;
  double step = trial / 20;
  int count = 1;
  double d1 = 0, p1 = 0;
  bool limit_test = true;

  for (;;) {
    if (limit_test && trial > DENMAX) {
      CODE = 2;
      bracket_message(2, msg);
      ++count;
      step = 0.01 * (DENMAX - d1) + (P / (CONSTANTS.RGAS * T)) / 20;
      trial = d1 + step;
      if (count > kMaxBracketSteps) break;
    }
    const double PT = pressure_at(trial, T);
    if (PT > P) {
      D1 = d1;
      P1 = p1;
      D2 = trial;
      P2 = PT;
      return;
    }
    if (!(PT > p1)) {
      // The pressure fell as the density rose: a liquid-like state.
      CODE = 1;
      bracket_message(1, msg);
      D = d1;
      return;
    }
    d1 = trial;
    p1 = PT;
    ++count;
    if (CODE == 2) {
      trial = trial + step;
      limit_test = false;
    } else {
      step = 2 * step;
      trial = trial + step;
    }
    if (count > kMaxBracketSteps) break;
  }
  CODE = 3;
  bracket_message(3, msg);
  D = trial;
}

Density DetailMethod::DDETAIL(double P, double T, console::Display* msg) {
  return DDETAIL(P, T, tmp.BVIR, msg);
}

Density DetailMethod::DDETAIL(double P, double T, double BVIR0, console::Display* msg) {
  int CODE = 0;
  double D = 0, D1 = 0, D2 = 0, P1 = 0, P2 = 0;
  bracket(CODE, T, P, BVIR0, D, D1, D2, P1, P2, msg);
  if (CODE == 1 || CODE == 3) return {D, CODE, Status::no_root};
  const Status found = CODE == 2 ? Status::note : Status::ok;

  // Interpolation where it is safe, bisection where it is not; b is the best
  // estimate, c the other end of the bracket.
  double a = D1, fa = P1 - P;
  double b = D2, fb = P2 - P;
  double c = a, fc = fa;
  double e = D1 - D2, dp = e;
  for (int count = 1;;) {
    if (fb * fc > 0) {
      c = a;
      fc = fa;
      e = dp = a - b;
    }
    if (std::fabs(fb) > std::fabs(fc)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 1e-7 * std::fabs(b);
    const double m = 0.5 * (c - b);
    double d;
    if (tol > std::fabs(e) || std::fabs(fb) > std::fabs(fa)) {
      d = m;
      e = m;
    } else {
      double p, q;
      if (c == a) {
        p = fb * (b - a);
        q = fa - fb;
      } else {
        q = -(fb - fc) * (fc - fa) * (fa - fb);
        p = fb * (a * fc * (fb - fc) + fa * c * (fa - fb)) +
            b * ((fb - fc) * (fc - fa) * (fa - fb) + fa * fc * (fc - fa));
      }
      if (2 * std::fabs(p) < std::fabs(e * q)) {
        e = dp;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    }
    if (std::fabs(fb) < 1e-6 * P && std::fabs(d) < 1e-6 * std::fabs(b)) return {b + d, CODE, found};
    if (std::fabs(d) < tol) {
      d = (m >= 0 ? tol : -tol) * kSmallestStepFactor;
      e = d;
    }
    double taken;
    if ((d - (c - b)) * d > 0) {
      taken = m;
      e = m;
    } else {
      taken = d;
    }
    a = b;
    fa = fb;
    b = b + taken;
    dp = taken;
    // pressure_at(b, T) with its z_at inlined here: the bracketing has
    // evaluated at T, so the cache holds T and nothing since has changed it.
    ++z_evaluations_;
    fb = z_at(b) * b * T * CONSTANTS.RGAS - P;
    ++count;
    if (count > kMaxRootEvaluations) {
      if (msg) msg->free("DDETAIL: MAXIMUM NUMBER OF ITERATIONS EXCEEDED");
      return {b, CODE, Status::no_root};
    }
  }
}

void DetailMethod::base_state(double& ZB, double& DB, console::Display* msg) {
  DB = DDETAIL(PBASE, TBASE, msg).D;
  ZB = ZDETAIL(DB, TBASE);
}

}  // namespace gasz::detail
