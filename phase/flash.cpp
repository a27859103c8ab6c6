// flash: Rachford-Rice, accelerated successive substitution and Newton on the Gibbs energy,
// the third-phase check, and the phases' properties.
#include <algorithm>
#include <cmath>

#include "gerg/gerg2008.h"
#include "phase/phase.h"
#include "phase/tangent_plane.h"
#include "properties/engine.h"
#include "properties/ideal.h"

namespace gasz::phase {

namespace {

// The vapour fraction beta with sum z_i (K_i - 1) / (1 + beta (K_i - 1)) = 0, between the
// asymptotes (a negative flash is allowed while iterating); false when every K lies on
// one side of 1.
bool rachford_rice(int n, const Vec& z, const Vec& K, double& beta) {
  double kmin = K[0], kmax = K[0];
  for (int i = 1; i < n; ++i) {
    kmin = std::min(kmin, K[i]);
    kmax = std::max(kmax, K[i]);
  }
  if (!(kmax > 1 && kmin < 1)) return false;
  double lo = 1 / (1 - kmax), hi = 1 / (1 - kmin);
  const double w = hi - lo;
  lo += 1e-12 * w;
  hi -= 1e-12 * w;
  double b = std::clamp(beta, lo, hi);
  for (int it = 0; it < 100; ++it) {
    double f = 0, df = 0;
    for (int i = 0; i < n; ++i) {
      const double k1 = K[i] - 1, t = 1 / (1 + b * k1);
      f += z[i] * k1 * t;
      df -= z[i] * k1 * k1 * t * t;
    }
    if (f > 0)
      lo = b;
    else
      hi = b;
    double next = b - f / df;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::abs(next - b) <= 1e-15 * (1 + std::abs(b)) || hi - lo <= 1e-15 * (1 + std::abs(b))) {
      beta = next;
      return true;
    }
    b = next;
  }
  beta = b;
  return true;
}

// A phase at (T, P): the kind asked for, or the other where that kind has no root.
bool phase_of(Fluid& f, const Vec& x, double T, double P, Kind kind, Order order, PhaseState& s,
              double start) {
  if (f.phase(x, T, P, kind, order, s, start)) return true;
  const Kind other = kind == Kind::liquid ? Kind::vapour : Kind::liquid;
  return f.phase(x, T, P, other, order, s);
}

double gibbs(int n, const Vec& x, const PhaseState& s) {
  double g = 0;
  for (int i = 0; i < n; ++i) g += x[i] * (std::log(x[i]) + s.lnphi[i]);
  return g;
}

// The phase's properties by the GERG-2008 mixture and the ideal part, with Venkatarathnam
// and Oellrich's Pi (d2P/dD dT by a central difference: it decides a kind, nothing else).
FlashPhase properties_of(const Composition& x, double D, double T, double* Pi) {
  gerg::Mixture m;
  m.setup(x);
  const props::IdealDerivs id = props::ideal_mixture(x, D, T, props::IdealBasis::gerg);
  const Properties p = props::properties_from_helmholtz(D, T, gerg::R, m.M(), id, m.residual(D, T));
  FlashPhase out;
  out.x = x;
  out.D = D;
  out.Z = p.Z;
  out.H = p.H;
  out.S = p.S;
  out.U = p.U;
  if (Pi) {
    const double h = 1e-5 * T;
    const double dPdDdT = (m.pressure(D, T + h).dPdD - m.pressure(D, T - h).dPdD) / (2 * h);
    *Pi = 2 + D * (p.d2PdD2 / p.dPdD - dPdDdT / p.dPdT);
  }
  return out;
}

}  // namespace

Flash flash(const Composition& zin, double T, double P) {
  Flash out;
  const Stability st = stability(zin, T, P);
  out.status = st.status;
  out.message = st.message;
  if (st.status != Status::ok) return out;
  Composition zg;
  check_input(zin, T, P, zg, out.message);
  Fluid f(zg);
  const int n = f.size();
  const Vec z = f.compact(zg);

  if (st.stable) {
    double Pi = 0;
    const FlashPhase ph = properties_of(zg, st.D, T, &Pi);
    const bool liquid = Pi > 1;
    (liquid ? out.liquid : out.vapour) = ph;
    out.beta = liquid ? 0 : 1;
    out.D = ph.D;
    out.Z = ph.Z;
    out.H = ph.H;
    out.S = ph.S;
    out.U = ph.U;
    PhaseState s;
    f.stable_phase(z, T, P, Order::value, s);
    out.gibbs = gibbs(n, z, s);
    return out;
  }

  // The trial phase that proved instability is the first guess of the phase it resembles.
  const Vec w = f.compact(st.w);
  PhaseState feed;
  f.stable_phase(z, T, P, Order::value, feed);
  const bool trial_liquid = st.D_trial > feed.D;
  Vec lnK{};
  for (int i = 0; i < n; ++i) lnK[i] = trial_liquid ? std::log(z[i] / w[i]) : std::log(w[i] / z[i]);

  Vec K{}, x{}, y{};
  double beta = 0.5;
  PhaseState L, V;
  double DL = 0, DV = 0;
  auto split = [&]() {
    for (int i = 0; i < n; ++i) K[i] = std::exp(lnK[i]);
    if (!rachford_rice(n, z, K, beta)) return false;
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
      x[i] = z[i] / (1 + beta * (K[i] - 1));
      y[i] = K[i] * x[i];
      sx += x[i];
      sy += y[i];
    }
    for (int i = 0; i < n; ++i) {
      x[i] /= sx;
      y[i] /= sy;
    }
    return true;
  };
  auto phases = [&](Order order) {
    if (!phase_of(f, x, T, P, Kind::liquid, order, L, DL)) return false;
    if (!phase_of(f, y, T, P, Kind::vapour, order, V, DV)) return false;
    DL = L.D;
    DV = V.D;
    return true;
  };
  auto fail = [&](std::string why) {
    out.status = Status::not_converged;
    out.message = std::move(why);
    return out;
  };

  // Successive substitution, every fifth step extrapolated along its dominant eigenvalue.
  Vec prev{};
  double prev_norm = 0;
  int it = 0;
  double err = 1;
  for (; it < 200; ++it) {
    if (!split()) return fail("the K-values left no two-phase split");
    if (!phases(Order::value)) return fail("a phase has no density root");
    Vec step{};
    double num = 0, norm = 0;
    err = 0;
    for (int i = 0; i < n; ++i) {
      step[i] = L.lnphi[i] - V.lnphi[i] - lnK[i];
      err = std::max(err, std::abs(step[i]));
      num += step[i] * prev[i];
      norm += step[i] * step[i];
    }
    double accel = 1;
    if (it % 5 == 4 && prev_norm > 0) {
      const double lambda = num / prev_norm;
      if (lambda > 0 && lambda < 0.98) accel = 1 / (1 - lambda);
    }
    for (int i = 0; i < n; ++i) lnK[i] += accel * step[i];
    prev = step;
    prev_norm = norm;
    if (err < 1e-12) break;
    if (err < 1e-5 && it >= 2) break;
  }

  // Newton on the Gibbs energy in the vapour's mole numbers v (the liquid's are z - v).
  if (!split()) return fail("the K-values left no two-phase split");
  if (!(beta > 0 && beta < 1)) return fail("successive substitution left the two-phase region");
  Vec v{};
  for (int i = 0; i < n; ++i) v[i] = beta * y[i];
  auto set_v = [&](const Vec& vv) {
    double b = 0;
    for (int i = 0; i < n; ++i) b += vv[i];
    beta = b;
    for (int i = 0; i < n; ++i) {
      y[i] = vv[i] / b;
      x[i] = (z[i] - vv[i]) / (1 - b);
    }
  };
  auto total_gibbs = [&]() { return beta * gibbs(n, y, V) + (1 - beta) * gibbs(n, x, L); };
  set_v(v);
  if (!phases(Order::full)) return fail("a phase has no density root");
  double G = total_gibbs();
  bool converged = false;
  double last_gmax = 1;
  for (int nt = 0; nt < 40; ++nt, ++it) {
    Vec g{};
    double gmax = 0;
    for (int i = 0; i < n; ++i) {
      g[i] = std::log(y[i]) + V.lnphi[i] - std::log(x[i]) - L.lnphi[i];
      gmax = std::max(gmax, std::abs(g[i]));
    }
    // Rounding leaves ln f with an error of some 1e-13; below 1e-10 a step that no longer
    // halves the gradient has nothing left to gain.
    if (gmax < 1e-12 || (gmax < 1e-10 && gmax > 0.5 * last_gmax)) {
      converged = true;
      break;
    }
    last_gmax = gmax;
    Mat H{};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) H[i][j] = (V.dn[i][j] - 1) / beta + (L.dn[i][j] - 1) / (1 - beta);
    for (int i = 0; i < n; ++i) H[i][i] += 1 / (beta * y[i]) + 1 / ((1 - beta) * x[i]);
    Vec dv = g;
    for (int i = 0; i < n; ++i) dv[i] = -g[i];
    if (!solve_linear(n, H, dv)) return fail("the flash's Newton matrix is singular");
    // Keep every mole number inside (0, z_i).
    double s = 1;
    for (int i = 0; i < n; ++i) {
      if (v[i] + s * dv[i] <= 0) s = std::min(s, -0.9 * v[i] / dv[i]);
      if (v[i] + s * dv[i] >= z[i]) s = std::min(s, 0.9 * (z[i] - v[i]) / dv[i]);
    }
    const Vec keep_v = v;
    const PhaseState keepL = L, keepV = V;
    bool accepted = false;
    for (int k = 0; k < 12 && !accepted; ++k, s *= 0.5) {
      for (int i = 0; i < n; ++i) v[i] = keep_v[i] + s * dv[i];
      set_v(v);
      if (!phases(Order::full)) continue;
      const double Gn = total_gibbs();
      // Near convergence G changes below its rounding: the gradient decides then.
      if (Gn <= G + 1e-13 * (1 + std::abs(G)) || gmax < 1e-8) {
        G = Gn;
        accepted = true;
      }
    }
    if (!accepted) {
      v = keep_v;
      set_v(v);
      L = keepL;
      V = keepV;
      if (gmax < 1e-10) converged = true;
      break;
    }
  }
  out.iterations = it;
  if (!converged) return fail("the flash did not converge");
  double kmax = 0;
  for (int i = 0; i < n; ++i) kmax = std::max(kmax, std::abs(std::log(y[i] / x[i])));
  if (kmax < 1e-6) return fail("the flash fell onto the trivial solution");

  // Either phase tests the same tangent plane: a trial below it is a third phase.
  Vec d{};
  for (int i = 0; i < n; ++i) d[i] = std::log(x[i]) + L.lnphi[i];
  const Vec refs[2] = {x, y};
  const Instability third = find_instability(f, T, P, d, refs, 2, y, x);
  if (third.found) {
    out.status = Status::three_phases;
    out.message = "three phases: a third phase lowers the Gibbs energy of the two-phase state";
    return out;
  }

  out.two_phase = true;
  out.beta = beta;
  out.liquid = properties_of(f.expand(x), L.D, T, nullptr);
  out.vapour = properties_of(f.expand(y), V.D, T, nullptr);
  const double vol = beta / V.D + (1 - beta) / L.D;
  out.D = 1 / vol;
  out.Z = P * vol / (gerg::R_MPa * T);
  out.H = beta * out.vapour.H + (1 - beta) * out.liquid.H;
  out.S = beta * out.vapour.S + (1 - beta) * out.liquid.S;
  out.U = beta * out.vapour.U + (1 - beta) * out.liquid.U;
  out.gibbs = G;
  return out;
}

}  // namespace gasz::phase
