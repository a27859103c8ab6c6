// envelope: the saturation system continued along the dew and bubble curves (Michelsen
// 1980), each step specified by its fastest-changing variable and started by a cubic
// through the last two points, and the special points solved for between two points.
#include "phase/envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "phase/tangent_plane.h"

namespace gasz::phase {
namespace {

constexpr double kPstart = 0.05;           // MPa: the dew curve's start and the bubble curve's end
constexpr double kPmax = 70;               // MPa
constexpr double kTmin = 60, kTmax = 700;  // K
// A step changes ln T by at most h kAllowT, ln P by h kAllowP and each ln K by h times
// kAllowK, or less near the critical point (where the ln K are small), h <= 1: points close
// enough for a smooth plot, and few where the heavy components' K change fast.
constexpr double kAllowT = 0.03, kAllowP = 0.2, kAllowK = 1.0, kAllowKNear = 0.05;
constexpr double kStepMin = 1e-7;  // h below this: the trace gives up
constexpr int kMaxPoints = 4000;
constexpr int kWater = 17;  // GERG index

// A converged point of the trace.
struct Node {
  std::vector<double> X;  // ln K_i (incipient over feed), ln T, ln P
  std::vector<double> t;  // dX along the curve: the largest component of size 1, pointing onward
  double T = 0, P = 0;    // exp of X's, or the value held where one was given
  double D_feed = 0, D_inc = 0;
  bool dew = true;  // the feed is the vapour (before the critical point)
  EnvelopeKind kind = EnvelopeKind::dew;
};

int largest(const std::vector<double>& v, int count) {
  int k = 0;
  for (int i = 1; i < count; ++i)
    if (std::abs(v[i]) > std::abs(v[k])) k = i;
  return k;
}

std::string where(double T, double P) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "T = %.6g K, P = %.6g MPa", T, P);
  return buf;
}

class Tracer {
 public:
  explicit Tracer(const Composition& z)
      : dew_(z, Kind::vapour, Kind::liquid),
        bubble_(z, Kind::liquid, Kind::vapour),
        fluid_(z),
        n_(dew_.fluid().size()),
        m_(n_ + 2) {}

  Envelope trace();

 private:
  SaturationSystem& sys(bool dew) { return dew ? dew_ : bubble_; }
  int correct(bool dew, std::vector<double>& X, int s, double S, int max_iter);
  bool node_at(bool dew, const std::vector<double>& X, Node& out);
  bool start(Node& out);
  std::vector<double> predict(const Node* a, const Node& b, int s, double delta) const;
  std::optional<Node> extremum(const Node& a, const Node& b, int q);
  Node critical(const Node& a, const Node& b, int r);
  EnvelopePoint point_of(const Node& node) const;

  SaturationSystem dew_, bubble_;
  Fluid fluid_;  // for the density at a critical point
  int n_, m_;
  std::vector<double> F_, J_, A_, b_;
};

// Newton with X_s held at S: the iterations taken, or -1. The Jacobian of the last
// evaluation (at the solution) stays in J_. A solution with every K at 1 is refused.
int Tracer::correct(bool dew, std::vector<double>& X, int s, double S, int max_iter) {
  SaturationSystem& sy = sys(dew);
  double last = 1;
  for (int it = 0; it <= max_iter; ++it) {
    if (!sy.evaluate(X, s, S, F_, J_)) return -1;
    double fmax = 0;
    for (double v : F_) fmax = std::max(fmax, std::abs(v));
    if (!std::isfinite(fmax)) return -1;
    // Converged, or down to the rounding of ln phi where a step no longer halves F.
    if (fmax < 1e-13 || (fmax < 1e-11 && fmax > 0.5 * last)) {
      double kmax = 0;
      for (int i = 0; i < n_; ++i) kmax = std::max(kmax, std::abs(X[i]));
      return kmax > 1e-6 ? it : -1;
    }
    last = fmax;
    A_ = J_;
    b_.resize(m_);
    for (int k = 0; k < m_; ++k) b_[k] = -F_[k];
    if (!solve_dense(m_, A_, b_)) return -1;
    // A full step in T or P far from the solution can leave a phase's branch.
    double scale = 1;
    scale = std::min(scale, 0.05 / std::max(std::abs(b_[n_]), 1e-300));
    scale = std::min(scale, 0.2 / std::max(std::abs(b_[n_ + 1]), 1e-300));
    for (int i = 0; i < n_; ++i) scale = std::min(scale, 1.0 / std::max(std::abs(b_[i]), 1e-300));
    for (int k = 0; k < m_; ++k) X[k] += scale * b_[k];
  }
  return -1;
}

// The node at the solution correct() has just reached: the tangent solves J t = dF/dS.
bool Tracer::node_at(bool dew, const std::vector<double>& X, Node& out) {
  A_ = J_;
  b_.assign(m_, 0);
  b_[m_ - 1] = 1;
  if (!solve_dense(m_, A_, b_)) return false;
  const double big = std::abs(b_[largest(b_, m_)]);
  if (!(big > 0)) return false;
  out.X = X;
  out.t.resize(m_);
  for (int k = 0; k < m_; ++k) out.t[k] = b_[k] / big;
  out.T = std::exp(X[n_]);
  out.P = std::exp(X[n_ + 1]);
  out.D_feed = sys(dew).feed_state().D;
  out.D_inc = sys(dew).incipient_state().D;
  out.dew = dew;
  out.kind = dew ? EnvelopeKind::dew : EnvelopeKind::bubble;
  return true;
}

// The dew point at 0.05 MPa, or at 60 K where the dew temperature at 0.05 MPa lies below.
// Wilson's K-values start Newton; the saturation-point search is the fallback. Water
// starts in the incipient liquid at its amount in the feed, so that the hydrocarbon dew
// point is found rather than the aqueous one.
bool Tracer::start(Node& out) {
  const Fluid& f = dew_.fluid();
  const Vec& z = dew_.feed();
  auto is_water = [&](int i) { return f.index(i) == kWater; };
  // sum z_i / K_i, falling with T; at P = 1 MPa it scales as P.
  auto wilson_sum = [&](double T, double P) {
    const Vec K = wilson_K(f, T, P);
    double s = 0;
    for (int i = 0; i < n_; ++i) s += is_water(i) ? z[i] : z[i] / K[i];
    return s;
  };
  double T = 0, P = kPstart;
  int s = n_ + 1;
  if (wilson_sum(kTmin, kPstart) <= 1) {
    T = kTmin;
    P = 1 / wilson_sum(kTmin, 1);
    s = n_;
  } else {
    double lo = std::log(kTmin), hi = std::log(2000.0);
    for (int it = 0; it < 60; ++it) {
      const double mid = 0.5 * (lo + hi);
      (wilson_sum(std::exp(mid), P) > 1 ? lo : hi) = mid;
    }
    T = std::exp(0.5 * (lo + hi));
  }
  std::vector<double> X(m_);
  const Vec K = wilson_K(f, T, P);
  for (int i = 0; i < n_; ++i) X[i] = is_water(i) ? 0 : -std::log(K[i]);
  X[n_] = std::log(T);
  X[n_ + 1] = std::log(P);
  const double S = X[s];
  if (correct(true, X, s, S, 60) < 0) {
    const Composition zg = f.expand(z);
    const SaturationPoints pts = s == n_ ? saturation_pressure(Saturation::dew, zg, T)
                                         : saturation_temperature(Saturation::dew, zg, P);
    if (pts.status != Status::ok) return false;
    // The least water-rich incipient liquid, the highest temperature among equals.
    const SaturationPoint* best = nullptr;
    for (const SaturationPoint& p : pts.points)
      if (!best || p.w[kWater] < best->w[kWater] - 1e-9 ||
          (std::abs(p.w[kWater] - best->w[kWater]) <= 1e-9 && p.T > best->T))
        best = &p;
    const Vec w = f.compact(best->w);
    for (int i = 0; i < n_; ++i) X[i] = std::log(w[i] / z[i]);
    X[n_] = std::log(best->T);
    X[n_ + 1] = std::log(best->P);
    if (correct(true, X, s, X[s], 30) < 0) return false;
  }
  if (!node_at(true, X, out)) return false;
  if (s == n_)
    out.T = T;
  else
    out.P = P;
  if (out.t[n_ + 1] < 0)
    for (double& v : out.t) v = -v;
  return true;
}

// The start of the next step, X_s moved by delta from b: a cubic through a and b with their
// tangents where a lies on the same side and X_s runs the same way through both, a straight
// line along b's tangent otherwise.
std::vector<double> Tracer::predict(const Node* a, const Node& b, int s, double delta) const {
  std::vector<double> X(m_);
  const double hseg = a ? b.X[s] - a->X[s] : 0;
  const bool cubic = a && a->dew == b.dew && (a->t[s] > 0) == (b.t[s] > 0) &&
                     std::abs(a->t[s]) > 0.2 * std::abs(b.t[s]) && (hseg > 0) == (delta > 0) &&
                     std::abs(hseg) > 1e-12 && std::abs(delta) <= 2 * std::abs(hseg);
  if (!cubic) {
    for (int k = 0; k < m_; ++k) X[k] = b.X[k] + b.t[k] / b.t[s] * delta;
    return X;
  }
  const double x = 1 + delta / hseg, x2 = x * x, x3 = x2 * x;
  const double h00 = 2 * x3 - 3 * x2 + 1, h10 = x3 - 2 * x2 + x, h01 = -2 * x3 + 3 * x2,
               h11 = x3 - x2;
  for (int k = 0; k < m_; ++k)
    X[k] = h00 * a->X[k] + h10 * hseg * a->t[k] / a->t[s] + h01 * b.X[k] +
           h11 * hseg * b.t[k] / b.t[s];
  X[s] = b.X[s] + delta;
  return X;
}

// Where X_q is stationary along the curve between a and b (q = n: the highest temperature;
// n + 1: the highest pressure): regula falsi (Illinois) on dX_q/dX_p, p a variable that
// runs one way from a to b.
std::optional<Node> Tracer::extremum(const Node& a, const Node& b, int q) {
  int p = -1;
  double best = 0;
  for (int i = 0; i < m_; ++i) {
    if (i == q || a.t[i] == 0 || (a.t[i] > 0) != (b.t[i] > 0)) continue;
    if (std::abs(b.X[i] - a.X[i]) > best) {
      best = std::abs(b.X[i] - a.X[i]);
      p = i;
    }
  }
  if (p < 0) return std::nullopt;
  const int r = largest(a.X, n_);
  Node lo = a, hi = b;
  double glo = a.t[q] / a.t[p], ghi = b.t[q] / b.t[p];
  int stuck = 0;  // +1: lo kept twice in a row, -1: hi
  for (int it = 0; it < 80; ++it) {
    const double Slo = lo.X[p], Shi = hi.X[p];
    const double S = ghi == glo ? 0.5 * (Slo + Shi) : (Slo * ghi - Shi * glo) / (ghi - glo);
    const double frac = (S - Slo) / (Shi - Slo);
    std::vector<double> X(m_);
    for (int k = 0; k < m_; ++k) X[k] = lo.X[k] + frac * (hi.X[k] - lo.X[k]);
    const bool dew = a.dew == b.dew ? a.dew : (X[r] > 0) == (a.X[r] > 0) ? a.dew : b.dew;
    Node c;
    if (correct(dew, X, p, S, 30) < 0 || !node_at(dew, X, c)) return std::nullopt;
    const double g = c.t[q] / c.t[p];
    if (std::abs(g) < 1e-12 || std::abs(Shi - Slo) < 1e-13 * std::max(1.0, std::abs(S))) return c;
    if ((g > 0) == (glo > 0)) {
      lo = c;
      glo = g;
      if (stuck == 1) ghi *= 0.5;
      stuck = 1;
    } else {
      hi = c;
      ghi = g;
      if (stuck == -1) glo *= 0.5;
      stuck = -1;
    }
  }
  return std::nullopt;
}

// The critical point between a and b, on either side of it: where ln K_r = 0 on the cubic
// through both in ln K_r (K_r the farthest from 1 at a), every K then being 1.
Node Tracer::critical(const Node& a, const Node& b, int r) {
  Node c;
  c.X.assign(m_, 0);
  c.t = b.t;
  c.dew = b.dew;
  c.kind = EnvelopeKind::critical;
  const double u0 = a.X[r], u1 = b.X[r], hseg = u1 - u0, x = -u0 / hseg;
  const bool cubic =
      (a.t[r] > 0) == (b.t[r] > 0) && std::abs(a.t[r]) > 1e-3 && std::abs(b.t[r]) > 1e-3;
  const double x2 = x * x, x3 = x2 * x;
  for (int k = n_; k < m_; ++k)
    c.X[k] = cubic ? (2 * x3 - 3 * x2 + 1) * a.X[k] + (x3 - 2 * x2 + x) * hseg * a.t[k] / a.t[r] +
                         (-2 * x3 + 3 * x2) * b.X[k] + (x3 - x2) * hseg * b.t[k] / b.t[r]
                   : a.X[k] + x * (b.X[k] - a.X[k]);
  const double T = std::exp(c.X[n_]), P = std::exp(c.X[n_ + 1]);
  c.T = T;
  c.P = P;
  // The feed's root there nearest the densities either side.
  const double guess = 0.25 * (a.D_feed + a.D_inc + b.D_feed + b.D_inc);
  const Vec& z = dew_.feed();
  double D = guess;
  for (Kind k : {Kind::vapour, Kind::liquid}) {
    const DensityResult d = fluid_.density(z, T, P, k, guess);
    if (d.found && (D == guess || std::abs(d.D - guess) < std::abs(D - guess))) D = d.D;
  }
  c.D_feed = c.D_inc = D;
  return c;
}

EnvelopePoint Tracer::point_of(const Node& node) const {
  EnvelopePoint p;
  p.kind = node.kind;
  p.T = node.T;
  p.P = node.P;
  p.D_vap = std::min(node.D_feed, node.D_inc);
  p.D_liq = std::max(node.D_feed, node.D_inc);
  p.feed_vapour = node.dew;
  const Vec& z = dew_.feed();
  Vec w{};
  double sw = 0;
  for (int i = 0; i < n_; ++i) sw += (w[i] = z[i] * std::exp(node.X[i]));
  for (int i = 0; i < n_; ++i) w[i] /= sw;
  p.w = dew_.fluid().expand(w);
  return p;
}

Envelope Tracer::trace() {
  Envelope out;
  std::vector<Node> nodes;  // in order along the curve, the special points among them
  auto finish = [&](Status status, std::string message) {
    // Of several local extremes the highest keeps its name; the others are curve points.
    for (EnvelopeKind kind : {EnvelopeKind::cricondentherm, EnvelopeKind::cricondenbar}) {
      const int q = kind == EnvelopeKind::cricondentherm ? n_ : n_ + 1;
      int top = -1;
      for (int k = 0; k < static_cast<int>(nodes.size()); ++k)
        if (nodes[k].kind == kind && (top < 0 || nodes[k].X[q] > nodes[top].X[q])) top = k;
      for (int k = 0; k < static_cast<int>(nodes.size()); ++k)
        if (nodes[k].kind == kind && k != top)
          nodes[k].kind = nodes[k].dew ? EnvelopeKind::dew : EnvelopeKind::bubble;
    }
    for (const Node& node : nodes) out.points.push_back(point_of(node));
    out.status = status;
    out.message = std::move(message);
    return out;
  };

  Node cur;
  if (!start(cur))
    return finish(Status::not_converged,
                  "no dew point was found at 0.05 MPa (nor at 60 K) to start the trace from");
  nodes.push_back(cur);
  std::optional<Node> prev;
  double h = 0.25;
  const double lnPstart = std::log(kPstart), lnPmax = std::log(kPmax);
  const double lnTmin = std::log(kTmin), lnTmax = std::log(kTmax);
  while (true) {
    if (static_cast<int>(nodes.size()) >= kMaxPoints)
      return finish(Status::not_converged, "the trace stopped after " + std::to_string(kMaxPoints) +
                                               " points at " +
                                               where(std::exp(cur.X[n_]), std::exp(cur.X[n_ + 1])));
    int s = largest(cur.t, m_);
    // The step in X_s that moves no variable by more than h times its allowance.
    const double kmax = std::abs(cur.X[largest(cur.X, n_)]);
    const double allow_K = std::clamp(0.5 * kmax, kAllowKNear, kAllowK);
    double rate = 0;
    for (int k = 0; k < m_; ++k)
      rate = std::max(rate, std::abs(cur.t[k] / cur.t[s]) / (k < n_    ? allow_K
                                                             : k == n_ ? kAllowT
                                                                       : kAllowP));
    const double delta = (cur.t[s] > 0 ? h : -h) / rate;
    std::vector<double> X = predict(prev ? &*prev : nullptr, cur, s, delta);
    double S = X[s];
    bool dew = cur.dew;
    const int r = largest(cur.X, n_);
    const bool crossing = (X[r] > 0) != (cur.X[r] > 0);
    if (crossing) {
      // Across the critical point on ln K_r, to as far beyond it as this point is before.
      s = r;
      S = -cur.X[r];
      for (int k = 0; k < m_; ++k) X[k] = cur.X[k] + cur.t[k] / cur.t[r] * (S - cur.X[r]);
      dew = !cur.dew;
    }
    // The end where the step leaves the range: the first limit it crosses.
    bool end = false;
    double end_value = 0;
    {
      double frac = 2;
      int v = -1;
      double limit = 0;
      auto consider = [&](int k, double lim, bool beyond) {
        if (!beyond || X[k] == cur.X[k]) return;
        const double f = (lim - cur.X[k]) / (X[k] - cur.X[k]);
        if (f >= 0 && f < frac) {
          frac = f;
          v = k;
          limit = lim;
        }
      };
      consider(n_ + 1, lnPmax, X[n_ + 1] > lnPmax);
      consider(n_ + 1, lnPstart, X[n_ + 1] < lnPstart && X[n_ + 1] < cur.X[n_ + 1]);
      consider(n_, lnTmin, X[n_] < lnTmin);
      consider(n_, lnTmax, X[n_] > lnTmax);
      if (v >= 0) {
        if (crossing) {
          // Not both in one step.
          h *= 0.5;
          if (h < kStepMin) break;
          continue;
        }
        for (int k = 0; k < m_; ++k) X[k] = cur.X[k] + frac * (X[k] - cur.X[k]);
        s = v;
        S = limit;
        X[s] = limit;
        end_value = v == n_ ? (limit == lnTmin ? kTmin : kTmax) : limit == lnPmax ? kPmax : kPstart;
        end = true;
      }
    }
    const std::vector<double> guess = X;
    const int it = correct(dew, X, s, S, 12);
    bool ok = it >= 0;
    if (ok) {
      double off = 0;
      for (int k = 0; k < m_; ++k) off = std::max(off, std::abs(X[k] - guess[k]));
      // Not onto another branch, nor across the critical point unasked.
      ok = off <= 3 * std::abs(delta) + 0.02 && ((X[r] > 0) == (cur.X[r] > 0)) != crossing;
    }
    Node next;
    if (ok) ok = node_at(dew, X, next);
    if (!ok) {
      h *= 0.5;
      if (h < kStepMin) break;
      continue;
    }
    double dot = 0;
    for (int k = 0; k < m_; ++k) dot += next.t[k] * (next.X[k] - cur.X[k]);
    if (dot < 0)
      for (double& v : next.t) v = -v;

    std::vector<std::pair<double, Node>> special;  // by where they lie between cur and next
    std::vector<double> change(m_);
    for (int k = 0; k < m_; ++k) change[k] = next.X[k] - cur.X[k];
    const int along = largest(change, m_);
    auto place = [&](const Node& c) { return (c.X[along] - cur.X[along]) / change[along]; };
    if (crossing) {
      const Node c = critical(cur, next, r);
      special.emplace_back(place(c), c);
    }
    for (int q : {n_, n_ + 1}) {
      if (!(cur.t[q] > 0 && next.t[q] <= 0)) continue;
      std::optional<Node> c = extremum(cur, next, q);
      if (!c)
        return finish(Status::not_converged,
                      std::string("the ") + (q == n_ ? "cricondentherm" : "cricondenbar") +
                          " between " + where(std::exp(cur.X[n_]), std::exp(cur.X[n_ + 1])) +
                          " and " + where(std::exp(next.X[n_]), std::exp(next.X[n_ + 1])) +
                          " was not located");
      c->kind = q == n_ ? EnvelopeKind::cricondentherm : EnvelopeKind::cricondenbar;
      special.emplace_back(place(*c), *c);
    }
    std::sort(special.begin(), special.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& sp : special) nodes.push_back(std::move(sp.second));
    if (end) (s == n_ ? next.T : next.P) = end_value;
    nodes.push_back(next);
    if (end) return finish(Status::ok, "");
    prev = std::move(cur);
    cur = std::move(next);
    if (it <= 2)
      h = std::min(h * 1.5, 1.0);
    else if (it >= 5)
      h *= 0.7;
  }
  return finish(Status::not_converged, "the trace stopped at " +
                                           where(std::exp(cur.X[n_]), std::exp(cur.X[n_ + 1])) +
                                           ": no converged " + (cur.dew ? "dew" : "bubble") +
                                           " point beyond it on the curve");
}

}  // namespace

Envelope envelope(const Composition& zin) {
  Envelope out;
  Composition z;
  if (!check_input(zin, 300, 1, z, out.message)) return out;
  if (Fluid(z).size() < 2) {
    out.status = Status::no_root;
    out.message = "a single component has a vapour-pressure curve, not a phase envelope";
    return out;
  }
  return Tracer(z).trace();
}

}  // namespace gasz::phase
