// CHARGS: characterization of a gas from its gross inputs, by a fixed-point
// iteration on its compressibility at the reference conditions.
#include <cmath>

#include "gross/gross.h"

namespace gasz::gross {
namespace {

constexpr double kTolerance = 5e-11;  // on the relative change of Z between passes

// How one pass ends the iteration: settled, not yet, or broken. A Z that is no
// longer a number (inputs far outside any gas, such as a reference pressure of
// tens of MPa at a low temperature) would otherwise compare as settled and hand
// infinities to the final stage.
enum class Pass { settled, again, broken };

Pass judge(double ZG, double ZGnew) {
  if (!std::isfinite(ZGnew)) return Pass::broken;
  return std::fabs(ZG / ZGnew - 1) > kTolerance ? Pass::again : Pass::settled;
}

}  // namespace

double GrossMethod::b11_from_bhgs(double H, double T) const {
  const auto& b = rec.BHGS;
  const double c0 = (b[0][2] * T + b[0][1]) * T + b[0][0];
  const double c1 = (b[1][2] * T + b[1][1]) * T + b[1][0];
  const double c2 = (b[2][2] * T + b[2][1]) * T + b[2][0];
  return (c2 * H + c1) * H + c0;
}

void GrossMethod::CHARGS(int MTH, double HV, double G, Fractions& X, double TH, double TD,
                         double PD, double TGR, double PGR, double& ZB, double& DB, int& IERR,
                         console::Display* msg) {
  // The composition and the (1,1) coefficients change here: nothing of the
  // previous gas may be served from the memo.
  rec.memo_valid = false;
  rec.TOLD = 0;
  IERR = kOk;

  const double R = facts.RGAS;
  const auto& M = rec.MRGS;
  // The density of air from its second virial coefficient. The gross menu's
  // heating_value_range forms the same density with its terms grouped otherwise;
  // each grouping gives its own last bit, so the two stay apart.
  const double rho_air = 28.96256 / ((5.91e-4 - 6.62e-7 * TGR) * TGR + (R * TGR / PGR - 0.12527));

  double H = 0;
  double B = 0, C = 0, B11 = 0;  // B keeps its value over a failed VIRGS call
  bool converged = true;
  // Z at (T, P) of the gas in X with the heating value H, from its second virial
  // coefficient.
  const auto Z_at = [&](double T, double P) {
    B11 = b11_from_bhgs(H, T);
    VIRGS(T, X, B, C, B11, 1, IERR, msg);
    return 1 + B * P / (R * T);
  };
  // True when a pass ends the iteration (settled or broken); else ZG takes the new Z.
  const auto ends = [&](double& ZG, double ZGnew) {
    const Pass verdict = judge(ZG, ZGnew);
    if (verdict == Pass::again) {
      ZG = ZGnew;
      return false;
    }
    converged = verdict == Pass::settled;
    return true;
  };

  if (MTH == 1) {
    double ZD = 1, ZG = 1;
    bool clamped = false;
    converged = false;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
      const double H0 = (HV * TD * ZD * R / PD) * (1 + 1.027e-4 * (TH - 298.15));
      const double MR = R * ZG * G * TGR / PGR * rho_air;
      const double XCH =
          (MR - 0.021062199 * H0 - M[N2] + (M[N2] - M[CO2]) * X[CO2] +
           (6.02020834017 - M[H2] + M[N2]) * X[H2] + (5.96018107302 - M[CO] + M[N2]) * X[CO]) /
          (-2.709328 - M[N2]);
      const double XN2 = (1 - X[CO2] - X[H2] - X[CO]) - XCH;
      clamped = XN2 < 0;
      if (clamped) {
        X[N2] = 0;
        X[HC] = 1 - X[CO2] - X[H2] - X[CO];
      } else {
        X[N2] = XN2;
        X[HC] = XCH;
      }
      H = (H0 - 285.83 * X[H2] - 282.98 * X[CO]) / X[HC];
      if (H < 0) H = 0;
      rec.MRGS[HC] = 0.021062199 * H - 2.709328;

      ZD = Z_at(TD, PD);
      if (ends(ZG, Z_at(TGR, PGR))) break;
    }
    if (converged) {
      X[N2] = 1 - X[CO2] - X[H2] - X[CO] - X[HC];
      if (X[N2] < 0 || clamped) {
        if (msg) {
          msg->free("CONFLICTING VALUES OF RELATIVE DENSITY, HEATING VALUE, AND ");
          msg->pause("CARBON DIOXIDE CONTENT");
        }
        IERR = kConflictingInputs;
        return;
      }
    }
  } else if (MTH == 2) {
    X[HC] = 1 - X[N2] - X[CO2] - X[H2] - X[CO];
    double ZG = 1;
    converged = false;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
      const double MR = ZG * G * R * TGR / PGR * rho_air;
      rec.MRGS[HC] = (MR - X[N2] * M[N2] - X[CO2] * M[CO2] - X[H2] * M[H2] - X[CO] * M[CO]) / X[HC];
      H = (rec.MRGS[HC] + 2.709328) / 0.021062199;
      if (ends(ZG, Z_at(TGR, PGR))) break;
    }
  }

  // A result that never settled, or that broke down, is not a characterization;
  // the last pass stays in X and MRGS(1), as after any other failure.
  if (!converged) {
    if (msg) msg->pause("CHARGS:  NO CONVERGENCE IN CHARACTERIZATION");
    IERR = kNoConvergence;
    return;
  }
  if (IERR != kOk) return;
  final_stage(H, G, X, rho_air, TGR, PGR, ZB, DB, msg);
}

void GrossMethod::final_stage(double H, double G, const Fractions& X, double rho_air, double TGR,
                              double PGR, double& ZB, double& DB, console::Display* msg) {
  const auto& b = rec.BHGS;
  rec.BGS[HC][HC][0] = (b[2][0] * H + b[1][0]) * H + b[0][0];
  rec.BGS[HC][HC][1] = (b[2][1] * H + b[1][1]) * H + b[0][1];
  rec.BGS[HC][HC][2] = (b[2][2] * H + b[1][2]) * H + b[0][2];
  rec.CGS[HC][HC][0] = (6.46422e-4 - 3.32805e-7 * H) * H - 0.302488;
  rec.CGS[HC][HC][1] = (2.2316e-9 * H - 4.22876e-6) * H + 0.00195861;
  rec.CGS[HC][HC][2] = (6.88157e-9 - 3.67713e-12 * H) * H - 3.16302e-6;
  rec.XGS = X;

  // The density solver below reads DMAX, so the range comes before it.
  facts.DMAX = 8;
  facts.PMIN = 5e-10;
  facts.PMAX = 12;
  facts.TMIN = 263;
  facts.TMAX = 338;

  const double DR = DGROSS(PGR, TGR, msg).D;
  if (DR != 0) {
    facts.MRMIX = G * rho_air / DR;
  } else {
    // The search failed (its message is on the display): the molar mass of the
    // composition is the honest value, where a division would give infinity.
    facts.MRMIX = X[HC] * rec.MRGS[HC] + X[N2] * rec.MRGS[N2] + X[CO2] * rec.MRGS[CO2] +
                  X[H2] * rec.MRGS[H2] + X[CO] * rec.MRGS[CO];
  }

  DB = DGROSS(PBASE, TBASE, msg).D;
  double B = 0, C = 0, B11 = 0;
  int IERR = kOk;
  VIRGS(TBASE, rec.XGS, B, C, B11, 0, IERR, msg);
  ZB = IERR == kOk ? (C * DB + B) * DB + 1 : 0;
}

}  // namespace gasz::gross
