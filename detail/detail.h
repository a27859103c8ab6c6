// DetailMethod: PARAMDL, CHARDL, ZDETAIL, PDETAIL, DDETAIL, BRAKET, TEMP and B, the
// detailed characterization method: a 58-term equation of state whose
// coefficients follow from up to 21 components. Units throughout: K, MPa,
// mol/dm^3, mole fractions.
//
// One DetailMethod holds one gas, a plain value: its working set, mixture
// parameters, temperature cache and the facts it publishes (RGAS, MRMIX, the range
// of validity with DMAX, ZB and DB). A copy computes as the original would. The
// routines that can write a message take the display to write it to; without one
// they write nothing, and their result says the same.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/display.h"
#include "gasz/vocabulary.h"
#include "properties/helmholtz.h"
#include "record/facts.h"

namespace gasz {
struct Properties;
}  // namespace gasz

namespace gasz::detail {

inline constexpr int kMaxComp = 21;

// The parameters of the present components, positions 0..NCOMP-1 in COMPID order.
struct DETPAR {
  std::array<double, kMaxComp> MOLMASS{}, ENERGY{}, SIZE{}, ORIENT{}, QUADR{}, HTEMP{}, DIPOLE{},
      ASSOC{};
  // Pair parameters, [j][k] with j <= k only.
  std::array<std::array<double, kMaxComp>, kMaxComp> BENERGY{}, BCONF{}, BSIZE{}, BORIENT{};
  // The gas PARAMDL was given, for the ideal-gas part.
  int NCOMP = 0;
  std::array<int, kMaxComp> COMPID{};
};

struct DETMIX {
  double SIZE3 = 0, EMIX = 0, GMIX = 0, Q2MIX = 0, FMIX = 0;
  std::array<double, 18> BVC{};          // BVC[n-1] for terms n = 1..18
  std::array<double, kMaxComp> XFRAC{};  // the fractions CHARDL normalized, positions 0..NCOMP-1
};

struct DETTMP {
  double TLAST = 0;
  bool valid = false;  // BVIR and CTERM belong to TLAST; never keyed by TLAST == 0
  double BVIR = 0;
  std::array<double, 59> CTERM{};  // CTERM[n] for terms n = 13..58
};

// The values TEMP gave for the last few temperatures, beside DETTMP (which holds
// the one evaluated last). A table cycles through up to 20 temperatures, so one
// entry per column is kept; a hit puts back exactly what TEMP would compute.
struct TemperatureMemo {
  static constexpr int kEntries = 24;
  struct Entry {
    double BVIR;
    std::array<double, 46> CTERM;  // CTERM[13..58]
  };
  // The bits of each entry's T (a hit needs the very same T), apart from the
  // values so that a look-up reads a few cache lines only.
  std::array<std::uint64_t, kEntries> T_bits{};
  std::array<Entry, kEntries> entry{};
  int used = 0;  // entries that hold a temperature of the present gas
  int next = 0;  // the entry to overwrite next
  int last = 0;  // the entry of the last hit: a table's columns come back in turn
};

// What the Helmholtz form needs per temperature beyond DETTMP: the temperature
// derivatives of BVIR and the temperature part of the ideal gas (its alpha_0 at 1 mol/dm^3).
struct HelmholtzCache {
  double T = 0;
  bool valid = false;  // BVIR_T and BVIR_TT hold T; the gas's set-up clears all three flags
  double BVIR_T = 0;   // T dBVIR/dT
  double BVIR_TT = 0;  // T^2 d2BVIR/dT2
  // The ideal part, kept apart: only the properties need its transcendentals.
  double ideal_T = 0;
  bool ideal_valid = false;
  props::IdealDerivs ideal;
  // props::ideal_cv_floor of the gas, once per gas.
  bool floor_valid = false;
  double cv0_floor = 0;
};

// What a density search found. CODE is the bracketing's: 0 bracketed; 2 the trial
// passed the maximum density and the search crept on; 1 or 3 no bracket, D the
// default density. status: ok, note (CODE 2), or no_root for CODE 1 or 3 and for a
// root search that ran out of evaluations (D its last iterate).
struct Density {
  double D = 0;  // mol/dm^3
  int CODE = 0;
  Status status = Status::ok;
};

class DetailMethod {
 public:
  // Loads the parameters of the NCOMP components COMPID (detailed numbers 1..21,
  // ascending) into par and sets RGAS, the range of validity with DMAX and
  // MRMIX = 0 in facts; invalidates the temperature cache.
  void PARAMDL(int NCOMP, std::span<const int> COMPID);
  // Forms the mixture parameters from the NCOMP mole fractions XFRAC (normalized
  // in place) and the base state ZB, DB at TBASE, PBASE; sets facts.MRMIX; the base
  // state's search writes to msg. Requires PARAMDL. Returns false, computing
  // nothing, for a gas without components or whose fractions add up to 0: such a
  // gas has no equation of state. XFRAC, ZB, DB and the mixture parameters are then
  // left as they were; only the temperature cache is invalidated.
  bool CHARDL(int NCOMP, std::span<double> XFRAC, double& ZB, double& DB,
              console::Display* msg = nullptr);
  // Z at density D (mol/dm^3) and T (K). Requires CHARDL; runs TEMP only when T
  // differs from the cached TLAST.
  double ZDETAIL(double D, double T);
  // P (MPa) at density D (mol/dm^3) and T (K), from ZDETAIL (same cache).
  double PDETAIL(double D, double T);
  // The density (mol/dm^3) at P (MPa) and T (K): BRAKET, then a root search to a
  // relative 1e-6 in P and D. Requires CHARDL. A bracketing that ends with CODE 1
  // or 3 returns its default density; the bracketing's messages and that of the
  // iteration limit go to msg.
  Density DDETAIL(double P, double T, console::Display* msg = nullptr);
  // DDETAIL with the first density guess taken from BVIR0 instead of the cached
  // BVIR: a batch passes the value its set-up left, so that every state is solved
  // as if it came first, whatever was computed before it.
  Density DDETAIL(double P, double T, double BVIR0, console::Display* msg = nullptr);
  // Brackets the density at (T, P) between D1 and D2 (pressures P1, P2) from an
  // estimate by the second virial coefficient of the cache. CODE 0 bracketed;
  // 2 the trial passed the maximum density and the search crept on (bracketed
  // or not); 1 or 3 no bracket, D holds the default density. Writes the CODE's
  // message to msg.
  void BRAKET(int& CODE, double T, double P, double& D, double& D1, double& D2, double& P1,
              double& P2, console::Display* msg = nullptr);
  // Fills the cache at T (K): BVIR and the temperature factors CTERM of terms
  // 13..58. Requires CHARDL; leaves TLAST to its caller.
  void TEMP(double T);
  // The second virial coefficient BV (dm^3/mol) of the mixture at T (K). Requires
  // CHARDL; caches nothing.
  void B(double T, double& BV) const;

  // The equation as a reduced residual Helmholtz energy, 1 + ar_d being ZDETAIL, and the
  // ideal-gas part of the gas on the RGAS basis (helmholtz.cpp).
  props::ResidualDerivs residual(double D, double T);
  props::IdealDerivs ideal(double D, double T);
  // Every property of the state (D, T), or of (P, T) with D = DDETAIL(P, T) (its
  // messages to msg); out is written only when the status is not a failure. Neither
  // checks the range of validity.
  Status properties_at_density(double D, double T, Properties& out);
  Status properties_at_pressure(double P, double T, Properties& out,
                                console::Display* msg = nullptr);
  // Empty when a density D found at (P, T) is a state to give: the equation gives back P
  // within the density search's tolerance and the state is stable (props::unstable);
  // else the test it fails. The ideal part is evaluated only where Cv needs it.
  std::string_view implausible(double P, double D, double T);

  // How many times TEMP has run (the caches are observable in tests).
  long temp_calls() const { return temp_calls_; }
  // How many times ZDETAIL has run (a density search's cost is counted in them).
  long z_evaluations() const { return z_evaluations_; }

  MethodFacts facts;
  DETPAR par;
  DETMIX mix;
  DETTMP tmp;
  TemperatureMemo memo;
  HelmholtzCache helm;

 private:
  // BRAKET with the first guess's virial coefficient given.
  void bracket(int& CODE, double T, double P, double BVIR0, double& D, double& D1, double& D2,
               double& P1, double& P2, console::Display* msg);
  // The pressure at a trial density, as the density search forms it.
  double pressure_at(double D, double T);
  // One four-line write of the bracketing message for CODE 1, 2 or 3.
  static void bracket_message(int CODE, console::Display* msg);
  // ZB and DB at TBASE and PBASE for the mixture just characterized.
  void base_state(double& ZB, double& DB, console::Display* msg);
  // Makes tmp hold T's values, running TEMP only when T is new to the cache and the memo.
  // Exact equality on purpose: a density search and an isotherm repeat the same T; any
  // other T must recompute. The flag covers a new gas at 0 K. Inline: the usual case,
  // the same T, costs no call.
  void temperature(double T) {
    if (tmp.valid && T == tmp.TLAST) return;
    new_temperature(T);
  }
  void new_temperature(double T);
  // ZDETAIL at the temperature tmp holds.
  double z_at(double D) const;
  // Fills helm's BVIR derivatives, or its ideal part, for T when it holds another
  // temperature or another gas.
  void helmholtz_temperature(double T);
  void ideal_temperature(double T);
  // The ideal-gas fractions of the gas in the table's order.
  std::array<double, 21> ideal_fractions() const;

  long temp_calls_ = 0;
  long z_evaluations_ = 0;
};

}  // namespace gasz::detail
