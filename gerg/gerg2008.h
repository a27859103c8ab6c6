// Mixture: the residual part of GERG-2008 for one composition, and the density search.
//
// What depends only on the composition (reducing functions, the composition weights of
// every term) is computed once by setup(); what depends only on the temperature (the
// tau sums and the stability map of the isotherm) is cached per temperature with its
// own empty flag. One Mixture holds one gas and is used from one thread at a time.
#pragma once

#include <array>

#include "gerg/tables.h"
#include "properties/helmholtz.h"

namespace gasz::gerg {

// The gas constant of the residual part in MPa dm^3/(mol K): P = D R T Z.
inline constexpr double R_MPa = R / 1000;

// Capacities of the term groups: every term of the tables falls into one density
// "shape" (its exponential), one signature (shape and power of delta) and one combination
// (signature and power of tau). Terms of different components and pairs with the same
// combination are summed at set-up, so an evaluation visits each combination once.
inline constexpr int kMaxShapes = 24, kMaxSigs = 64, kMaxCombos = 192, kMaxTaus = 96;
inline constexpr int kMaxDeltaPower = 12;

// How a density was found at (P, T).
enum class Root : int {
  gas,         // on the gas branch, reached from zero density with dP/dD > 0 throughout
  gas_denser,  // the gas-branch root; denser roots exist at this pressure
  dense,       // no gas-branch root: the densest root with dP/dD > 0 up to 4 rho_r
  none,        // no root with dP/dD > 0 up to 4 rho_r
};

struct DensityRoot {
  double D = 0;  // mol/dm^3; 0 when kind is none
  Root kind = Root::none;
};

// The pressure and its first two density derivatives at one state.
struct PressureDerivs {
  double D = 0, P = 0, dPdD = 0, d2PdD2 = 0;
};

class Mixture {
 public:
  // x: mole fractions in GERG order, each >= 0 and finite, adding up to 1.
  void setup(const std::array<double, kComponents>& x);

  const std::array<double, kComponents>& x() const { return x_; }
  double Tr() const { return Tr_; }      // K
  double rhor() const { return rhor_; }  // mol/dm^3
  double M() const { return M_; }        // g/mol

  // alpha_r and its derivatives at (D, T), D >= 0, T > 0.
  props::ResidualDerivs residual(double D, double T);
  // Z = 1 + D dalpha_r/dD at (D, T).
  double Z(double D, double T);
  // P (MPa), dP/dD and d2P/dD2 at (D, T).
  PressureDerivs pressure(double D, double T);
  // The density at (P, T), P > 0 and T > 0: the root kinds above, the root converged
  // to 1e-12 relative in P. Where rising_everywhere(T) holds the isotherm is not mapped:
  // the map would be one stretch from zero density to 4 rho_r, and the root is sought in
  // it exactly as density_mapped() seeks it.
  DensityRoot density(double P, double T);
  // The same search with the isotherm always mapped first (the reference for tests).
  DensityRoot density_mapped(double P, double T);
  // True when bounds on every term prove dP/dD > 0 at T for all densities from zero to
  // 4 rho_r; false says only that the bounds could not settle it.
  bool rising_everywhere(double T);

  // How many times the temperature cache was filled, the isotherm mapped, and the
  // proof of a rising isotherm attempted (tests).
  long temperature_fills() const { return t_fills_; }
  long maps() const { return map_fills_; }
  long proofs() const { return proof_fills_; }

 private:
  struct Segment {
    PressureDerivs lo, hi;  // a stretch of the isotherm with dP/dD > 0
  };

  void temperature(double T);
  template <bool kFull>
  void sums(double D, double* out);
  PressureDerivs eval(double D);
  void map_isotherm();
  DensityRoot from_map(double P, double T);
  void prove_rising();
  void scan(const PressureDerivs& a, const PressureDerivs& b, int depth);
  void close_segment(const PressureDerivs& last);
  bool refine(double P, PressureDerivs lo, PressureDerivs hi, double start, PressureDerivs& root);

  std::array<double, kComponents> x_{};
  double Tr_ = 0, rhor_ = 0, M_ = 0;

  // Composition: the summed weight of each combination, and what is in use.
  std::array<double, kMaxCombos> coef_{};
  std::array<int, kMaxCombos> combos_{};
  std::array<int, kMaxSigs> sigs_{};
  std::array<int, kMaxShapes> shapes_{};
  std::array<int, kMaxTaus> taus_{};
  int ncombos_ = 0, nsigs_ = 0, nshapes_ = 0, ntaus_ = 0;

  // Temperature cache.
  bool t_valid_ = false;
  double T_ = 0;
  std::array<double, kMaxTaus> taupow_{};
  // Per signature: sum of coef tau^t, of t coef tau^t, of t (t - 1) coef tau^t.
  std::array<double, kMaxSigs> A_{}, At_{}, Att_{};
  long t_fills_ = 0;

  // Whether the isotherm of the cached temperature is proven to rise everywhere, and
  // the least lower bound of dP/dD / (R T) the proof found.
  bool proof_valid_ = false, rising_ = false;
  double rise_min_ = 0;
  long proof_fills_ = 0;

  // The isotherm's stretches with dP/dD > 0 from zero density to 4 rho_r, belonging
  // to the cached temperature.
  static constexpr int kMaxSegments = 8;
  bool map_valid_ = false;
  std::array<Segment, kMaxSegments> seg_{};
  int nseg_ = 0;
  bool in_segment_ = false;
  PressureDerivs seg_start_{}, end_{};
  int budget_ = 0;
  long map_fills_ = 0;
};

}  // namespace gasz::gerg
