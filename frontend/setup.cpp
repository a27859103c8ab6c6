// SETUP: readies the selected method for the current gas description.
#include <cmath>

#include "detail/composition.h"
#include "frontend/routines.h"

namespace gasz::frontend {
namespace {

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
  if (!detail::characterize_composition(s.det, st.XCOMP, st.ZB, st.DB))
    refuse(s, kSetupNoGas, IERR);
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
