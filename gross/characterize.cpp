// characterize_inputs: the gross set-up shared by the program and the library.
#include "gross/characterize.h"

namespace gasz::gross {

int characterize_inputs(GrossMethod& method, int MTH, double HV, double RELDEN, Fractions& X,
                        const ReferenceConditions& ref, console::Display* msg) {
  if (MTH != 1 && MTH != 2) return kBadInputMethod;
  int IERR = kOk;
  MethodFacts& f = method.facts;
  method.PARAMGS();
  method.CHARGS(MTH, HV, RELDEN, X, ref.TREFHV, ref.TREFDR, ref.PREF, ref.TREFDR, ref.PREF, f.ZB,
                f.DB, IERR, msg);
  if (IERR == kOk && !base_state_usable(f.ZB, f.DB)) IERR = kNoUsableGas;
  return IERR;
}

}  // namespace gasz::gross
