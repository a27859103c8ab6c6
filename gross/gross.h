// The gross characterization method: a virial equation of state truncated after
// the third virial coefficient, over five components (0 equivalent hydrocarbon,
// 1 N2, 2 CO2, 3 H2, 4 CO).
//
// One GrossMethod holds one gas. The values it publishes (RGAS, MRMIX, the range
// of validity with DMAX) go into the SETUPREC given at construction; messages
// go to the Display.
#pragma once

#include <array>

#include "console/display.h"
#include "record/setuprec.h"

namespace gasz::gross {

using Fractions = std::array<double, 5>;

struct GROSSREC {
  // BGS[i][j][k]: B_ij(T) = BGS[i][j][0] + BGS[i][j][1]*T + BGS[i][j][2]*T^2.
  double BGS[5][5][3] = {};
  // CGS[i][j][k]: C_iij(T), same form.
  double CGS[5][5][3] = {};
  double BHGS[3][3] = {};  // BHGS[m][n], H^m T^n
  Fractions XGS{};
  std::array<double, 5> MRGS{};
  // Memo of VIRGS: the last complete evaluation.
  bool memo_valid = false;  // never keyed by TOLD == 0
  double TOLD = 0, BOLD = 0, COLD = 0;
};

class GrossMethod {
 public:
  GrossMethod(SETUPREC& setup, console::Display& msg) : setup_(setup), msg_(msg) {}

  void PARAMGS();
  // FLAG 0: B11 out, B and C computed. FLAG 1: B11 in, only B computed.
  // IERR: 0 success, 1 failure (message written).
  void VIRGS(double T, const Fractions& X, double& B, double& C, double& B11, int FLAG, int& IERR);
  // IERR: 0 success, 1 VIRGS error in the last pass, 3 conflicting inputs,
  // 4 no convergence within kMaxPasses passes, or a Z that is no longer finite
  // (message "CHARGS:  NO CONVERGENCE IN CHARACTERIZATION"). On any failure the
  // final stage does not run. Any other MTH runs the final stage with H = 0
  // (the set-up refuses such a method before it gets here).
  void CHARGS(int MTH, double HV, double G, Fractions& X, double TH, double TD, double PD,
              double TGR, double PGR, double& ZB, double& DB, int& IERR);
  double ZGROSS(double D, double T);
  double PGROSS(double D, double T);
  double DGROSS(double P, double T);

  // How many VIRGS calls were not served by the memo, failed ones and FLAG = 1
  // ones included (the memo is observable in tests).
  long virgs_evaluations() const { return virgs_evaluations_; }

  // Passes allowed to one characterization iteration before it gives up.
  static constexpr int kMaxPasses = 100;

  GROSSREC rec;

 private:
  // The equivalent hydrocarbon's own B at molar heating value H and temperature T.
  double b11_from_bhgs(double H, double T) const;
  // Coefficients of the equivalent hydrocarbon, composition, range, MRMIX, DB and ZB.
  void final_stage(double H, double G, const Fractions& X, double rho_air, double TGR, double PGR,
                   double& ZB, double& DB);

  SETUPREC& setup_;
  console::Display& msg_;
  long virgs_evaluations_ = 0;
};

}  // namespace gasz::gross
