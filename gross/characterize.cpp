#include "gross/characterize.h"

namespace gasz::gross {

int characterize_inputs(GrossMethod& method, SETUPREC& st, int MTH) {
  if (MTH != 1 && MTH != 2) return kBadInputMethod;
  int IERR = 0;
  method.PARAMGS();
  method.CHARGS(MTH, st.HVGROSS, st.RELDEN, st.XGROSS, st.TREFHV, st.TREFDR, st.PREF, st.TREFDR,
                st.PREF, st.ZB, st.DB, IERR);
  if (IERR == 0 && !base_state_usable(st.ZB, st.DB)) IERR = kNoUsableGas;
  return IERR;
}

}  // namespace gasz::gross
