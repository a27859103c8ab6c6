// SETUP, setup_failed: readies the selected method for the current gas
// description, and what follows a set-up that failed.
#include "detail/composition.h"
#include "gross/characterize.h"
#include "menus/routines.h"

namespace gasz::frontend {
namespace {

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
  // Only a hand-edited setup file holds an input method other than 1 or 2.
  const int code = gross::characterize_inputs(s.grs, s.setup, MTH);
  if (code == kSetupNoGas || code == kSetupBadMethod) {
    refuse(s, code, IERR);
  } else {
    IERR = code;
  }
}

}  // namespace

void setup_failed(Session& s, int& IERR) {
  if (IERR == kSetupInvalidParameters) s.con.pause("***INVALID PARAMETERS IN SETUP, CHECK GAS COMPOSITION");
  IERR = kSetupOk;
  s.setup.GROSSMTH = 0;
  s.setup.METHSEL = 0;
}

void SETUP(Session& s, int MTH, int& IERR) {
  if (s.setup.METHSEL == 1) {
    setup_detailed(s, IERR);
  } else if (s.setup.METHSEL == 2) {
    setup_gross(s, MTH, IERR);
  }
}

}  // namespace gasz::frontend
