// SaturationSystem, saturation_pressure, saturation_temperature: dew and bubble points.
//
// The boundary at a given T (or P) is found where the stability test changes its answer
// along a scan in ln P (or ln T), narrowed by bisection; a flash just inside gives the
// incipient phase, and Newton on the saturation system converges the point. A scan cannot
// see a two-phase region narrower than its step (a nearly pure fluid), so a point is also
// sought directly from Wilson's K-values; the two kinds of start are merged.
#include <algorithm>
#include <cmath>
#include <limits>

#include "phase/phase.h"
#include "phase/tangent_plane.h"

namespace gasz::phase {

SaturationSystem::SaturationSystem(const Composition& z, Kind feed, Kind incipient)
    : fluid_(z), feed_kind_(feed), inc_kind_(incipient) {
  z_ = fluid_.compact(z);
  double s = 0;
  for (int i = 0; i < fluid_.size(); ++i) s += z_[i];
  for (int i = 0; i < fluid_.size(); ++i) z_[i] /= s;
}

bool SaturationSystem::evaluate(const std::vector<double>& X, int s, double S,
                                std::vector<double>& F, std::vector<double>& J) {
  const int n = fluid_.size(), m = n + 2;
  const double T = std::exp(X[n]), P = std::exp(X[n + 1]);
  Vec K{}, w{};
  double sw = 0;
  for (int i = 0; i < n; ++i) {
    K[i] = std::exp(X[i]);
    w[i] = K[i] * z_[i];
    sw += w[i];
  }
  if (!std::isfinite(T) || !std::isfinite(P) || !(sw > 0) || !std::isfinite(sw)) return false;
  Vec x{};
  for (int i = 0; i < n; ++i) x[i] = w[i] / sw;
  const double Df = feed_state_.T > 0 ? feed_state_.D : 0;
  const double Di = inc_state_.T > 0 ? inc_state_.D : 0;
  if (!fluid_.phase(z_, T, P, feed_kind_, Order::temperature, feed_state_, Df)) return false;
  if (!fluid_.phase(x, T, P, inc_kind_, Order::full, inc_state_, Di)) return false;
  F.assign(m, 0);
  J.assign(m * m, 0);
  for (int i = 0; i < n; ++i) {
    F[i] = X[i] + inc_state_.lnphi[i] - feed_state_.lnphi[i];
    for (int j = 0; j < n; ++j) J[i * m + j] = w[j] / sw * inc_state_.dn[i][j];
    J[i * m + i] += 1;
    J[i * m + n] = T * (inc_state_.dT[i] - feed_state_.dT[i]);
    J[i * m + n + 1] = P * (inc_state_.dP[i] - feed_state_.dP[i]);
  }
  F[n] = sw - 1;
  for (int j = 0; j < n; ++j) J[n * m + j] = w[j];
  F[n + 1] = X[s] - S;
  J[(n + 1) * m + s] = 1;
  return true;
}

bool SaturationSystem::solve(std::vector<double>& X, int s, double S, int max_iter) {
  const int n = fluid_.size(), m = n + 2;
  std::vector<double> F, J, dx;
  double last = 1;
  for (int it = 0; it < max_iter; ++it) {
    if (!evaluate(X, s, S, F, J)) return false;
    double fmax = 0;
    for (double v : F) fmax = std::max(fmax, std::abs(v));
    // Converged, or down to the rounding of ln phi where a step no longer halves F.
    if (fmax < 1e-13 || (fmax < 1e-11 && fmax > 0.5 * last)) {
      double kmax = 0;
      for (int i = 0; i < n; ++i) kmax = std::max(kmax, std::abs(X[i]));
      return kmax > 1e-8;
    }
    last = fmax;
    dx = F;
    for (double& v : dx) v = -v;
    if (!solve_dense(m, J, dx)) return false;
    // Far from the solution a full step in T or P can leave the phases' branches.
    double scale = 1;
    scale = std::min(scale, 0.05 / std::max(std::abs(dx[n]), 1e-300));
    scale = std::min(scale, 0.2 / std::max(std::abs(dx[n + 1]), 1e-300));
    for (int i = 0; i < n; ++i) scale = std::min(scale, 1.0 / std::max(std::abs(dx[i]), 1e-300));
    for (int k = 0; k < m; ++k) X[k] += scale * dx[k];
  }
  return false;
}

namespace {

constexpr double kPmin = 1e-4, kPmax = 100;  // MPa, the pressures scanned
constexpr double kTmin = 60, kTmax = 700;    // K, the temperatures scanned

struct Found {
  Saturation kind;
  SaturationPoint point;
};

// The point as the system left it, classified by the phases' densities.
Found point_of(const SaturationSystem& sys, const std::vector<double>& X) {
  const Fluid& f = sys.fluid();
  const int n = f.size();
  Found out;
  SaturationPoint& p = out.point;
  p.T = std::exp(X[n]);
  p.P = std::exp(X[n + 1]);
  Vec w{};
  double sw = 0;
  for (int i = 0; i < n; ++i) {
    w[i] = std::exp(X[i]) * sys.feed()[i];
    sw += w[i];
  }
  for (int i = 0; i < n; ++i) w[i] /= sw;
  p.w = f.expand(w);
  p.D_feed = sys.feed_state().D;
  p.D_incipient = sys.incipient_state().D;
  out.kind = p.D_incipient > p.D_feed ? Saturation::dew : Saturation::bubble;
  return out;
}

// Newton from K (incipient over feed) at (T, P), the variable s (n: ln T, n + 1: ln P) held.
bool converge(const Composition& z, Saturation kind, const Vec& K, double T, double P, int s,
              Found& out) {
  const Kind feed = kind == Saturation::dew ? Kind::vapour : Kind::liquid;
  const Kind inc = kind == Saturation::dew ? Kind::liquid : Kind::vapour;
  SaturationSystem sys(z, feed, inc);
  const int n = sys.fluid().size();
  std::vector<double> X(n + 2);
  for (int i = 0; i < n; ++i) X[i] = std::log(K[i]);
  X[n] = std::log(T);
  X[n + 1] = std::log(P);
  const double S = X[s];
  if (!sys.solve(X, s, S)) return false;
  out = point_of(sys, X);
  // The specified variable as given, not as exp(ln) returns it.
  (s == n ? out.point.T : out.point.P) = s == n ? T : P;
  // The two phases must be distinct roots, the incipient one denser for a dew point.
  if (!(std::abs(out.point.D_incipient - out.point.D_feed) > 1e-6 * out.point.D_feed)) return false;
  return out.kind == kind;
}

// A start from Wilson's K-values: the pressure (s = ln P held: the temperature) where
// sum z K = 1 (bubble) or sum z / K = 1 (dew), then a few substitution steps.
bool direct(const Composition& zg, Saturation kind, double T, double P, bool fixed_T, Found& out) {
  Fluid f(zg);
  const int n = f.size();
  const Vec z = f.compact(zg);
  auto wilson_sum = [&](double t, double p) {
    const Vec K = wilson_K(f, t, p);
    double s = 0;
    for (int i = 0; i < n; ++i) s += kind == Saturation::bubble ? z[i] * K[i] : z[i] / K[i];
    return s;
  };
  if (fixed_T) {
    // K is proportional to 1/P: one step gives the pressure.
    const double s1 = wilson_sum(T, 1);
    P = kind == Saturation::bubble ? s1 : 1 / s1;
    if (!(P > 0) || !std::isfinite(P)) return false;
  } else {
    // The sum falls with T for the bubble condition and rises for the dew condition.
    double lo = kTmin, hi = kTmax;
    for (int it = 0; it < 60; ++it) {
      const double mid = std::sqrt(lo * hi);
      const bool above = wilson_sum(mid, P) > 1;
      ((kind == Saturation::bubble) == above ? hi : lo) = mid;
    }
    T = std::sqrt(lo * hi);
  }
  const Vec KW = wilson_K(f, T, P);
  Vec K{};
  for (int i = 0; i < n; ++i) K[i] = kind == Saturation::bubble ? KW[i] : 1 / KW[i];
  // Substitution at the fixed variable, the other scaled by the sum of w.
  const Kind feed_kind = kind == Saturation::dew ? Kind::vapour : Kind::liquid;
  const Kind inc_kind = kind == Saturation::dew ? Kind::liquid : Kind::vapour;
  for (int it = 0; it < 30; ++it) {
    double sw = 0;
    Vec w{};
    for (int i = 0; i < n; ++i) sw += (w[i] = K[i] * z[i]);
    for (int i = 0; i < n; ++i) w[i] /= sw;
    PhaseState a, b;
    if (!f.phase(z, T, P, feed_kind, Order::value, a) ||
        !f.phase(w, T, P, inc_kind, Order::value, b))
      break;
    double change = 0;
    for (int i = 0; i < n; ++i) {
      const double next = a.lnphi[i] - b.lnphi[i];
      change = std::max(change, std::abs(next - std::log(K[i])));
      K[i] = std::exp(next);
    }
    double s = 0;
    for (int i = 0; i < n; ++i) s += K[i] * z[i];
    if (fixed_T) {
      // w's fugacities scale with P for a liquid, so K with P for a dew point, 1/P for a bubble.
      P = kind == Saturation::dew ? P / s : P * s;
      for (int i = 0; i < n; ++i) K[i] /= s;
    } else {
      for (int i = 0; i < n; ++i) K[i] /= s;
      T *= std::pow(s, kind == Saturation::dew ? 0.02 : -0.02);
    }
    if (change < 1e-4 && std::abs(s - 1) < 1e-4) break;
  }
  return converge(zg, kind, K, T, P, fixed_T ? n : n + 1, out);
}

// The least tangent-plane distance at (T, P): negative inside the two-phase region, and
// outside it positive where a trial found a stationary point (infinite where every trial
// fell back onto the feed).
double tpd(const Composition& z, double T, double P) {
  const Stability s = stability(z, T, P);
  if (s.status != Status::ok) return std::numeric_limits<double>::infinity();
  if (!s.stable) return std::min(s.tpd, -1e-300);
  return s.tpd > 0 ? s.tpd : std::numeric_limits<double>::infinity();
}

SaturationPoints solve_points(Saturation kind, const Composition& zin, double fixed, bool fixed_T) {
  SaturationPoints out;
  Composition zg;
  if (!check_input(zin, fixed_T ? fixed : 300, fixed_T ? 1 : fixed, zg, out.message) ||
      !(fixed > 0)) {
    if (out.message.empty()) out.message = "the temperature and pressure must be positive";
    return out;
  }
  Fluid f(zg);
  const int n = f.size();
  std::vector<Found> found;
  auto add = [&](const Found& c) {
    for (const Found& g : found) {
      const double a = fixed_T ? g.point.P : g.point.T, b = fixed_T ? c.point.P : c.point.T;
      if (std::abs(a - b) <= 1e-7 * a) return;
    }
    found.push_back(c);
  };

  auto distance = [&](double u) {
    return fixed_T ? tpd(zg, fixed, std::exp(u)) : tpd(zg, std::exp(u), fixed);
  };
  auto state = [&](double u) { return distance(u) < 0; };
  // A boundary between u0 and u1 (stability sa at u0): narrowed, flashed on its unstable
  // side, converged.
  auto boundary = [&](double u0, double u1, bool sa) {
    double a = u0, b = u1;
    for (int it = 0; it < 10; ++it) {
      const double mid = 0.5 * (a + b);
      (state(mid) == sa ? a : b) = mid;
    }
    // Right at the boundary the flash may find the amount of one phase below its
    // tolerance: then deeper inside.
    const double deep = sa ? u0 : u1;
    double uu = sa ? a : b, T = 0, P = 0;
    Flash fl;
    for (int k = 0; k < 4; ++k, uu = 0.5 * (uu + deep)) {
      T = fixed_T ? fixed : std::exp(uu);
      P = fixed_T ? std::exp(uu) : fixed;
      fl = flash(zg, T, P);
      if (fl.status == Status::ok && fl.two_phase) break;
    }
    if (fl.status != Status::ok || !fl.two_phase) return;
    const Vec z = f.compact(zg), x = f.compact(fl.liquid.x), y = f.compact(fl.vapour.x);
    Vec K{};
    const Saturation here = fl.beta > 0.5 ? Saturation::dew : Saturation::bubble;
    for (int i = 0; i < n; ++i) K[i] = (here == Saturation::dew ? x[i] : y[i]) / z[i];
    Found c;
    if (here == kind && converge(zg, kind, K, T, P, fixed_T ? n : n + 1, c)) add(c);
  };
  const double lo = std::log(fixed_T ? kPmin : kTmin), hi = std::log(fixed_T ? kPmax : kTmax);
  if (n > 1) {
    constexpr int kSteps = 160;
    std::vector<double> u(kSteps + 1), t(kSteps + 1);
    for (int k = 0; k <= kSteps; ++k) {
      u[k] = lo + (hi - lo) * k / kSteps;
      t[k] = distance(u[k]);
      if (k > 0 && (t[k] < 0) != (t[k - 1] < 0)) boundary(u[k - 1], u[k], t[k - 1] < 0);
    }
    // A dip of the distance between stable grid points may hide a stretch narrower than
    // the step: a golden-section search for its least value, which is negative if so.
    for (int k = 1; k < kSteps; ++k) {
      if (!(t[k] > 0 && std::isfinite(t[k]) && t[k] < t[k - 1] && t[k] < t[k + 1])) continue;
      constexpr double g = 0.6180339887498949;
      double a = u[k - 1], b = u[k + 1];
      double c = b - g * (b - a), d = a + g * (b - a);
      double fc = distance(c), fd = distance(d);
      for (int it = 0; it < 30 && fc >= 0 && fd >= 0; ++it) {
        if (fc < fd) {
          b = d;
          d = c;
          fd = fc;
          c = b - g * (b - a);
          fc = distance(c);
        } else {
          a = c;
          c = d;
          fc = fd;
          d = a + g * (b - a);
          fd = distance(d);
        }
      }
      if (!(fc < 0 || fd < 0)) continue;
      const double inside = fc < 0 ? c : d;
      boundary(u[k - 1], inside, false);
      boundary(inside, u[k + 1], true);
    }
  }
  {
    Found c;
    if (direct(zg, kind, fixed_T ? fixed : 0, fixed_T ? 0 : fixed, fixed_T, c)) add(c);
  }
  // Near a cricondentherm or cricondenbar the two-phase stretch is narrower than the scan's
  // step: from a lone point, march into its unstable side in small steps to the far end.
  if (n > 1 && found.size() == 1) {
    const Found one = found[0];
    const double u = std::log(fixed_T ? one.point.P : one.point.T);
    for (int dir : {-1, 1}) {
      if (!state(u + dir * 1e-3)) continue;
      double step = 1e-3, u0 = u + dir * 1e-3;
      for (int k = 0; k < 40; ++k, step *= 1.3) {
        const double u1 = u0 + dir * step;
        if (u1 < lo || u1 > hi) break;
        if (!state(u1)) {
          boundary(u0, u1, true);
          break;
        }
        u0 = u1;
      }
    }
  }
  if (found.empty()) {
    out.status = Status::no_root;
    out.message = std::string(kind == Saturation::dew ? "no dew point" : "no bubble point") +
                  (fixed_T ? " at this temperature" : " at this pressure");
    return out;
  }
  std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
    return fixed_T ? a.point.P < b.point.P : a.point.T < b.point.T;
  });
  for (std::size_t k = 0; k < found.size(); ++k) {
    SaturationPoint p = found[k].point;
    p.branch = found.size() == 1       ? Branch::single
               : k == 0                ? Branch::lower
               : k + 1 == found.size() ? Branch::upper
                                       : Branch::single;
    out.points.push_back(p);
  }
  out.status = Status::ok;
  return out;
}

}  // namespace

SaturationPoints saturation_pressure(Saturation kind, const Composition& z, double T) {
  return solve_points(kind, z, T, true);
}

SaturationPoints saturation_temperature(Saturation kind, const Composition& z, double P) {
  return solve_points(kind, z, P, false);
}

}  // namespace gasz::phase
