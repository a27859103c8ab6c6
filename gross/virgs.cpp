// Constant tables of the gross method, PARAMGS, and the mixture virial
// coefficients VIRGS with their one-entry memo.
#include <cmath>
#include <cstddef>

#include "gross/gross.h"

namespace gasz::gross {
namespace {

struct PairRow {
  int i, j;
  double k1, k2, k3;
};

constexpr double kRGAS = 0.00831451;

// Molar masses of the fixed components; the equivalent hydrocarbon's follows from
// the characterization.
constexpr double kMRN2 = 28.0135, kMRCO2 = 44.01, kMRH2 = 2.0159, kMRCO = 28.01;

// clang-format off
// BHGS[m][n]: row m is the power of H, column n the power of T.
constexpr double kBHGS[3][3] = {
    {   -0.425468,     0.002865,   -4.62073e-6},
    { 0.000877118,  -5.56281e-6,     8.8151e-9},
    { -8.24747e-7,   4.31436e-9,  -6.08319e-12},
};

// Second virial coefficients of the pairs that have their own data.
constexpr PairRow kBGS[] = {
    {N2,  N2,      -0.1446,   0.00074091,   -9.1195e-7},
    {CO2, CO2,    -0.86834,    0.0040376,   -5.1657e-6},
    {H2,  H2,  -0.00110596,   8.13385e-5,   -9.8722e-8},
    {CO,  CO,     -0.13082,   0.00060254,    -6.443e-7},
    {N2,  CO2,   -0.339693,   0.00161176,  -2.04429e-6},
    {HC,  H2,    -0.052128,   0.00027157,      -2.5e-7},
    {HC,  CO,    -0.068729,  -2.39381e-6,   5.18195e-7},
    {N2,  H2,        0.012,            0,            0},  // no temperature terms
};

// Third virial coefficients C_iij of the triples (i, i, j) that have their own data.
constexpr PairRow kCGS[] = {
    {N2,  N2,    0.0078498,   -3.9895e-5,    6.1187e-8},
    {CO2, CO2,   0.0020513,    3.4888e-5,   -8.3703e-8},
    {H2,  H2,   0.00104711,  -3.64887e-6,   4.67095e-9},
    {N2,  CO2,  0.00552066,  -1.68609e-5,   1.57169e-8},
    {CO2, N2,   0.00358783,   8.06674e-6,  -3.25798e-8},
    {HC,  CO,   0.00736748,  -2.76578e-5,   3.43051e-8},
};
// clang-format on
static_assert(std::size(kBGS) == 8 && std::size(kCGS) == 6);

double poly(const double (&c)[3], double T) { return (c[2] * T + c[1]) * T + c[0]; }

// The multiples of the constant combining factors (0.92, 1.2, 1.1) as the method
// forms them, each one product rounded once: 3 * 0.92 is not 2.76, 3 * 1.2 not 3.6
// and 6 * 1.1 not 6.6 in double. Nobody should "simplify" them to the short decimals.
constexpr double k3x092 = 3 * 0.92, k3x12 = 3 * 1.2, k6x11 = 6 * 1.1;
static_assert(k3x092 == 2.7600000000000002 && k3x092 != 2.76);
static_assert(k3x12 == 3.5999999999999996 && k3x12 != 3.6);
static_assert(k6x11 == 6.6000000000000005 && k6x11 != 6.6);

// The cube roots of the mixing rules; arguments are never negative here. The
// exponent is the double nearest 1/3, a little below it, so std::cbrt is no
// substitute: the two differ in the last bit on nearly every argument.
double cbrt_pow(double v) { return std::pow(v, 0.3333333333333333); }

}  // namespace

void GrossMethod::PARAMGS() {
  facts.RGAS = kRGAS;
  rec.MRGS[N2] = kMRN2;
  rec.MRGS[CO2] = kMRCO2;
  rec.MRGS[H2] = kMRH2;
  rec.MRGS[CO] = kMRCO;
  for (int m = 0; m < 3; ++m)
    for (int n = 0; n < 3; ++n) rec.BHGS[m][n] = kBHGS[m][n];
  for (const PairRow& r : kBGS) {
    rec.BGS[r.i][r.j][0] = r.k1;
    rec.BGS[r.i][r.j][1] = r.k2;
    rec.BGS[r.i][r.j][2] = r.k3;
  }
  for (const PairRow& r : kCGS) {
    rec.CGS[r.i][r.j][0] = r.k1;
    rec.CGS[r.i][r.j][1] = r.k2;
    rec.CGS[r.i][r.j][2] = r.k3;
  }
}

bool GrossMethod::memo_lookup(double T, double& B, double& C) {
  // Exact equality on purpose: a density search repeats the same T; any other T,
  // however close, must evaluate anew.
  if (!rec.memo_valid) return false;
  if (!(T == rec.TOLD)) {
    int hit = -1;
    for (int i = 0, k = rec.memo_last; i < rec.memo_used; ++i) {
      if (++k >= rec.memo_used) k = 0;
      if (rec.memo_T[k] == T) {
        hit = k;
        break;
      }
    }
    if (hit < 0) return false;
    rec.memo_last = hit;
    rec.TOLD = T;
    rec.BOLD = rec.memo[hit].B;
    rec.COLD = rec.memo[hit].C;
  }
  B = rec.BOLD;
  C = rec.COLD;
  return true;
}

void GrossMethod::VIRGS(double T, const Fractions& X, double& B, double& C, double& B11, int FLAG,
                        int& IERR, console::Display* msg) {
  IERR = kOk;
  // The memo answers FLAG = 1 calls as well.
  if (memo_lookup(T, B, C)) return;
  ++virgs_evaluations_;

  if (FLAG == 0) B11 = poly(rec.BGS[HC][HC], T);
  const double B22 = poly(rec.BGS[N2][N2], T);
  const double B33 = poly(rec.BGS[CO2][CO2], T);
  const double B44 = poly(rec.BGS[H2][H2], T);
  const double B55 = poly(rec.BGS[CO][CO], T);
  const double B14 = poly(rec.BGS[HC][H2], T);
  const double B15 = poly(rec.BGS[HC][CO], T);
  const double B23 = poly(rec.BGS[N2][CO2], T);
  const double B24 = rec.BGS[N2][H2][0];

  if (B11 * B33 < 0) {
    if (msg) msg->pause("VIRGS:  SQRT NEGATIVE");
    IERR = kInvalidVirial;
    return;
  }
  const double z12 = 0.72 + 1.875e-5 * ((320 - T) * (320 - T));
  const double B12 = z12 * (B11 + B22) / 2;
  const double B13 = -0.865 * std::sqrt(B11 * B33);

  const double x1 = X[HC], x2 = X[N2], x3 = X[CO2], x4 = X[H2], x5 = X[CO];
  B = x1 * (2 * B12 * x2 + 2 * B13 * x3 + 2 * B14 * x4 + 2 * B15 * x5) +
      (x2 * (2 * B23 * x3 + 2 * B24 * x4) +
       (B22 * (x2 * x2) + B33 * (x3 * x3) + B44 * (x4 * x4) + B55 * (x5 * x5) + B11 * (x1 * x1)));
  if (FLAG == 1) return;

  const double C111 = poly(rec.CGS[HC][HC], T);
  const double C222 = poly(rec.CGS[N2][N2], T);
  const double C333 = poly(rec.CGS[CO2][CO2], T);
  const double C444 = poly(rec.CGS[H2][H2], T);
  if (C111 < 0 || C333 < 0) {
    if (msg) msg->free("INVALID TERM IN VIRGS");
    IERR = kInvalidVirial;
    return;
  }
  const double C115 = poly(rec.CGS[HC][CO], T);
  const double C223 = poly(rec.CGS[N2][CO2], T);
  const double C233 = poly(rec.CGS[CO2][N2], T);

  // Cube roots of the combining rules; each triple below is used only as a
  // multiple, formed as (constant multiple) * root.
  const double z = 0.92 + 0.0013 * (T - 270);
  const double r112 = cbrt_pow(C111 * C111 * C222);
  const double r122 = cbrt_pow(C111 * (C222 * C222));
  const double r113 = cbrt_pow(C111 * C111 * C333);
  const double r133 = cbrt_pow(C111 * (C333 * C333));
  const double r114 = cbrt_pow(C111 * C111 * C444);
  const double r123 = cbrt_pow(C111 * C222 * C333);
  const double C112x3 = 3 * z * r112;
  const double C122x3 = 3 * z * r122;
  const double C113x3 = k3x092 * r113;
  const double C133x3 = k3x092 * r133;
  const double C114x3 = k3x12 * r114;
  const double C123x6 = k6x11 * r123;

  C = (x1 * x1) * (C111 * x1 + C112x3 * x2 + C113x3 * x3 + C114x3 * x4 + 3 * C115 * x5) +
      ((x2 * x2) * (C222 * x2 + C122x3 * x1 + 3 * C223 * x3) +
       ((x3 * x3) * (C333 * x3 + C133x3 * x1 + 3 * C233 * x2) +
        (C444 * (x4 * x4 * x4) + C123x6 * x1 * x2 * x3)));

  if (!rec.memo_valid) rec.memo_used = rec.memo_next = 0;
  rec.memo_T[rec.memo_next] = T;
  rec.memo[rec.memo_next] = {B, C};
  rec.memo_last = rec.memo_next;
  rec.memo_next = (rec.memo_next + 1) % GROSSREC::kMemoEntries;
  if (rec.memo_used < GROSSREC::kMemoEntries) ++rec.memo_used;
  rec.memo_valid = true;
  rec.TOLD = T;
  rec.BOLD = B;
  rec.COLD = C;
}

}  // namespace gasz::gross
