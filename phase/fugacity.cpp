// Fluid: the reducing functions with their composition derivatives, the term sums per
// component and pair, ln phi with its derivatives, and the density roots by kind.
#include "phase/fugacity.h"

#include <algorithm>
#include <cmath>

namespace gasz::phase {

namespace {

constexpr double kRMPa = gerg::R / 1000;  // MPa dm^3/(mol K)
constexpr int kMaxD = 12, kMaxC = 6;

constexpr bool powers_fit() {
  for (const gerg::PureTerm& t : gerg::kPureTerms)
    if (t.d < 0 || t.d > kMaxD || t.c < 0 || t.c > kMaxC) return false;
  for (const gerg::DepartureTerm& t : gerg::kDepartureTerms)
    if (t.d < 0 || t.d > kMaxD) return false;
  return true;
}
static_assert(powers_fit());

int pair_row(int i, int j) { return i * gerg::kComponents - i * (i + 1) / 2 + (j - i - 1); }

// x_a x_b (x_a + x_b) / (b2 x_a + x_b) and its first and second derivatives.
struct PairShape {
  double f, fa, fb, faa, fab, fbb;
};

PairShape pair_shape(double xa, double xb, double b2, bool second) {
  const double u = xa * xb * (xa + xb);
  const double ua = 2 * xa * xb + xb * xb, ub = xa * xa + 2 * xa * xb;
  const double w = b2 * xa + xb, iw = 1 / w, iw2 = iw * iw;
  PairShape s;
  s.f = u * iw;
  s.fa = ua * iw - u * b2 * iw2;
  s.fb = ub * iw - u * iw2;
  if (!second) return s;
  const double uaa = 2 * xb, ubb = 2 * xa, uab = 2 * (xa + xb), iw3 = iw2 * iw;
  s.faa = uaa * iw - 2 * ua * b2 * iw2 + 2 * u * b2 * b2 * iw3;
  s.fab = uab * iw - ua * iw2 - ub * b2 * iw2 + 2 * u * b2 * iw3;
  s.fbb = ubb * iw - 2 * ub * iw2 + 2 * u * iw3;
  return s;
}

// With g a function of independent x (gradient gx, Hessian gxx), the derivative
// n d/dn_j (constant T, V) of g_i - sum_k x_k g_k, for every i, j.
void hat_hessian(int n, const Vec& x, const Vec& gx, const Mat& gxx, Mat& out) {
  Vec hx{};
  double xg = 0, xhx = 0;
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int m = 0; m < n; ++m) s += gxx[i][m] * x[m];
    hx[i] = s;
    xg += x[i] * gx[i];
  }
  for (int i = 0; i < n; ++i) xhx += x[i] * hx[i];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) out[i][j] = gxx[i][j] - gx[j] - hx[j] - hx[i] + xg + xhx;
}

// Two pairs whose departure functions have the same terms (the generalized function).
bool same_function(const gerg::Departure& a, const gerg::Departure& b) {
  if (a.count != b.count) return false;
  for (int k = 0; k < a.count; ++k) {
    const gerg::DepartureTerm& s = gerg::kDepartureTerms[a.first + k];
    const gerg::DepartureTerm& t = gerg::kDepartureTerms[b.first + k];
    if (s.n != t.n || s.d != t.d || s.t != t.t || s.eta != t.eta || s.epsilon != t.epsilon ||
        s.beta != t.beta || s.gamma != t.gamma)
      return false;
  }
  return true;
}

}  // namespace

Fluid::Fluid(const std::array<double, gerg::kComponents>& z) {
  std::array<int, gerg::kComponents> compact_of{};
  compact_of.fill(-1);
  for (int i = 0; i < gerg::kComponents; ++i)
    if (z[i] > 0) {
      compact_of[i] = n_;
      idx_[n_++] = i;
    }
  for (int a = 0; a < n_; ++a)
    for (int b = a + 1; b < n_; ++b) {
      const int i = idx_[a], j = idx_[b];
      const gerg::Pair& p = gerg::kPairs[pair_row(i, j)];
      const gerg::Component& ci = gerg::kComponentTable[i];
      const gerg::Component& cj = gerg::kComponentTable[j];
      const double Tc_ij = std::sqrt(ci.Tc * cj.Tc);
      const double s = 1 / std::cbrt(ci.rhoc) + 1 / std::cbrt(cj.rhoc);
      const double v_ij = s * s * s / 8;
      Pair& q = pairs_[npairs_++];
      q = {a,
           b,
           2 * p.beta_T * p.gamma_T * Tc_ij,
           2 * p.beta_v * p.gamma_v * v_ij,
           p.beta_T * p.beta_T,
           p.beta_v * p.beta_v,
           -1};
    }
  for (int f = 0; f < static_cast<int>(gerg::kDepartures.size()); ++f) {
    const gerg::Departure& d = gerg::kDepartures[f];
    const int a = compact_of[d.i], b = compact_of[d.j];
    if (a < 0 || b < 0) continue;
    for (int p = 0; p < npairs_; ++p)
      if (pairs_[p].a == a && pairs_[p].b == b) {
        pairs_[p].dep = f;
        int func = -1;
        for (int u = 0; u < nfuncs_ && func < 0; ++u)
          if (same_function(gerg::kDepartures[funcs_[u]], d)) func = u;
        if (func < 0) {
          func = nfuncs_;
          funcs_[nfuncs_++] = f;
        }
        dep_func_[ndeps_] = func;
        deps_[ndeps_++] = p;
      }
  }
  // The distinct powers of tau in use: far fewer than the terms.
  auto tau_index = [&](double t) {
    for (int k = 0; k < ntaus_; ++k)
      if (taus_[k] == t) return k;
    taus_[ntaus_] = t;
    return ntaus_++;
  };
  for (int k = 0; k < n_; ++k) {
    const gerg::Component& c = gerg::kComponentTable[idx_[k]];
    for (int m = c.first; m < c.first + c.count; ++m)
      tau_pure_[m] = tau_index(gerg::kPureTerms[m].t);
  }
  for (int u = 0; u < nfuncs_; ++u) {
    const gerg::Departure& d = gerg::kDepartures[funcs_[u]];
    for (int m = d.first; m < d.first + d.count; ++m)
      tau_dep_[m] = tau_index(gerg::kDepartureTerms[m].t);
  }
}

Vec Fluid::compact(const std::array<double, gerg::kComponents>& x) const {
  Vec c{};
  for (int k = 0; k < n_; ++k) c[k] = x[idx_[k]];
  return c;
}

std::array<double, gerg::kComponents> Fluid::expand(const Vec& x) const {
  std::array<double, gerg::kComponents> g{};
  for (int k = 0; k < n_; ++k) g[idx_[k]] = x[k];
  return g;
}

void Fluid::reducing(const Vec& x, bool second, Reducing& r) const {
  r.Tr = r.vr = 0;
  for (int k = 0; k < n_; ++k) {
    const gerg::Component& c = gerg::kComponentTable[idx_[k]];
    r.Tr += x[k] * x[k] * c.Tc;
    r.vr += x[k] * x[k] / c.rhoc;
    r.Tx[k] = 2 * x[k] * c.Tc;
    r.vx[k] = 2 * x[k] / c.rhoc;
  }
  if (second)
    for (int k = 0; k < n_; ++k) {
      const gerg::Component& c = gerg::kComponentTable[idx_[k]];
      std::fill(r.Txx[k].begin(), r.Txx[k].begin() + n_, 0.0);
      std::fill(r.vxx[k].begin(), r.vxx[k].begin() + n_, 0.0);
      r.Txx[k][k] = 2 * c.Tc;
      r.vxx[k][k] = 2 / c.rhoc;
    }
  for (int p = 0; p < npairs_; ++p) {
    const Pair& q = pairs_[p];
    const double xa = x[q.a], xb = x[q.b];
    const PairShape sT = pair_shape(xa, xb, q.bT2, second);
    const PairShape sv = pair_shape(xa, xb, q.bv2, second);
    r.Tr += q.cT * sT.f;
    r.vr += q.cv * sv.f;
    r.Tx[q.a] += q.cT * sT.fa;
    r.Tx[q.b] += q.cT * sT.fb;
    r.vx[q.a] += q.cv * sv.fa;
    r.vx[q.b] += q.cv * sv.fb;
    if (second) {
      r.Txx[q.a][q.a] += q.cT * sT.faa;
      r.Txx[q.b][q.b] += q.cT * sT.fbb;
      r.Txx[q.a][q.b] += q.cT * sT.fab;
      r.Txx[q.b][q.a] += q.cT * sT.fab;
      r.vxx[q.a][q.a] += q.cv * sv.faa;
      r.vxx[q.b][q.b] += q.cv * sv.fbb;
      r.vxx[q.a][q.b] += q.cv * sv.fab;
      r.vxx[q.b][q.a] += q.cv * sv.fab;
    }
  }
}

const Fluid::Reducing& Fluid::reduce(const Vec& x, bool second) {
  bool same = red_valid_ && (red_second_ || !second);
  for (int k = 0; k < n_ && same; ++k) same = x[k] == red_x_[k];
  if (!same) {
    reducing(x, second, red_);
    red_x_ = x;
    red_valid_ = true;
    red_second_ = second;
  }
  return red_;
}

void Fluid::tau_powers(double tau) {
  if (tau_valid_ && tau == tau_) return;
  const double lt = std::log(tau);
  double tp[kMaxTaus];
  for (int k = 0; k < ntaus_; ++k) tp[k] = std::exp(taus_[k] * lt);
  for (int k = 0; k < n_; ++k) {
    const gerg::Component& c = gerg::kComponentTable[idx_[k]];
    for (int m = c.first; m < c.first + c.count; ++m) taupow_pure_[m] = tp[tau_pure_[m]];
  }
  for (int u = 0; u < nfuncs_; ++u) {
    const gerg::Departure& d = gerg::kDepartures[funcs_[u]];
    for (int m = d.first; m < d.first + d.count; ++m) taupow_dep_[m] = tp[tau_dep_[m]];
  }
  tau_ = tau;
  tau_valid_ = true;
}

Fluid::Helm Fluid::mixture_terms(const Vec& x, double delta, Helm* pure, Helm* dep) {
  double pw[kMaxD + 1];
  pw[0] = 1;
  for (int k = 1; k <= kMaxD; ++k) pw[k] = pw[k - 1] * delta;
  double ec[kMaxC + 1];
  ec[0] = 1;
  for (int c = 1; c <= kMaxC; ++c) ec[c] = std::exp(-pw[c]);

  Helm mix{0, 0, 0, 0, 0, 0};
  for (int k = 0; k < n_; ++k) {
    const gerg::Component& c = gerg::kComponentTable[idx_[k]];
    Helm h{0, 0, 0, 0, 0, 0};
    for (int m = c.first; m < c.first + c.count; ++m) {
      const gerg::PureTerm& t = gerg::kPureTerms[m];
      const double v = t.n * pw[t.d] * taupow_pure_[m] * ec[t.c];
      const double dc = t.c > 0 ? pw[t.c] : 0;
      const double q = t.d - t.c * dc;
      const double dq = -t.c * t.c * dc;
      h.a += v;
      h.d += v * q;
      h.dd += v * (q * q - q + dq);
      h.t += v * t.t;
      h.tt += v * t.t * (t.t - 1);
      h.dt += v * t.t * q;
    }
    if (pure) pure[k] = h;
    mix.a += x[k] * h.a;
    mix.d += x[k] * h.d;
    mix.dd += x[k] * h.dd;
    mix.t += x[k] * h.t;
    mix.tt += x[k] * h.tt;
    mix.dt += x[k] * h.dt;
  }
  Helm fn[15];
  for (int u = 0; u < nfuncs_; ++u) {
    const gerg::Departure& d = gerg::kDepartures[funcs_[u]];
    Helm h{0, 0, 0, 0, 0, 0};
    for (int m = d.first; m < d.first + d.count; ++m) {
      const gerg::DepartureTerm& t = gerg::kDepartureTerms[m];
      double E = 1, q = t.d, dq = 0;
      if (t.eta != 0 || t.beta != 0) {
        const double de = delta - t.epsilon;
        const double s = -2 * t.eta * de - t.beta;  // d ln E / d delta
        E = std::exp(-t.eta * de * de - t.beta * (delta - t.gamma));
        q += delta * s;
        dq = delta * s - 2 * t.eta * delta * delta;
      }
      const double v = t.n * pw[t.d] * taupow_dep_[m] * E;
      h.a += v;
      h.d += v * q;
      h.dd += v * (q * q - q + dq);
      h.t += v * t.t;
      h.tt += v * t.t * (t.t - 1);
      h.dt += v * t.t * q;
    }
    fn[u] = h;
  }
  for (int e = 0; e < ndeps_; ++e) {
    const Pair& p = pairs_[deps_[e]];
    const double F = gerg::kDepartures[p.dep].F;
    const Helm& g = fn[dep_func_[e]];
    const Helm h{F * g.a, F * g.d, F * g.dd, F * g.t, F * g.tt, F * g.dt};
    if (dep) dep[e] = h;
    const double w = x[p.a] * x[p.b];
    mix.a += w * h.a;
    mix.d += w * h.d;
    mix.dd += w * h.dd;
    mix.t += w * h.t;
    mix.tt += w * h.tt;
    mix.dt += w * h.dt;
  }
  return mix;
}

void Fluid::prepare_density(const Vec& x) {
  wsig_.fill(0);
  for (int k = 0; k < n_; ++k) {
    const gerg::Component& c = gerg::kComponentTable[idx_[k]];
    for (int m = c.first; m < c.first + c.count; ++m) {
      const gerg::PureTerm& t = gerg::kPureTerms[m];
      wsig_[t.d * 7 + t.c] += x[k] * t.n * taupow_pure_[m];
    }
  }
  nsigs_ = 0;
  for (int k = 0; k < kSigs; ++k)
    if (wsig_[k] != 0) sigs_[nsigs_++] = k;
  for (int u = 0; u < nfuncs_; ++u) {
    double W = 0;
    for (int e = 0; e < ndeps_; ++e)
      if (dep_func_[e] == u) {
        const Pair& p = pairs_[deps_[e]];
        W += x[p.a] * x[p.b] * gerg::kDepartures[p.dep].F;
      }
    const gerg::Departure& d = gerg::kDepartures[funcs_[u]];
    for (int m = d.first; m < d.first + d.count; ++m)
      wdep_[m] = W * gerg::kDepartureTerms[m].n * taupow_dep_[m];
  }
}

void Fluid::pressure_at(const Vec&, double D, double& P, double& dPdD) {
  const double delta = D * vr_;
  double pw[kMaxD + 1];
  pw[0] = 1;
  for (int k = 1; k <= kMaxD; ++k) pw[k] = pw[k - 1] * delta;
  double ec[kMaxC + 1];
  ec[0] = 1;
  for (int c = 1; c <= kMaxC; ++c) ec[c] = std::exp(-pw[c]);
  double ad = 0, add = 0;
  for (int a = 0; a < nsigs_; ++a) {
    const int k = sigs_[a], d = k / 7, c = k % 7;
    const double v = wsig_[k] * pw[d] * ec[c];
    const double dc = c > 0 ? pw[c] : 0;
    const double q = d - c * dc;
    ad += v * q;
    add += v * (q * q - q - c * c * dc);
  }
  for (int u = 0; u < nfuncs_; ++u) {
    const gerg::Departure& f = gerg::kDepartures[funcs_[u]];
    for (int m = f.first; m < f.first + f.count; ++m) {
      const gerg::DepartureTerm& t = gerg::kDepartureTerms[m];
      double E = 1, q = t.d, dq = 0;
      if (t.eta != 0 || t.beta != 0) {
        const double e = delta - t.epsilon;
        const double s = -2 * t.eta * e - t.beta;
        E = std::exp(-t.eta * e * e - t.beta * (delta - t.gamma));
        q += delta * s;
        dq = delta * s - 2 * t.eta * delta * delta;
      }
      const double v = wdep_[m] * pw[t.d] * E;
      ad += v * q;
      add += v * (q * q - q + dq);
    }
  }
  const double RT = kRMPa * T_;
  P = D * RT * (1 + ad);
  dPdD = RT * (1 + 2 * ad + add);
}

DensityResult Fluid::pressure(const Vec& x, double T, double D, double& P) {
  const Reducing& r = reduce(x, false);
  T_ = T;
  Tr_ = r.Tr;
  vr_ = r.vr;
  tau_powers(Tr_ / T);
  prepare_density(x);
  DensityResult out;
  pressure_at(x, D, P, out.dPdD);
  out.D = D;
  out.found = true;
  return out;
}

DensityResult Fluid::density(const Vec& x, double T, double P, Kind kind, double start) {
  const Reducing& r = reduce(x, false);
  T_ = T;
  Tr_ = r.Tr;
  vr_ = r.vr;
  tau_powers(Tr_ / T);
  prepare_density(x);
  DensityResult out = branch_root(x, P, kind, start, 0);
  // A multiparameter equation has narrow rising stretches inside its loop; a vapour root
  // is one only if P rises all the way up to it. Samples below the root find a loop that
  // the iteration stepped over, and the search is repeated below it.
  // A root close to a given start (the same phase a moment ago) was reached along the branch.
  const bool near_start = start > 0 && out.found && std::abs(out.D - start) < 0.05 * start;
  for (int pass = 0; pass < 4 && out.found && kind == Kind::vapour && !near_start; ++pass) {
    double bad = 0;
    for (int k = 1; k < 4 && bad == 0; ++k) {
      double p, g;
      pressure_at(x, out.D * k / 4, p, g);
      if (!(g > 0)) bad = out.D * k / 4;
    }
    if (bad == 0) break;
    out = branch_root(x, P, kind, 0, bad);
  }
  return out;
}

// A root on one branch, never leaving it: the vapour branch runs from zero density up to
// the first maximum of P, the liquid branch down from a liquid-like density to the last
// minimum. An iterate inside the loop either brackets the root (its P lies on the root's
// side) or marks the branch's end, which is then located to decide whether the branch
// reaches P at all. Steps towards the loop are limited so that a Newton step from one
// branch cannot land on the other.
DensityResult Fluid::branch_root(const Vec& x, double P, Kind kind, double start, double limit) {
  const double T = T_;
  const double rhor = 1 / vr_;
  const bool vap = kind == Kind::vapour;
  DensityResult out;
  constexpr double kTol = 1e-13;
  constexpr double kGrow = 1.5;

  // lo: P below the target with dP/dD > 0 (or zero density); hi: above, likewise. For
  // the vapour branch lo exists from the start, for the liquid branch hi.
  double lo = 0, hi = 0;
  bool have_lo = vap, have_hi = false;
  double d = 0;
  if (vap && limit > 0) {
    d = limit;  // inside a loop: the logic below brackets the root or locates the branch end
  } else if (vap) {
    d = start > 0 ? start : P / (kRMPa * T);
    d = std::min(d, 1.5 * rhor);
  }
  double p = 0, g = 0;
  bool evaluated = false;
  if (!vap && start > 0) {
    // A start on the liquid branch lies above the root, or below it with a Newton step
    // that overshoots it (the branch is convex); anything else starts afresh.
    d = start;
    pressure_at(x, d, p, g);
    if (g > 0 && p < P) {
      lo = d;
      have_lo = true;
      d -= (p - P) / g;
      pressure_at(x, d, p, g);
    }
    evaluated = g > 0 && p > P;
    if (!evaluated) {
      have_lo = false;
      lo = 0;
    }
  }
  if (!vap && !evaluated) {
    // A liquid-like start above the target: the branch is entered from above.
    d = 3 * rhor;
    for (int k = 0; k < 12; ++k) {
      pressure_at(x, d, p, g);
      if (g > 0 && p > P) break;
      d *= 1.1;
    }
    evaluated = true;
  }
  for (int it = 0; it < 200; ++it) {
    if (!evaluated) pressure_at(x, d, p, g);
    evaluated = false;
    if (!std::isfinite(p) || !std::isfinite(g)) return out;
    if (!(g > 0)) {
      // Inside a loop (or beyond the densest state for the liquid search).
      const bool root_side = vap ? p > P : p < P;
      if (root_side) {
        (vap ? hi : lo) = d;
        (vap ? have_hi : have_lo) = true;
      } else {
        // Locate the branch end between the last branch point and d by the sign of dP/dD.
        double a = vap ? lo : d, b = vap ? d : (have_hi ? hi : d);
        if (!vap && !have_hi) return out;
        bool found_side = false;
        for (int k = 0; k < 100 && b - a > 1e-14 * b; ++k) {
          const double m = 0.5 * (a + b);
          double pm, gm;
          pressure_at(x, m, pm, gm);
          const bool rising = gm > 0;
          if (vap) {
            if (rising && pm >= P) {
              hi = m;
              have_hi = true;
              found_side = true;
              break;
            }
            if (!rising && pm > P) {
              hi = m;
              have_hi = true;
              found_side = true;
              break;
            }
            (rising ? a : b) = m;
            if (rising) lo = m;
          } else {
            if (rising && pm <= P) {
              lo = m;
              have_lo = true;
              found_side = true;
              break;
            }
            if (!rising && pm < P) {
              lo = m;
              have_lo = true;
              found_side = true;
              break;
            }
            (rising ? b : a) = m;
            if (rising) hi = m;
          }
        }
        if (!found_side) return out;  // the branch ends before it reaches P
      }
      d = 0.5 * (lo + hi);
      continue;
    }
    const double res = p - P;
    if (std::abs(res) <= kTol * P) {
      out = {true, d, g};
      return out;
    }
    if (res < 0) {
      lo = d;
      have_lo = true;
    } else {
      hi = d;
      have_hi = true;
    }
    if (have_lo && have_hi && !(hi - lo > 4e-16 * hi)) {
      if (std::abs(res) <= 1e-10 * P) out = {true, d, g};
      return out;
    }
    // Where the pressure's rounding (of the size of its largest terms, far above a low P
    // at liquid densities) exceeds the tolerance, Newton stops moving before it is met.
    if (!(std::abs(res / g) > 4e-16 * d)) {
      if (std::abs(res) <= 1e-10 * P) out = {true, d, g};
      return out;
    }
    double next = d - res / g;
    if (vap && !have_hi) next = std::min(next, kGrow * d);
    if (limit > 0 && next >= limit) next = 0.5 * (d + limit);
    if (!vap && !have_lo) next = std::max(next, d / kGrow);
    if (have_lo && have_hi && !(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (!(next > 0)) next = 0.5 * d;
    d = next;
  }
  return out;
}

PhaseState Fluid::at_density(const Vec& x, double T, double D, Order order) {
  const bool full = order == Order::full;
  const Reducing& r = reduce(x, full);
  T_ = T;
  Tr_ = r.Tr;
  vr_ = r.vr;
  const double tau = Tr_ / T, delta = D * vr_;
  tau_powers(tau);
  Helm pure[kMaxComponents], dep[15];
  const Helm m = mixture_terms(x, delta, pure, dep);

  const int n = n_;
  // alpha_r's derivatives with respect to x_i at constant delta, tau (value and scaled
  // delta, tau derivatives).
  Vec ax{}, axd{}, axt{};
  for (int k = 0; k < n; ++k) {
    ax[k] = pure[k].a;
    axd[k] = pure[k].d;
    axt[k] = pure[k].t;
  }
  for (int e = 0; e < ndeps_; ++e) {
    const Pair& p = pairs_[deps_[e]];
    ax[p.a] += x[p.b] * dep[e].a;
    ax[p.b] += x[p.a] * dep[e].a;
    axd[p.a] += x[p.b] * dep[e].d;
    axd[p.b] += x[p.a] * dep[e].d;
    axt[p.a] += x[p.b] * dep[e].t;
    axt[p.b] += x[p.a] * dep[e].t;
  }
  double sa = 0, sd = 0, st = 0, sv = 0, sT = 0;
  for (int k = 0; k < n; ++k) {
    sa += x[k] * ax[k];
    sd += x[k] * axd[k];
    st += x[k] * axt[k];
    sv += x[k] * r.vx[k];
    sT += x[k] * r.Tx[k];
  }
  Vec A{}, B{}, ha{}, hd{}, ht{}, vh{}, Th{};
  for (int k = 0; k < n; ++k) {
    vh[k] = r.vx[k] - sv;
    Th[k] = r.Tx[k] - sT;
    A[k] = 1 + vh[k] / r.vr;
    B[k] = Th[k] / r.Tr;
    ha[k] = ax[k] - sa;
    hd[k] = axd[k] - sd;
    ht[k] = axt[k] - st;
  }

  PhaseState s;
  s.T = T;
  s.D = D;
  s.Z = 1 + m.d;
  s.P = D * kRMPa * T * s.Z;
  s.ar = m.a;
  const double lnZ = std::log(s.Z);
  double g = 0;
  for (int k = 0; k < n; ++k) {
    s.lnphi[k] = m.a + A[k] * m.d + B[k] * m.t + ha[k] - lnZ;
    g += x[k] * s.lnphi[k];
  }
  s.g = g;
  if (order == Order::value) return s;

  const double q = 1 + 2 * m.d + m.dd;
  Vec p{};
  for (int k = 0; k < n; ++k) {
    p[k] = 1 + m.d + A[k] * (m.d + m.dd) + B[k] * m.dt + hd[k];
    const double TFT = -m.t - (A[k] * m.dt + B[k] * (m.t + m.tt) + ht[k]);
    s.dT[k] = (TFT + 1 - p[k] * (1 + m.d - m.dt) / q) / T;
    s.dP[k] = (s.Z * p[k] / q - 1) / s.P;
  }
  if (!full) return s;

  Mat HT, Hv, axx{}, Ha;
  hat_hessian(n, x, r.Tx, r.Txx, HT);
  hat_hessian(n, x, r.vx, r.vxx, Hv);
  for (int e = 0; e < ndeps_; ++e) {
    const Pair& pp = pairs_[deps_[e]];
    axx[pp.a][pp.b] = axx[pp.b][pp.a] = dep[e].a;
  }
  hat_hessian(n, x, ax, axx, Ha);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double DA = Hv[i][j] / r.vr - vh[i] * vh[j] / (r.vr * r.vr);
      const double DB = HT[i][j] / r.Tr - Th[i] * Th[j] / (r.Tr * r.Tr);
      const double nF = A[j] * m.d + B[j] * m.t + ha[j] + (A[i] * A[j] + DA) * m.d +
                        A[i] * (A[j] * m.dd + B[j] * m.dt + hd[j]) + (B[i] * B[j] + DB) * m.t +
                        B[i] * (A[j] * m.dt + B[j] * m.tt + ht[j]) + A[j] * hd[i] + B[j] * ht[i] +
                        Ha[i][j];
      s.dn[i][j] = nF + 1 - p[i] * p[j] / q;
    }
  return s;
}

bool Fluid::phase(const Vec& x, double T, double P, Kind kind, Order order, PhaseState& out,
                  double start) {
  const DensityResult d = density(x, T, P, kind, start);
  if (!d.found) return false;
  out = at_density(x, T, d.D, order);
  // ln phi belongs to the given P: the root's own differs from it by the tolerance only.
  out.P = P;
  return true;
}

bool Fluid::stable_phase(const Vec& x, double T, double P, Order order, PhaseState& out,
                         Kind* kind) {
  PhaseState v, l;
  const bool hv = phase(x, T, P, Kind::vapour, Order::value, v);
  const bool hl = phase(x, T, P, Kind::liquid, Order::value, l);
  if (!hv && !hl) return false;
  const bool use_liquid = hl && (!hv || (l.g < v.g && std::abs(l.D - v.D) > 1e-9 * l.D));
  const double D = use_liquid ? l.D : v.D;
  if (kind) *kind = use_liquid ? Kind::liquid : Kind::vapour;
  out = at_density(x, T, D, order);
  out.P = P;
  return true;
}

}  // namespace gasz::phase
