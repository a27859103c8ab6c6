// characterize_inputs: the gross set-up shared by the program and the library.
#include "gross/characterize.h"

namespace gasz::gross {

int characterize_inputs(GrossMethod& method, SETUPREC& st, int MTH) {
  if (MTH != 1 && MTH != 2) return kBadInputMethod;
  int IERR = kOk;
  method.PARAMGS();
  method.CHARGS(MTH, st.HVGROSS, st.RELDEN, st.XGROSS, st.TREFHV, st.TREFDR, st.PREF, st.TREFDR,
                st.PREF, st.ZB, st.DB, IERR);
  if (IERR == kOk && !base_state_usable(st.ZB, st.DB)) IERR = kNoUsableGas;
  return IERR;
}

}  // namespace gasz::gross
