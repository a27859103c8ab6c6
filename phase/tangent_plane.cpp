// wilson_K, solve_linear, minimize_tpd: starting values, the dense solver, and one trial of
// the tangent-plane test.
#include "phase/tangent_plane.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gasz::phase {

namespace {

// Critical pressure (MPa) and acentric factor per component in GERG order: rounded published
// values, good enough for starting values and nothing else.
struct Wilson {
  double Pc, omega;
};
constexpr std::array<Wilson, gerg::kComponents> kWilson = {{
    {4.60, 0.011}, {3.40, 0.037}, {7.38, 0.224},  {4.87, 0.099}, {4.25, 0.152}, {3.80, 0.20},
    {3.64, 0.18},  {3.37, 0.251}, {3.38, 0.227},  {3.03, 0.30},  {2.74, 0.35},  {2.49, 0.40},
    {2.29, 0.44},  {2.11, 0.49},  {1.30, -0.22},  {5.04, 0.022}, {3.50, 0.05},  {22.06, 0.344},
    {8.96, 0.09},  {0.23, -0.39}, {4.86, -0.002},
}};

constexpr double kNegative = 1e-9;  // tm below -kNegative proves instability
constexpr double kTrivial = 1e-2;   // max |ln(x_i / ref_i)| of a trial fallen onto a reference

bool near_reference(int n, const Vec& x, const Vec* refs, int nrefs) {
  for (int r = 0; r < nrefs; ++r) {
    double m = 0;
    for (int i = 0; i < n; ++i) m = std::max(m, std::abs(std::log(x[i] / refs[r][i])));
    if (m < kTrivial) return true;
  }
  return false;
}

}  // namespace

bool check_input(const std::array<double, gerg::kComponents>& z, double T, double P,
                 std::array<double, gerg::kComponents>& x, std::string& why) {
  double sum = 0;
  for (int i = 0; i < gerg::kComponents; ++i) {
    if (!std::isfinite(z[i]) || z[i] < 0) {
      why = "the amount of " + std::string(gerg::kComponentTable[i].name) +
            " is negative or not a number";
      return false;
    }
    sum += z[i];
  }
  if (!(sum > 0) || !std::isfinite(sum)) {
    why = "the amounts do not add up to a positive number";
    return false;
  }
  if (!std::isfinite(T) || !(T > 0) || !std::isfinite(P) || P < 0) {
    why = "the temperature and pressure must be positive numbers";
    return false;
  }
  for (int i = 0; i < gerg::kComponents; ++i) x[i] = z[i] / sum;
  return true;
}

Vec wilson_K(const Fluid& f, double T, double P) {
  Vec K{};
  for (int k = 0; k < f.size(); ++k) {
    const int i = f.index(k);
    const Wilson& w = kWilson[i];
    K[k] = w.Pc / P * std::exp(5.373 * (1 + w.omega) * (1 - gerg::kComponentTable[i].Tc / T));
  }
  return K;
}

bool solve_linear(int n, Mat& A, Vec& b) {
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(A[r][c]) > std::abs(A[p][c])) p = r;
    if (!(std::abs(A[p][c]) > 0) || !std::isfinite(A[p][c])) return false;
    if (p != c) {
      std::swap(A[p], A[c]);
      std::swap(b[p], b[c]);
    }
    for (int r = c + 1; r < n; ++r) {
      const double m = A[r][c] / A[c][c];
      if (m == 0) continue;
      for (int k = c; k < n; ++k) A[r][k] -= m * A[c][k];
      b[r] -= m * b[c];
    }
  }
  for (int c = n - 1; c >= 0; --c) {
    double s = b[c];
    for (int k = c + 1; k < n; ++k) s -= A[c][k] * b[k];
    b[c] = s / A[c][c];
  }
  for (int c = 0; c < n; ++c)
    if (!std::isfinite(b[c])) return false;
  return true;
}

bool solve_dense(int n, std::vector<double>& A, std::vector<double>& b) {
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(A[r * n + c]) > std::abs(A[p * n + c])) p = r;
    if (!(std::abs(A[p * n + c]) > 0) || !std::isfinite(A[p * n + c])) return false;
    if (p != c) {
      for (int k = 0; k < n; ++k) std::swap(A[p * n + k], A[c * n + k]);
      std::swap(b[p], b[c]);
    }
    for (int r = c + 1; r < n; ++r) {
      const double m = A[r * n + c] / A[c * n + c];
      if (m == 0) continue;
      for (int k = c; k < n; ++k) A[r * n + k] -= m * A[c * n + k];
      b[r] -= m * b[c];
    }
  }
  for (int c = n - 1; c >= 0; --c) {
    double s = b[c];
    for (int k = c + 1; k < n; ++k) s -= A[c * n + k] * b[k];
    b[c] = s / A[c * n + c];
  }
  for (int c = 0; c < n; ++c)
    if (!std::isfinite(b[c])) return false;
  return true;
}

TrialOutcome minimize_tpd(Fluid& f, double T, double P, const Vec& d, const Vec* refs, int nrefs,
                          const Vec& W0) {
  const int n = f.size();
  TrialOutcome out;
  out.tm = std::numeric_limits<double>::infinity();
  Vec W = W0, lnW{};
  for (int i = 0; i < n; ++i) lnW[i] = std::log(W[i]);
  PhaseState s;

  // tm and the trial's state at W; false where the trial has no density root. The root
  // kind of lower Gibbs energy is chosen at the start and kept, from the last density on;
  // the final answer is checked with both roots again.
  Kind kind = Kind::vapour;
  bool have_kind = false;
  auto evaluate = [&](const Vec& Wt, Order order, double& tm) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += Wt[i];
    Vec x{};
    for (int i = 0; i < n; ++i) x[i] = Wt[i] / sum;
    const double hint = out.D;
    if (!have_kind || !f.phase(x, T, P, kind, order, s, hint)) {
      if (!f.stable_phase(x, T, P, order, s, &kind)) return false;
      have_kind = true;
    }
    tm = 1;
    for (int i = 0; i < n; ++i) tm += Wt[i] * (std::log(Wt[i]) + s.lnphi[i] - d[i] - 1);
    out.x = x;
    out.D = s.D;
    return std::isfinite(tm);
  };
  auto settle = [&](double tm) {
    out.tm = tm;
    // Any trial below the tangent plane proves instability, however close to a reference.
    if (tm < -kNegative) {
      out.negative = true;
      return true;
    }
    if (near_reference(n, out.x, refs, nrefs)) {
      out.trivial = true;
      return true;
    }
    return false;
  };

  // A stationary point with tm >= 0 on the kept root kind: the other root may lie lower.
  auto finish = [&]() {
    have_kind = false;
    double tm;
    if (evaluate(W, Order::value, tm)) settle(tm);
  };

  // Successive substitution: quick far from the solution, slow near a critical point.
  bool newton = false;
  for (int it = 0; it < 40; ++it) {
    double tm;
    if (!evaluate(W, Order::value, tm)) return out;
    if (settle(tm)) return out;
    double change = 0;
    for (int i = 0; i < n; ++i) {
      const double next = d[i] - s.lnphi[i];
      change = std::max(change, std::abs(next - lnW[i]));
      lnW[i] = next;
      W[i] = std::exp(next);
    }
    if (change < 1e-10) {
      finish();
      return out;
    }
    if (it >= 6 && change < 1e-2) {
      newton = true;
      break;
    }
  }
  if (!newton) return out;

  // Newton in alpha = 2 sqrt(W): the Hessian is well scaled for components that vanish.
  for (int it = 0; it < 30; ++it) {
    double tm;
    if (!evaluate(W, Order::full, tm)) return out;
    if (settle(tm)) return out;
    double sumW = 0;
    for (int i = 0; i < n; ++i) sumW += W[i];
    Vec g{}, sq{};
    Mat H{};
    double gmax = 0;
    for (int i = 0; i < n; ++i) {
      sq[i] = std::sqrt(W[i]);
      const double h = std::log(W[i]) + s.lnphi[i] - d[i];
      g[i] = sq[i] * h;
      gmax = std::max(gmax, std::abs(g[i]));
    }
    if (gmax < 1e-12) {
      finish();
      return out;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) H[i][j] = sq[i] * sq[j] * s.dn[i][j] / sumW;
      H[i][i] += 1 + 0.5 * (std::log(W[i]) + s.lnphi[i] - d[i]);
    }
    Vec step = g;
    for (int i = 0; i < n; ++i) step[i] = -g[i];
    Mat Hc = H;
    bool ok = solve_linear(n, Hc, step);
    double slope = 0;
    for (int i = 0; i < n; ++i) slope += g[i] * step[i];
    if (!ok || !(slope < 0)) {
      // Not a descent direction: a substitution step instead.
      for (int i = 0; i < n; ++i) {
        lnW[i] = d[i] - s.lnphi[i];
        W[i] = std::exp(lnW[i]);
      }
      continue;
    }
    double lambda = 1;
    Vec Wn{};
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < n; ++i) {
        const double a = std::max(2 * sq[i] + lambda * step[i], 0.1 * sq[i]);
        Wn[i] = 0.25 * a * a;
      }
      double tn;
      const PhaseState keep = s;
      if (evaluate(Wn, Order::value, tn) && tn <= tm + 1e-14 * (1 + std::abs(tm))) break;
      s = keep;
      lambda *= 0.5;
    }
    W = Wn;
    for (int i = 0; i < n; ++i) lnW[i] = std::log(W[i]);
  }
  finish();
  return out;
}

}  // namespace gasz::phase
