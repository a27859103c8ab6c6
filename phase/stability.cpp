// stability, find_instability: the tangent-plane test of a feed from its trial phases.
#include <cmath>

#include "phase/phase.h"
#include "phase/tangent_plane.h"

namespace gasz::phase {

namespace {

constexpr int kWater = 17;

// A trial nearly pure in compact component k, the rest as in z.
Vec nearly_pure(int n, int k, const Vec& z) {
  Vec W{};
  double rest = 0;
  for (int i = 0; i < n; ++i)
    if (i != k) rest += z[i];
  // The other components share 0.01 in the feed's proportions: z = {0.5, 0.3, 0.2} with k = 0
  // gives rest = 0.5 and W = {0.99, 0.006, 0.004}.
  for (int i = 0; i < n; ++i) W[i] = i == k ? 0.99 : 0.01 * z[i] / rest;
  return W;
}

}  // namespace

Instability find_instability(Fluid& f, double T, double P, const Vec& d, const Vec* refs, int nrefs,
                             const Vec& vapour_from, const Vec& liquid_from) {
  const int n = f.size();
  Instability result;
  const Vec K = wilson_K(f, T, P);
  int heavy = 0, water = -1;
  for (int k = 0; k < n; ++k) {
    if (gerg::kComponentTable[f.index(k)].M > gerg::kComponentTable[f.index(heavy)].M) heavy = k;
    if (f.index(k) == kWater) water = k;
  }
  bool have_tm = false;
  auto run = [&](Trial trial, const Vec& W0) {
    const TrialOutcome o = minimize_tpd(f, T, P, d, refs, nrefs, W0);
    // tm_min starts at 0, so have_tm lets a first positive tm replace it. A trial without a
    // density root at its start keeps tm infinite and is passed over.
    if (!o.trivial && std::isfinite(o.tm) && (!have_tm || o.tm < result.tm_min)) {
      result.tm_min = o.tm;
      have_tm = true;
    }
    if (o.negative) {
      result.found = true;
      result.trial = trial;
      result.outcome = o;
      result.tm_min = o.tm;
    }
    return o.negative;
  };
  Vec W{};
  // W need not sum to 1, because minimize_tpd normalizes it before each density solve.
  for (int i = 0; i < n; ++i) W[i] = liquid_from[i] / K[i];
  if (run(Trial::wilson_liquid, W)) return result;
  for (int i = 0; i < n; ++i) W[i] = vapour_from[i] * K[i];
  if (run(Trial::wilson_vapour, W)) return result;
  if (run(Trial::heavy, nearly_pure(n, heavy, liquid_from))) return result;
  // When water is itself the heaviest component, the trial before this one has already covered it.
  if (water >= 0 && water != heavy && run(Trial::water, nearly_pure(n, water, liquid_from)))
    return result;
  return result;
}

Stability stability(const Composition& zin, double T, double P) {
  Stability out;
  Composition zg;
  // check_input lets P = 0 through and leaves the message empty, hence the separate pressure test.
  if (!check_input(zin, T, P, zg, out.message) || !(P > 0)) {
    if (out.message.empty()) out.message = "the pressure must be positive";
    return out;
  }
  Fluid f(zg);
  const int n = f.size();
  const Vec z = f.compact(zg);

  // The feed on its root of lower Gibbs energy.
  PhaseState v, l;
  const bool hv = f.phase(z, T, P, Kind::vapour, Order::value, v);
  const bool hl = f.phase(z, T, P, Kind::liquid, Order::value, l);
  if (!hv && !hl) {
    out.status = Status::no_root;
    out.message = "the feed has no density root at this state";
    return out;
  }
  // Both searches can land on the same root, so densities within a relative 1e-9 count as one.
  const bool two_roots = hv && hl && std::abs(l.D - v.D) > 1e-9 * l.D;
  // Equal Gibbs energies go to the vapour. feed must stay a reference, since dense_root compares
  // its address with that of l.
  const PhaseState& feed = hv && !(two_roots && l.g < v.g) ? v : l;
  out.status = Status::ok;
  out.D = feed.D;

  Vec d{};
  // With this d the feed as its own trial gives tm = 1 - sum z = 0, the level the trials are
  // measured against.
  for (int i = 0; i < n; ++i) d[i] = std::log(z[i]) + feed.lnphi[i];
  // A pure component has no other composition to try and goes straight to stable.
  if (n > 1) {
    const Instability u = find_instability(f, T, P, d, &z, 1, z, z);
    out.tpd = u.tm_min;
    if (u.found) {
      out.trial = u.trial;
      out.w = f.expand(u.outcome.x);
      out.D_trial = u.outcome.D;
      return out;
    }
  }
  out.stable = true;
  out.dense_root = two_roots && &feed == &l;
  return out;
}

}  // namespace gasz::phase
