// Phase equilibria on GERG-2008: stability of a feed, the PT flash, dew and bubble points,
// and the saturation system that a phase-envelope trace continues.
//
// Every routine takes plain values and returns a result struct; nothing prints, nothing is
// kept between calls, and each call builds its own work space, so calls may run on any
// number of threads at once. Compositions are mole fractions in GERG order (0 methane,
// 1 nitrogen, 2 carbon dioxide ... 20 argon, as gerg::kComponentTable lists them); they
// need not add up to 1 exactly (they are normalized) but must be finite and >= 0 with a
// positive sum. T in K, P in MPa, densities in mol/dm^3, energies in J/mol.
//
//   gasz::phase::Composition z{};  z[0] = 0.9;  z[3] = 0.07;  z[4] = 0.03;
//   gasz::phase::Flash f = gasz::phase::flash(z, 215.5, 3.0);
//   if (f.status == gasz::phase::Status::ok && f.two_phase) use(f.beta, f.x, f.y);
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gerg/tables.h"
#include "phase/fugacity.h"

namespace gasz::phase {

using Composition = std::array<double, gerg::kComponents>;

enum class Status {
  ok,             // the answer is in the result
  bad_input,      // a composition, T or P that is not a number, negative, or zero
  no_root,        // the state or point does not exist (no density root; no saturation point)
  not_converged,  // an iteration did not converge; the message says which
  three_phases,   // a third phase exists: no two-phase answer is given
};

// The start of a trial phase in the stability test.
enum class Trial {
  none,
  wilson_vapour,  // w_i = z_i K_i (Wilson K): lighter than the feed
  wilson_liquid,  // w_i = z_i / K_i: heavier than the feed
  heavy,          // nearly pure heaviest component present
  water,          // nearly pure water, when water is present
};

struct Stability {
  Status status = Status::bad_input;
  std::string message;
  bool stable = false;
  // Stable, but on the feed's denser root: its vapour-like (gas-branch) root is only
  // metastable. D is then that denser root, and the caller returns it.
  bool dense_root = false;
  double D = 0;               // the feed's density of lowest Gibbs energy
  double tpd = 0;             // the least tangent-plane distance found (< 0 when unstable)
  Trial trial = Trial::none;  // the trial that proved instability
  Composition w{};            // its composition (normalized), when unstable
  double D_trial = 0;         // and its density
};

// The tangent-plane-distance test (Michelsen 1982) at (T, P, z): successive substitution
// from every trial, then Newton in the variables 2 sqrt(W_i). Stops at the first trial
// that reaches tpd < 0.
Stability stability(const Composition& z, double T, double P);

struct FlashPhase {
  Composition x{};             // mole fractions
  double D = 0;                // mol/dm^3
  double Z = 0;                // of the phase
  double H = 0, S = 0, U = 0;  // J/mol, J/(mol K)
};

struct Flash {
  Status status = Status::bad_input;
  std::string message;
  bool two_phase = false;
  // Single phase: the phase's values in liquid or vapour by its kind (Venkatarathnam and
  // Oellrich's parameter Pi > 1: liquid), beta = 1 (vapour) or 0 (liquid).
  double beta = 0;    // vapour mole fraction of the feed
  FlashPhase liquid;  // x
  FlashPhase vapour;  // y
  // The whole: D from the phases' molar volumes, Z = P v / (R T), H, S, U by phase amounts.
  double D = 0, Z = 0, H = 0, S = 0, U = 0;
  double gibbs = 0;  // residual-plus-mixing Gibbs energy / (R T) per mole of feed
  int iterations = 0;
};

// PT flash: the stability test, then Rachford-Rice with accelerated successive
// substitution, then Newton on the Gibbs energy, started from the trial phase that proved
// instability; the result is tested for a third phase (status three_phases).
Flash flash(const Composition& z, double T, double P);

enum class Saturation { dew, bubble };

// Where a point lies when more than one exists at the given T (or P).
enum class Branch { single, lower, upper };

struct SaturationPoint {
  double T = 0, P = 0;
  Branch branch = Branch::single;
  Composition w{};    // the incipient phase
  double D_feed = 0;  // the feed at (T, P)
  double D_incipient = 0;
};

struct SaturationPoints {
  Status status = Status::bad_input;
  std::string message;
  std::vector<SaturationPoint> points;  // lower first
};

// Dew or bubble pressures at T, and dew or bubble temperatures at P: every root, lower
// and upper where the boundary is retrograde. no_root where none exists (beyond the
// cricondentherm or cricondenbar, a bubble point above the critical temperature).
SaturationPoints saturation_pressure(Saturation kind, const Composition& z, double T);
SaturationPoints saturation_temperature(Saturation kind, const Composition& z, double P);

// The saturation system with K_i = w_i / z_i (incipient over feed, for dew and bubble
// alike) and the unknowns X = (ln K_0 .. ln K_{n-1}, ln T, ln P), n the components present:
//   F_i     = ln K_i + ln phi_i(w, T, P) - ln phi_i(z, T, P)   (i < n)
//   F_n     = sum_i z_i K_i - 1
//   F_{n+1} = X_s - S                                          (s the specified variable)
// The feed and the incipient phase each keep their root kind. An envelope trace solves it
// at each step with its own s and S.
class SaturationSystem {
 public:
  SaturationSystem(const Composition& z, Kind feed, Kind incipient);

  int size() const { return fluid_.size() + 2; }
  const Fluid& fluid() const { return fluid_; }
  const Vec& feed() const { return z_; }  // compact

  // F and its Jacobian J (row-major, size() x size()) at X; false where a phase has no root
  // of its kind.
  bool evaluate(const std::vector<double>& X, int s, double S, std::vector<double>& F,
                std::vector<double>& J);
  // Newton from X, at most max_iter steps, the step in ln T and ln P limited; X is the
  // solution on success. A solution with all K within 1e-8 of 1 is refused (trivial).
  bool solve(std::vector<double>& X, int s, double S, int max_iter = 50);

  // The two phases at the last evaluation.
  const PhaseState& feed_state() const { return feed_state_; }
  const PhaseState& incipient_state() const { return inc_state_; }

 private:
  Fluid fluid_;
  Vec z_{};
  Kind feed_kind_, inc_kind_;
  PhaseState feed_state_, inc_state_;
};

}  // namespace gasz::phase
