// SETUP: readies the selected method for the current gas description.
#include <cmath>
#include <span>

#include "frontend/routines.h"

namespace gasz::frontend {
namespace {

// Detailed number (1..21) of each screen ID.
constexpr int kDetailedNumber[21] = {1,  4,  5,  11, 12, 13, 14, 15, 16, 17, 18,
                                     19, 3,  2,  7,  20, 6,  10, 21, 8,  9};

bool usable_base_state(const SETUPREC& st) {
  return std::isfinite(st.ZB) && std::isfinite(st.DB) && st.ZB > 0;
}

void refuse(Session& s, int code, int& IERR) {
  IERR = code;
  s.con.pause(code == kSetupBadMethod
                  ? " ***INVALID GROSS INPUT METHOD IN SETUP, CHECK GAS DESCRIPTION"
                  : " ***GAS CANNOT BE CHARACTERIZED IN SETUP, CHECK GAS COMPOSITION");
}

void setup_detailed(Session& s, int& IERR) {
  SETUPREC& st = s.setup;
  double S = 0;
  for (double x : st.XCOMP) S += x;
  if (S == 0) S = 1;
  double y[21] = {};
  for (int k = 0; k < 21; ++k) y[kDetailedNumber[k] - 1] = st.XCOMP[k] / S;

  int NCOMP = 0;
  int COMPID[21];
  double XFRAC[21];
  for (int n = 0; n < 21; ++n) {
    if (y[n] != 0) {
      COMPID[NCOMP] = n + 1;
      XFRAC[NCOMP] = y[n];
      ++NCOMP;
    }
  }
  s.det.PARAMDL(NCOMP, std::span<const int>(COMPID, NCOMP));
  if (!s.det.CHARDL(NCOMP, std::span<double>(XFRAC, NCOMP), st.ZB, st.DB) ||
      !usable_base_state(st)) {
    refuse(s, kSetupNoGas, IERR);
  }
}

void setup_gross(Session& s, int MTH, int& IERR) {
  SETUPREC& st = s.setup;
  // Only a hand-edited setup file holds another input method; the final stage
  // would then run with no heating value and report success with ZB = 0.
  if (MTH != 1 && MTH != 2) {
    refuse(s, kSetupBadMethod, IERR);
    return;
  }
  s.grs.PARAMGS();
  s.grs.CHARGS(MTH, st.HVGROSS, st.RELDEN, st.XGROSS, st.TREFHV, st.TREFDR, st.PREF, st.TREFDR,
               st.PREF, st.ZB, st.DB, IERR);
  if (IERR == 0 && !usable_base_state(st)) refuse(s, kSetupNoGas, IERR);
}

}  // namespace

void SETUP(Session& s, int MTH, int& IERR) {
  if (s.setup.METHSEL == 1) {
    setup_detailed(s, IERR);
  } else if (s.setup.METHSEL == 2) {
    setup_gross(s, MTH, IERR);
  }
}

}  // namespace gasz::frontend
