// Mixture::setup, temperature, sums, residual, pressure: the residual Helmholtz energy of
// GERG-2008 and its analytic derivatives in delta and tau.
//
// All terms share delta = D / rho_r(x) and tau = T_r(x) / T, so a term is a weight times
// tau^t times a function of delta alone. Terms with the same exponential, power of delta
// and power of tau are summed once per composition; per temperature the tau powers are
// folded into one sum per (exponential, power of delta); per density each of those is
// evaluated once with its delta derivatives.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "gerg/gerg2008.h"

namespace gasz::gerg {

namespace {

// The exponential of a term: exp(-delta^c) for c > 0 (pure fluids), or
// exp(-eta (delta - eps)^2 - beta (delta - gam)) (departure functions); neither when
// all are 0.
struct ShapeDef {
  int c;
  double eta, eps, beta, gam;
  constexpr bool operator==(const ShapeDef&) const = default;
};
struct SigDef {
  int shape, d;
  constexpr bool operator==(const SigDef&) const = default;
};
struct ComboDef {
  int sig, tau;
  constexpr bool operator==(const ComboDef&) const = default;
};

struct Layout {
  std::array<ShapeDef, kMaxShapes> shape{};
  std::array<SigDef, kMaxSigs> sig{};
  std::array<double, kMaxTaus> tau{};
  std::array<ComboDef, kMaxCombos> combo{};
  int nshape = 0, nsig = 0, ntau = 0, ncombo = 0;
  std::array<int, kPureTerms.size()> pure{};      // combination of each pure-fluid term
  std::array<int, kDepartureTerms.size()> dep{};  // combination of each departure term
  bool fits = true;
};

template <typename T, std::size_t N>
constexpr int find_or_add(std::array<T, N>& list, int& n, const T& v, bool& fits) {
  for (int k = 0; k < n; ++k)
    if (list[k] == v) return k;
  if (n == static_cast<int>(N)) {
    fits = false;
    return 0;
  }
  list[n] = v;
  return n++;
}

constexpr int add_term(Layout& L, const ShapeDef& s, int d, double t) {
  if (d < 1 || d > kMaxDeltaPower || (s.c > 0 && s.c > kMaxDeltaPower)) L.fits = false;
  const int shape = find_or_add(L.shape, L.nshape, s, L.fits);
  const int sig = find_or_add(L.sig, L.nsig, SigDef{shape, d}, L.fits);
  const int tau = find_or_add(L.tau, L.ntau, t, L.fits);
  return find_or_add(L.combo, L.ncombo, ComboDef{sig, tau}, L.fits);
}

constexpr Layout make_layout() {
  Layout L;
  for (std::size_t k = 0; k < kPureTerms.size(); ++k) {
    const PureTerm& t = kPureTerms[k];
    L.pure[k] = add_term(L, ShapeDef{t.c, 0, 0, 0, 0}, t.d, t.t);
  }
  for (std::size_t k = 0; k < kDepartureTerms.size(); ++k) {
    const DepartureTerm& t = kDepartureTerms[k];
    L.dep[k] = add_term(L, ShapeDef{0, t.eta, t.epsilon, t.beta, t.gamma}, t.d, t.t);
  }
  return L;
}

constexpr Layout kLayout = make_layout();
static_assert(kLayout.fits, "raise the capacities in gerg2008.h");

// The exponential of one shape at delta, with delta d/ddelta of its logarithm and that
// operator applied twice more; pw holds the powers of delta up to kMaxDeltaPower.
struct Shape {
  double E, q, dq, d2q;
};

Shape shape_at(const ShapeDef& s, const double* pw, double delta) {
  if (s.c > 0) {
    const double u = pw[s.c];
    const double cu = s.c * u;
    return {std::exp(-u), -cu, -s.c * cu, -s.c * (s.c * cu)};
  }
  if (s.eta == 0 && s.beta == 0) return {1, 0, 0, 0};
  const double e = delta - s.eps;
  const double ed = 2 * s.eta * s.eps * delta;
  const double dd = s.eta * delta * delta;
  const double bd = s.beta * delta;
  return {std::exp(-s.eta * e * e - s.beta * (delta - s.gam)), -2 * dd + ed - bd, -4 * dd + ed - bd,
          -8 * dd + ed - bd};
}

}  // namespace

void Mixture::setup(const std::array<double, kComponents>& x) {
  x_ = x;
  int present[kComponents];
  int np = 0;
  M_ = 0;
  for (int i = 0; i < kComponents; ++i) {
    M_ += x[i] * kComponentTable[i].M;
    if (x[i] > 0) present[np++] = i;
  }

  // Reducing functions: the pure-fluid sums and the pair sums over present pairs.
  double Tr = 0, vr = 0;
  double cbrt_v[kComponents];
  for (int a = 0; a < np; ++a) {
    const int i = present[a];
    const Component& c = kComponentTable[i];
    Tr += x[i] * x[i] * c.Tc;
    vr += x[i] * x[i] / c.rhoc;
    cbrt_v[i] = 1 / std::cbrt(c.rhoc);
  }
  for (int a = 0; a < np; ++a) {
    const int i = present[a];
    for (int b = a + 1; b < np; ++b) {
      const int j = present[b];
      // Pairs are listed row by row, i < j.
      const Pair& p = kPairs[i * kComponents - i * (i + 1) / 2 + (j - i - 1)];
      const double xi = x[i], xj = x[j];
      const double fT = p.beta_T * p.gamma_T * (xi + xj) / (p.beta_T * p.beta_T * xi + xj);
      const double fv = p.beta_v * p.gamma_v * (xi + xj) / (p.beta_v * p.beta_v * xi + xj);
      const double Tc_ij = std::sqrt(kComponentTable[i].Tc * kComponentTable[j].Tc);
      const double s = cbrt_v[i] + cbrt_v[j];
      const double v_ij = s * s * s / 8;
      Tr += 2 * xi * xj * fT * Tc_ij;
      vr += 2 * xi * xj * fv * v_ij;
    }
  }
  Tr_ = Tr;
  rhor_ = 1 / vr;

  // The weight of every combination of terms.
  bool used[kMaxCombos] = {};
  coef_.fill(0);
  for (int a = 0; a < np; ++a) {
    const int i = present[a];
    const Component& c = kComponentTable[i];
    for (int k = c.first; k < c.first + c.count; ++k) {
      coef_[kLayout.pure[k]] += x[i] * kPureTerms[k].n;
      used[kLayout.pure[k]] = true;
    }
  }
  for (const Departure& f : kDepartures) {
    if (!(x[f.i] > 0 && x[f.j] > 0)) continue;
    const double w = x[f.i] * x[f.j] * f.F;
    for (int k = f.first; k < f.first + f.count; ++k) {
      coef_[kLayout.dep[k]] += w * kDepartureTerms[k].n;
      used[kLayout.dep[k]] = true;
    }
  }
  bool sig_used[kMaxSigs] = {}, shape_used[kMaxShapes] = {}, tau_used[kMaxTaus] = {};
  ncombos_ = 0;
  for (int k = 0; k < kLayout.ncombo; ++k) {
    if (!used[k]) continue;
    combos_[ncombos_++] = k;
    const ComboDef& cd = kLayout.combo[k];
    sig_used[cd.sig] = true;
    shape_used[kLayout.sig[cd.sig].shape] = true;
    tau_used[cd.tau] = true;
  }
  nsigs_ = nshapes_ = ntaus_ = 0;
  for (int k = 0; k < kLayout.nsig; ++k)
    if (sig_used[k]) sigs_[nsigs_++] = k;
  for (int k = 0; k < kLayout.nshape; ++k)
    if (shape_used[k]) shapes_[nshapes_++] = k;
  for (int k = 0; k < kLayout.ntau; ++k)
    if (tau_used[k]) taus_[ntaus_++] = k;

  t_valid_ = false;
  map_valid_ = false;
  proof_valid_ = false;
}

void Mixture::temperature(double T) {
  if (t_valid_ && T == T_) return;
  ++t_fills_;
  const double tau = Tr_ / T;
  for (int a = 0; a < ntaus_; ++a) {
    const double t = kLayout.tau[taus_[a]];
    taupow_[taus_[a]] = t == 0 ? 1 : std::pow(tau, t);
  }
  for (int a = 0; a < nsigs_; ++a) A_[sigs_[a]] = At_[sigs_[a]] = Att_[sigs_[a]] = 0;
  for (int a = 0; a < ncombos_; ++a) {
    const int k = combos_[a];
    const ComboDef& cd = kLayout.combo[k];
    const double t = kLayout.tau[cd.tau];
    const double v = coef_[k] * taupow_[cd.tau];
    A_[cd.sig] += v;
    At_[cd.sig] += t * v;
    Att_[cd.sig] += t * (t - 1) * v;
  }
  T_ = T;
  t_valid_ = true;
  map_valid_ = false;
  proof_valid_ = false;
}

// With L = ln f of one signature and the operator D = delta d/ddelta:
// delta f' = f DL, delta^2 f'' = f (D^2 f / f - DL), delta^3 f''' = f (D^3 f / f - 3 ...),
// where D f / f = Q, D^2 f / f = Q^2 + DQ, D^3 f / f = Q^3 + 3 Q DQ + D^2 Q.
// kFull: out = ar, ar_d, ar_dd, ar_ddd, ar_t, ar_tt, ar_dt; otherwise ar_d, ar_dd, ar_ddd.
template <bool kFull>
void Mixture::sums(double D, double* out) {
  const double delta = D / rhor_;
  double pw[kMaxDeltaPower + 1];
  pw[0] = 1;
  for (int k = 1; k <= kMaxDeltaPower; ++k) pw[k] = pw[k - 1] * delta;

  Shape sh[kMaxShapes];
  for (int a = 0; a < nshapes_; ++a)
    sh[shapes_[a]] = shape_at(kLayout.shape[shapes_[a]], pw, delta);

  double ar = 0, ar_d = 0, ar_dd = 0, ar_ddd = 0, ar_t = 0, ar_tt = 0, ar_dt = 0;
  for (int a = 0; a < nsigs_; ++a) {
    const int k = sigs_[a];
    const SigDef& sg = kLayout.sig[k];
    const Shape& s = sh[sg.shape];
    const double f = pw[sg.d] * s.E;
    const double Q = sg.d + s.q;
    const double m1 = Q;
    const double m2 = Q * Q + s.dq;
    const double m3 = Q * Q * Q + 3 * Q * s.dq + s.d2q;
    const double Af = A_[k] * f;
    ar_d += Af * m1;
    ar_dd += Af * (m2 - m1);
    ar_ddd += Af * (m3 - 3 * m2 + 2 * m1);
    if constexpr (kFull) {
      const double Atf = At_[k] * f;
      ar += Af;
      ar_t -= Atf;
      ar_tt += (Att_[k] + 2 * At_[k]) * f;
      ar_dt -= Atf * m1;
    }
  }
  if constexpr (kFull) {
    out[0] = ar;
    out[1] = ar_d;
    out[2] = ar_dd;
    out[3] = ar_ddd;
    out[4] = ar_t;
    out[5] = ar_tt;
    out[6] = ar_dt;
  } else {
    out[0] = ar_d;
    out[1] = ar_dd;
    out[2] = ar_ddd;
  }
}

props::ResidualDerivs Mixture::residual(double D, double T) {
  temperature(T);
  double s[7];
  sums<true>(D, s);
  return {s[0], s[1], s[2], s[3], s[4], s[5], s[6]};
}

double Mixture::Z(double D, double T) {
  temperature(T);
  double s[3];
  sums<false>(D, s);
  return 1 + s[0];
}

PressureDerivs Mixture::eval(double D) {
  double s[3];
  sums<false>(D, s);
  const double RT = R_MPa * T_;
  PressureDerivs p;
  p.D = D;
  p.P = D * RT * (1 + s[0]);
  p.dPdD = RT * (1 + 2 * s[0] + s[1]);
  p.d2PdD2 = D > 0 ? RT * (2 * s[0] + 4 * s[1] + s[2]) / D : 0;
  return p;
}

PressureDerivs Mixture::pressure(double D, double T) {
  temperature(T);
  return eval(D);
}

// The proof that an isotherm rises. dP/dD = R T g(delta) with
// g = 1 + sum over signatures of A_k(tau) F_k(delta), where F_k = delta^2 f'' + 2 delta f'
// of the signature's delta function f depends on delta alone. Over an interval of delta
// with centre c, g >= 1 + sum A_k F_k(c) - sum |A_k| V_k, where V_k bounds |F_k - F_k(c)|
// on the interval: neither bound depends on the gas or the temperature, so they are
// tabulated once. The intervals form eight binary trees of five levels over [0, 4]; an
// interval the bound does not settle is tried in its two halves. Where it never settles
// (near a critical point, inside a loop) the caller maps the isotherm instead.
namespace {

constexpr int kTrees = 8, kLevels = 5, kNodes = (1 << kLevels) - 1;
constexpr int kSteps = 512;  // grid steps across one tree, 1/1024 in delta
static_assert(kSteps % (1 << kLevels) == 0);

struct RiseBounds {
  std::array<std::array<double, kMaxSigs>, kTrees * kNodes> Fc, V;
};

// F_k(delta) for every signature, the delta functions as sums() writes them.
void rise_terms(double delta, double* F) {
  double pw[kMaxDeltaPower + 1];
  pw[0] = 1;
  for (int k = 1; k <= kMaxDeltaPower; ++k) pw[k] = pw[k - 1] * delta;
  Shape sh[kMaxShapes];
  for (int k = 0; k < kLayout.nshape; ++k) sh[k] = shape_at(kLayout.shape[k], pw, delta);
  for (int k = 0; k < kLayout.nsig; ++k) {
    const SigDef& sg = kLayout.sig[k];
    const Shape& s = sh[sg.shape];
    const double Q = sg.d + s.q;
    F[k] = pw[sg.d] * s.E * (Q + Q * Q + s.dq);  // 2 delta f' + delta^2 f''
  }
}

// The tables from F on a grid of step 1/1024 in delta, streamed once: every grid point
// updates the intervals that hold it, one or two on each level.
std::unique_ptr<RiseBounds> make_rise_bounds() {
  constexpr int kPoints = kTrees * kSteps + 1;
  constexpr double kScale = kSteps / 0.5;
  auto B = std::make_unique<RiseBounds>();
  auto node = [](int level, int g) {
    return (g >> level) * kNodes + (1 << level) - 1 + (g & ((1 << level) - 1));
  };
  for (int level = 0; level < kLevels; ++level) {
    const int width = kSteps >> level;
    for (int g = 0; g < (kTrees << level); ++g)
      rise_terms((g * width + width / 2) / kScale, B->Fc[node(level, g)].data());
  }
  // V holds the spread about the centre until the end; the largest step goes aside.
  std::vector<std::array<double, kMaxSigs>> step(kTrees * kNodes);
  const int nsig = kLayout.nsig;
  double prev[kMaxSigs], cur[kMaxSigs];
  for (int j = 0; j < kPoints; ++j) {
    rise_terms(j / kScale, cur);
    for (int level = 0; level < kLevels; ++level) {
      const int width = kSteps >> level;
      const int g = j / width;
      for (int h : {g - 1, g}) {
        if (h < 0 || h >= (kTrees << level) || j < h * width || j > (h + 1) * width) continue;
        const int n = node(level, h);
        for (int k = 0; k < nsig; ++k) {
          B->V[n][k] = std::max(B->V[n][k], std::abs(cur[k] - B->Fc[n][k]));
          if (j > h * width) step[n][k] = std::max(step[n][k], std::abs(cur[k] - prev[k]));
        }
      }
    }
    std::copy(cur, cur + nsig, prev);
  }
  // Between grid points F moves by about one step at most: added in full, with a few
  // per cent on top for the rounding of the sums.
  for (int n = 0; n < kTrees * kNodes; ++n)
    for (int k = 0; k < nsig; ++k) B->V[n][k] = 1.05 * (B->V[n][k] + step[n][k]);
  return B;
}

const RiseBounds& rise_bounds() {
  static const std::unique_ptr<RiseBounds> bounds = make_rise_bounds();
  return *bounds;
}

}  // namespace

void Mixture::prove_rising() {
  ++proof_fills_;
  proof_valid_ = true;
  rising_ = false;
  const RiseBounds& B = rise_bounds();
  double A[kMaxSigs], absA[kMaxSigs];
  for (int a = 0; a < nsigs_; ++a) {
    A[a] = A_[sigs_[a]];
    absA[a] = std::abs(A[a]);
  }
  double least = std::numeric_limits<double>::infinity();
  for (int t = 0; t < kTrees; ++t) {
    int stack[kLevels + 1], top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const int n = stack[--top];
      const double* Fc = B.Fc[t * kNodes + n].data();
      const double* V = B.V[t * kNodes + n].data();
      double g = 1, slack = 0, size = 1;
      for (int a = 0; a < nsigs_; ++a) {
        const int k = sigs_[a];
        g += A[a] * Fc[k];
        slack += absA[a] * V[k];
        size += absA[a] * std::abs(Fc[k]);
      }
      const double bound = g - slack;
      // A margin far above the rounding of any evaluated dP/dD; a NaN settles nothing.
      if (bound > 1e-9 * size && std::isfinite(size)) {
        least = std::min(least, bound);
      } else if (2 * n + 2 < kNodes) {
        stack[top++] = 2 * n + 2;
        stack[top++] = 2 * n + 1;
      } else {
        return;
      }
    }
  }
  rising_ = true;
  rise_min_ = least;
}

bool Mixture::rising_everywhere(double T) {
  temperature(T);
  if (!proof_valid_) prove_rising();
  return rising_;
}

}  // namespace gasz::gerg
