// Wilson's K-values, a small dense linear solver, and the minimization of the modified
// tangent-plane distance from one trial phase: the parts the stability test, the flash's
// third-phase check and the saturation starts share.
#pragma once

#include <string>
#include <vector>

#include "phase/fugacity.h"
#include "phase/phase.h"

namespace gasz::phase {

// A composition normalized to mole fractions and a state (T, P > 0; P may be given as 0
// where only T counts); false with the reason when any is not a number, negative or zero.
bool check_input(const std::array<double, gerg::kComponents>& z, double T, double P,
                 std::array<double, gerg::kComponents>& x, std::string& why);

// K_i = (P_c,i / P) exp(5.373 (1 + omega_i)(1 - T_c,i / T)) for the compact components.
Vec wilson_K(const Fluid& f, double T, double P);

// Solves A x = b in place (b becomes x) by Gaussian elimination with partial pivoting;
// false when A is singular to working precision.
bool solve_linear(int n, Mat& A, Vec& b);

// The same for a row-major n x n matrix of any size.
bool solve_dense(int n, std::vector<double>& A, std::vector<double>& b);

struct TrialOutcome {
  double tm = 0;          // the modified tangent-plane distance at the end
  Vec x{};                // the trial's mole fractions at the end
  double D = 0;           // its density
  bool negative = false;  // tm < 0 was reached: the reference is unstable
  bool trivial = false;   // the trial fell onto one of the reference phases
};

// Minimizes tm(W) = 1 + sum W_i (ln W_i + ln phi_i(W) - d_i - 1) from W0 by successive
// substitution, then Newton in alpha_i = 2 sqrt(W_i); d_i = ln x_i + ln phi_i of the
// reference phase. refs holds the compositions the trial counts as trivial (the feed, or
// both phases of a two-phase state). Stops as soon as tm is clearly negative.
TrialOutcome minimize_tpd(Fluid& f, double T, double P, const Vec& d, const Vec* refs, int nrefs,
                          const Vec& W0);

struct Instability {
  bool found = false;  // some trial reached tm < 0
  Trial trial = Trial::none;
  TrialOutcome outcome;  // of that trial
  double tm_min = 0;     // the least tm of the non-trivial trials (0 when all were trivial)
};

// The trials in turn, stopping at the first that proves instability: Wilson K applied to
// `liquid_from` (z / K, a heavier phase) and to `vapour_from` (z K, a lighter one), the
// heaviest component present, and water when present.
Instability find_instability(Fluid& f, double T, double P, const Vec& d, const Vec* refs, int nrefs,
                             const Vec& vapour_from, const Vec& liquid_from);

}  // namespace gasz::phase
