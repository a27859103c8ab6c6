// Mixture::density, density_mapped, map_isotherm, scan, refine: the density at (P, T).
//
// Where bounds prove dP/dD > 0 along the whole isotherm (prove_rising), it is one
// stretch and is not mapped. Otherwise the isotherm from zero density to 4 rho_r is
// mapped once per temperature into its stretches with dP/dD > 0. The gas branch is the first
// stretch; a root is then sought only inside one stretch, where P rises with D, so a safeguarded
// Newton iteration with a bracket always converges and never lands inside a van der Waals loop.
#include <algorithm>
#include <cmath>

#include "gerg/gerg2008.h"

namespace gasz::gerg {

namespace {

constexpr double kDeltaTiny = 1e-9;  // stands for zero density: Z = 1 to the last digits
constexpr double kDeltaMax = 4;      // the densest state searched, in units of rho_r
constexpr double kTolP = 1e-12;      // relative tolerance in P of every root
constexpr int kMaxEvals = 600;       // per isotherm map

// dP/dD between two evaluated states, as the cubic Hermite interpolant of dP/dD and
// d2P/dD2 at both ends: positive at every sample, and neither end's slope changing
// dP/dD by more than its size over the stretch. Wider stretches are split; a loop is
// therefore never passed over, however narrow (near a critical point).
bool smooth_and_positive(const PressureDerivs& a, const PressureDerivs& b) {
  const double h = b.D - a.D;
  const double gmax = std::max(a.dPdD, b.dPdD);
  if (std::abs(a.d2PdD2) * h > gmax || std::abs(b.d2PdD2) * h > gmax) return false;
  for (int k = 1; k < 8; ++k) {
    const double s = k / 8.0, s2 = s * s, s3 = s2 * s;
    const double g = (2 * s3 - 3 * s2 + 1) * a.dPdD + (s3 - 2 * s2 + s) * h * a.d2PdD2 +
                     (3 * s2 - 2 * s3) * b.dPdD + (s3 - s2) * h * b.d2PdD2;
    if (!(g > 0)) return false;
  }
  return true;
}

}  // namespace

void Mixture::close_segment(const PressureDerivs& last) {
  if (nseg_ < kMaxSegments) seg_[nseg_++] = {seg_start_, last};
  in_segment_ = false;
}

// The isotherm between two evaluated states a < b, a already accounted for.
void Mixture::scan(const PressureDerivs& a, const PressureDerivs& b, int depth) {
  const bool ga = a.dPdD > 0, gb = b.dPdD > 0;
  const bool narrow = b.D - a.D <= 1e-13 * b.D || depth > 60 || budget_ <= 0;
  if (ga && gb && (narrow || smooth_and_positive(a, b))) return;  // still rising
  if (!ga && !gb) return;                                         // still inside a loop
  if (narrow) {
    // A change of sign of dP/dD located to the last digits.
    if (ga)
      close_segment(a);
    else {
      seg_start_ = b;
      in_segment_ = true;
    }
    return;
  }
  --budget_;
  const PressureDerivs m = eval(0.5 * (a.D + b.D));
  scan(a, m, depth + 1);
  scan(m, b, depth + 1);
}

void Mixture::map_isotherm() {
  ++map_fills_;
  nseg_ = 0;
  budget_ = kMaxEvals;
  PressureDerivs prev = eval(kDeltaTiny * rhor_);
  seg_start_ = {0, 0, prev.dPdD, prev.d2PdD2};
  in_segment_ = true;
  // A coarse grid in delta (ratio 2); scan() refines it where dP/dD changes fast.
  for (double delta = 1.0 / 256; delta <= kDeltaMax; delta *= 2) {
    const PressureDerivs cur = eval(delta * rhor_);
    scan(prev, cur, 0);
    prev = cur;
  }
  end_ = prev;
  if (in_segment_) close_segment(prev);
  map_valid_ = true;
}

// A root in [lo, hi], where P rises from lo.P <= P to hi.P >= P: Newton in ln D, each
// step kept inside the bracket, the bracket halved wherever Newton would leave it.
bool Mixture::refine(double P, PressureDerivs lo, PressureDerivs hi, double start,
                     PressureDerivs& root) {
  double d = start > lo.D && start < hi.D ? start : 0.5 * (lo.D + hi.D);
  for (int it = 0; it < 200; ++it) {
    const PressureDerivs e = eval(d);
    const double r = e.P - P;
    if (std::abs(r) <= kTolP * P) {
      root = e;
      return true;
    }
    if (r < 0)
      lo = e;
    else
      hi = e;
    if (!(hi.D - lo.D > 2e-16 * hi.D)) break;
    double next = e.dPdD > 0 ? d * std::exp(-r / (d * e.dPdD)) : -1;
    if (!(next > lo.D && next < hi.D)) next = 0.5 * (lo.D + hi.D);
    d = next;
  }
  return false;
}

DensityRoot Mixture::density(double P, double T) {
  temperature(T);
  if (!proof_valid_) prove_rising();
  if (!rising_) return from_map(P, T);
  // The map would be one stretch from D = 0 to 4 rho_r, ending at the map's last grid
  // point: the root is sought in it with the bracket from_map() would use, so the same
  // iterates lead to the same bits.
  DensityRoot out;
  const double top = kDeltaMax * rhor_;
  PressureDerivs lo{}, hi{}, root;
  hi.D = top;
  if (!refine(P, lo, hi, P / (R_MPa * T), root)) return out;
  // The proof rests on sampled bounds: a root where the isotherm is not rising after
  // all goes to the full map, so an unstable state is never reported as a root.
  if (!(root.dPdD > 0)) return from_map(P, T);
  out.D = root.D;
  // The map asks first whether P at 4 rho_r reaches P; from the root on, P rises at
  // least by the proven slope, which settles it unless the root lies at the very top.
  if (!(R_MPa * T * rise_min_ * (top - out.D) > 2e-12 * P) && !(eval(top).P >= P)) {
    out.D = 0;
    return out;
  }
  out.kind = Root::gas;
  return out;
}

DensityRoot Mixture::density_mapped(double P, double T) {
  temperature(T);
  return from_map(P, T);
}

DensityRoot Mixture::from_map(double P, double T) {
  if (!map_valid_) map_isotherm();
  DensityRoot out;
  if (nseg_ == 0) return out;
  PressureDerivs root;
  const Segment& gas = seg_[0];
  if (gas.hi.P >= P) {
    if (!refine(P, gas.lo, gas.hi, P / (R_MPa * T), root)) return out;
    out.D = root.D;
    // Denser roots: the isotherm comes back down to P after the gas branch ends.
    bool denser = false;
    for (int k = 1; k < nseg_; ++k) denser = denser || seg_[k].lo.P <= P;
    // An isotherm that ends inside a loop falls towards end_.P.
    if (seg_[nseg_ - 1].hi.D < end_.D) denser = denser || end_.P <= P;
    out.kind = denser ? Root::gas_denser : Root::gas;
    return out;
  }
  for (int k = nseg_ - 1; k >= 1; --k) {
    const Segment& s = seg_[k];
    if (s.lo.P <= P && s.hi.P >= P) {
      if (!refine(P, s.lo, s.hi, 0.5 * (s.lo.D + s.hi.D), root)) return out;
      out.D = root.D;
      out.kind = Root::dense;
      return out;
    }
  }
  return out;
}

}  // namespace gasz::gerg
