// GrossMethod: PARAMGS, VIRGS, CHARGS, ZGROSS, PGROSS and DGROSS, the gross
// characterization method: a virial equation of state truncated after the third
// virial coefficient, over five components (0 equivalent hydrocarbon, 1 N2, 2 CO2,
// 3 H2, 4 CO).
//
// One GrossMethod holds one gas, a plain value: its coefficients, the VIRGS memo and
// the facts it publishes (RGAS, MRMIX, the range of validity with DMAX, ZB and DB). A
// copy computes as the original would. The routines that can write a message take the
// display to write it to; without one they write nothing, and their result says the
// same. Units throughout: K, MPa, mol/dm^3, MJ/m^3 (molar heating
// values in kJ/mol), mole fractions.
#pragma once

#include <array>

#include "console/display.h"
#include "gasz/vocabulary.h"
#include "record/facts.h"

namespace gasz::gross {

// The five components, as indices of every array below.
enum Component : int { HC = 0, N2 = 1, CO2 = 2, H2 = 3, CO = 4 };

// IERR of VIRGS, CHARGS and characterize_inputs: what became of a gross characterization.
enum Ierr : int {
  kOk = 0,                 // characterized, with a usable base state
  kInvalidVirial = 1,      // VIRGS found a term it cannot combine (its message is written)
  kNoUsableGas = 2,        // characterized, but the base state is not finite with ZB, DB > 0
  kConflictingInputs = 3,  // the relative density, heating value and CO2 admit no gas
  kNoConvergence = 4,      // the iteration did not settle, or its Z stopped being finite
  kBadInputMethod = 5,     // an input method other than 1 or 2: nothing ran
  kInvalidInputs = 6,      // the library's inputs: one negative or not finite, or a
                           // reference temperature or pressure not above 0: nothing ran
};

// The reference conditions of a gross description.
struct ReferenceConditions {
  double TREFHV;  // K, combustion basis of the heating value
  double TREFDR;  // K, flow basis of the heating value's volume and of the relative density
  double PREF;    // MPa, flow basis
};
// The conditions the program starts from: 25 C for combustion, 0 C and one atmosphere
// for the flow basis.
inline constexpr ReferenceConditions kDefaultReference{298.15, 273.15, 0.101325};

using Fractions = std::array<double, 5>;

struct GROSSREC {
  // BGS[i][j][k]: B_ij(T) = BGS[i][j][0] + BGS[i][j][1]*T + BGS[i][j][2]*T^2.
  double BGS[5][5][3] = {};
  // CGS[i][j][k]: C_iij(T), same form.
  double CGS[5][5][3] = {};
  double BHGS[3][3] = {};  // BHGS[m][n], H^m T^n
  Fractions XGS{};
  std::array<double, 5> MRGS{};
  // Memo of VIRGS: the temperature answered last, and the last few complete
  // evaluations. A table cycles through up to 20 temperatures, so one entry per
  // column is kept; a hit hands back exactly what the evaluation gave.
  bool memo_valid = false;  // false: the memo is empty; never keyed by TOLD == 0
  double TOLD = 0, BOLD = 0, COLD = 0;
  static constexpr int kMemoEntries = 24;
  // The temperatures apart from their B and C: a miss reads three cache lines.
  std::array<double, kMemoEntries> memo_T{};
  struct MemoEntry {
    double B, C;
  };
  std::array<MemoEntry, kMemoEntries> memo{};
  int memo_used = 0;  // entries that hold an evaluation of the present gas
  int memo_next = 0;  // the entry to overwrite next
  int memo_last = 0;  // the entry answered last: a table's columns come back in turn
};

// What DGROSS found: ok, or no_root (D = 0) when no root was bracketed, the search
// did not converge, or VIRGS failed on the way.
struct Density {
  double D = 0;  // mol/dm^3
  Status status = Status::ok;
};

class GrossMethod {
 public:
  // Loads the constant tables into rec and RGAS into facts; leaves the
  // equivalent hydrocarbon's terms, XGS and the memo as they are.
  void PARAMGS();
  // B (dm^3/mol) and C (dm^6/mol^2) of the mixture X at T (K), served from the
  // memo when T equals one of its temperatures exactly. FLAG 0: B11 out, B and
  // C computed and memoized. FLAG 1: B11 in, only B computed, nothing memoized.
  // IERR kOk, or kInvalidVirial with its message written to msg and B (and C) left
  // as they were. Requires PARAMGS.
  void VIRGS(double T, const Fractions& X, double& B, double& C, double& B11, int FLAG, int& IERR,
             console::Display* msg = nullptr);
  // Characterizes the gas from heating value HV (MJ/m^3 at TH, TD, PD; MTH 1) or N2
  // (in X; MTH 2), relative density G at TGR, PGR, and X's CO2, H2 and CO; X gets
  // the characterized fractions, ZB and DB the base state, facts the range,
  // MRMIX and DMAX; messages go to msg. IERR kOk, kInvalidVirial (last pass), kConflictingInputs or
  // kNoConvergence within kMaxPasses passes ("CHARGS:  NO CONVERGENCE IN
  // CHARACTERIZATION"); on any failure the final stage does not run. Any other MTH
  // runs the final stage with H = 0 (the set-up refuses such a method before it
  // gets here). Invalidates the memo. Requires PARAMGS.
  void CHARGS(int MTH, double HV, double G, Fractions& X, double TH, double TD, double PD,
              double TGR, double PGR, double& ZB, double& DB, int& IERR,
              console::Display* msg = nullptr);
  // Z at density D (mol/dm^3) and T (K); 0 when VIRGS fails. Requires CHARGS.
  double ZGROSS(double D, double T, console::Display* msg = nullptr);
  // P (MPa) at density D (mol/dm^3) and T (K); 0 when VIRGS fails. Requires CHARGS.
  double PGROSS(double D, double T, console::Display* msg = nullptr);
  // The density (mol/dm^3) with PGROSS(D, T) = P within 1e-6 MPa (from 1 MPa up;
  // within 1e-6 * P below it), searched in
  // 0..DMAX; 0 with a message when no root is bracketed or the search does not
  // converge. Requires CHARGS (it reads DMAX).
  Density DGROSS(double P, double T, console::Display* msg = nullptr);

  // How many VIRGS calls were not served by the memo, failed ones and FLAG = 1
  // ones included (the memo is observable in tests).
  long virgs_evaluations() const { return virgs_evaluations_; }

  // Passes allowed to one characterization iteration before it gives up.
  static constexpr int kMaxPasses = 100;

  MethodFacts facts;
  GROSSREC rec;

 private:
  // PGROSS, with IERR telling whether VIRGS failed.
  double pressure(double D, double T, console::Display* msg, int& IERR);
  // B and C of the memo when it holds T, as VIRGS would answer them (T becomes
  // TOLD); false, with nothing written and nothing counted, when VIRGS would evaluate.
  bool memo_lookup(double T, double& B, double& C);
  // DGROSS's search, with pressure(D) in place of PGROSS(D, T).
  template <class Pressure>
  Density bracket_search(double P, double X1, Pressure pressure, console::Display* msg);
  // The equivalent hydrocarbon's own B at molar heating value H and temperature T.
  double b11_from_bhgs(double H, double T) const;
  // Coefficients of the equivalent hydrocarbon, composition, range, MRMIX, DB and ZB.
  void final_stage(double H, double G, const Fractions& X, double rho_air, double TGR, double PGR,
                   double& ZB, double& DB, console::Display* msg);

  long virgs_evaluations_ = 0;
};

}  // namespace gasz::gross
