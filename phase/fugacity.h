// Fluid: GERG-2008 for the components of one feed, with the fugacity coefficients of any
// composition of them and their analytic derivatives, and the density roots by phase kind.
//
// A Fluid works on the components present in the feed only, in GERG order ("compact"
// indices 0 .. n-1); every vector below is compact. The residual Helmholtz energy is
// summed from the pure-fluid and departure terms of gerg/tables.h term by term, so each
// component's and each pair's share (alpha_oi, alpha_ij) is at hand for the composition
// derivatives (Kunz and Wagner 2012):
//
//   alpha_r(delta, tau, x) = sum_i x_i alpha_oi + sum_{i<j} x_i x_j F_ij alpha_ij
//
// With F = n alpha_r as a function of (T, V, n) and D_i = n d/dn_i at constant T and V:
//   ln phi_i = dF/dn_i - ln Z
//   n d ln phi_i/dn_j (T, P) = n d2F/dn_i dn_j + 1 - p_i p_j / q
//   T d ln phi_i/dT   (P, n) = T d2F/dT dn_i + 1 - p_i (1 + ar_d - ar_dt) / q
//   P d ln phi_i/dP   (T, n) = Z p_i / q - 1
// where q = (dP/dD) / (R T) and p_i = (n dP/dn_i at T, V) / (D R T).
//
// Not thread-safe by itself (the temperature cache changes on every call), but cheap to
// make: every phase routine builds its own.
#pragma once

#include <array>

#include "gerg/tables.h"

namespace gasz::phase {

inline constexpr int kMaxComponents = gerg::kComponents;
using Vec = std::array<double, kMaxComponents>;
using Mat = std::array<Vec, kMaxComponents>;

// Which density root of a composition at (T, P).
enum class Kind {
  vapour,  // the root reached from zero density with dP/dD > 0 all the way
  liquid,  // the densest root with dP/dD > 0, reached from a liquid-like density
};

// What a call to Fluid::phase() computes besides ln phi.
enum class Order {
  value,        // ln phi only
  temperature,  // and its derivatives with respect to T and P
  full,         // and with respect to the mole numbers
};

// One phase at (T, P) and its density root.
struct PhaseState {
  double T = 0, P = 0;  // K, MPa
  double D = 0;         // mol/dm^3
  double Z = 0;         // 1 + D dalpha_r/dD
  double ar = 0;        // alpha_r
  double g = 0;         // residual Gibbs energy / (R T) per mole: sum x_i ln phi_i
  Vec lnphi{};
  Vec dT{};  // d ln phi_i / dT, 1/K, at constant P and n
  Vec dP{};  // d ln phi_i / dP, 1/MPa, at constant T and n
  Mat dn{};  // n d ln phi_i / dn_j at constant T and P (symmetric; sum_i x_i dn[i][j] = 0)
};

struct DensityResult {
  bool found = false;
  double D = 0;     // mol/dm^3
  double dPdD = 0;  // MPa dm^3/mol, > 0 when found
};

class Fluid {
 public:
  // The components of a feed: z in GERG order (>= 0); those with z > 0 are used.
  explicit Fluid(const std::array<double, gerg::kComponents>& z);

  int size() const { return n_; }
  int index(int k) const { return idx_[k]; }  // GERG index of compact component k
  // Compact <-> GERG order.
  Vec compact(const std::array<double, gerg::kComponents>& x) const;
  std::array<double, gerg::kComponents> expand(const Vec& x) const;

  // The density root of the given kind at (T, P) for mole fractions x (compact, > 0,
  // summing to 1), converged to 1e-13 relative in P. found is false when the kind has no
  // root (the isotherm's loop lies across P). start, when > 0, is a first guess.
  DensityResult density(const Vec& x, double T, double P, Kind kind, double start = 0);

  // ln phi and the derivatives asked for at (T, D, x); P is the equation's at (T, D).
  PhaseState at_density(const Vec& x, double T, double D, Order order);

  // The phase at (T, P) on the root of the given kind; false without one.
  bool phase(const Vec& x, double T, double P, Kind kind, Order order, PhaseState& out,
             double start = 0);
  // The root of lower Gibbs energy at (T, P) (either kind); false without any root.
  // kind, when given, receives the kind whose root was taken.
  bool stable_phase(const Vec& x, double T, double P, Order order, PhaseState& out,
                    Kind* kind = nullptr);

  // P (MPa) and dP/dD at (T, D, x).
  DensityResult pressure(const Vec& x, double T, double D, double& P);

 private:
  struct Helm {
    double a, d, dd, t, tt, dt;  // alpha, delta a_delta, delta^2 a_dd, tau a_tau, ...
  };
  struct Pair {
    int a, b;         // compact indices, a < b
    double cT, cv;    // 2 beta gamma Y_c,ij for T_r and v_r
    double bT2, bv2;  // beta^2
    int dep;          // index into kDepartures, or -1
  };
  struct Reducing {
    double Tr, vr;
    Vec Tx, vx;  // derivatives with respect to x_i (all x independent)
    Mat Txx, vxx;
  };

  void reducing(const Vec& x, bool second, Reducing& r) const;
  // The reducing functions of x, kept for the next call with the same x (a density search
  // and then ln phi at its root).
  const Reducing& reduce(const Vec& x, bool second);
  void tau_powers(double tau);
  // alpha_r of the mixture and its scaled derivatives; with per-component shares when
  // comp is given (pure[i] for each component, dep[p] for each departure pair).
  Helm mixture_terms(const Vec& x, double delta, Helm* pure, Helm* dep);
  // The root on one branch with the mixture and temperature already set; a vapour root is
  // sought below limit when limit > 0.
  DensityResult branch_root(const Vec& x, double P, Kind kind, double start, double limit);
  // The weights of the density search at x and the current temperature: terms of equal
  // powers of delta and exponential summed over the components, and each departure term
  // weighted by its pairs.
  void prepare_density(const Vec& x);
  // P and dP/dD at D with prepare_density() done.
  void pressure_at(const Vec& x, double D, double& P, double& dPdD);

  int n_ = 0;
  std::array<int, kMaxComponents> idx_{};
  std::array<Pair, kMaxComponents*(kMaxComponents - 1) / 2> pairs_{};
  int npairs_ = 0;
  std::array<int, 15> deps_{};  // departure pairs present: index into pairs_
  int ndeps_ = 0;
  // The distinct departure functions among them (several pairs share the generalized one):
  // each pair's function and its factor F.
  std::array<int, 15> dep_func_{};  // per present departure pair: index into funcs_
  std::array<int, 15> funcs_{};     // index into kDepartures of each distinct function
  int nfuncs_ = 0;

  Reducing red_{};
  Vec red_x_{};
  bool red_valid_ = false, red_second_ = false;

  // Per-composition state of the current evaluation.
  double T_ = 0, Tr_ = 0, vr_ = 0;
  static constexpr int kMaxTaus = gerg::kPureTerms.size() + gerg::kDepartureTerms.size();
  std::array<double, kMaxTaus> taus_{};  // the distinct exponents of tau in use
  int ntaus_ = 0;
  std::array<int, gerg::kPureTerms.size()> tau_pure_{};  // each term's exponent in taus_
  std::array<int, gerg::kDepartureTerms.size()> tau_dep_{};
  bool tau_valid_ = false;
  double tau_ = 0;
  std::array<double, gerg::kPureTerms.size()> taupow_pure_{};
  std::array<double, gerg::kDepartureTerms.size()> taupow_dep_{};
  static constexpr int kSigs = 13 * 7;  // powers of delta 0..12, exponentials exp(-delta^c), c 0..6
  std::array<double, kSigs> wsig_{};
  std::array<int, kSigs> sigs_{};
  int nsigs_ = 0;
  std::array<double, gerg::kDepartureTerms.size()> wdep_{};
};

}  // namespace gasz::phase
