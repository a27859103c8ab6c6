// SETUP, setup_failed: readies the selected method for the current gas
// description, and what follows a set-up that failed.
#include "detail/composition.h"
#include "gross/characterize.h"
#include "menus/routines.h"

namespace gasz::menus {
namespace {

int refuse(console::Display& d, int code) {
  d.pause(code == kSetupBadMethod
              ? " ***INVALID GROSS INPUT METHOD IN SETUP, CHECK GAS DESCRIPTION"
              : " ***GAS CANNOT BE CHARACTERIZED IN SETUP, CHECK GAS COMPOSITION");
  return code;
}

}  // namespace

int setup_method(SETUPREC& st, detail::DetailMethod& det, gross::GrossMethod& grs,
                 console::Display& d, int MTH) {
  // The method starts from the record's facts and hands them all back, so a fact a
  // failed set-up does not reach stays as the record had it.
  if (st.METHSEL == 1) {
    det.facts = facts_of(st);
    const bool ok = detail::characterize_composition(det, st.XCOMP, &d);
    publish(det.facts, st);
    if (!ok) return refuse(d, kSetupNoGas);
  } else if (st.METHSEL == 2) {
    grs.facts = facts_of(st);
    // Only a hand-edited setup file holds an input method other than 1 or 2.
    const int code = gross::characterize_inputs(grs, MTH, st.HVGROSS, st.RELDEN, st.XGROSS,
                                                {st.TREFHV, st.TREFDR, st.PREF}, &d);
    publish(grs.facts, st);
    if (code == kSetupNoGas || code == kSetupBadMethod) return refuse(d, code);
    return code;
  }
  return kSetupOk;
}

void setup_failed_message(console::Display& d, int IERR) {
  if (IERR == kSetupInvalidParameters)
    d.pause("***INVALID PARAMETERS IN SETUP, CHECK GAS COMPOSITION");
}

void setup_failed(Session& s, int& IERR) {
  setup_failed_message(s.con, IERR);
  IERR = kSetupOk;
  s.setup.GROSSMTH = 0;
  s.setup.METHSEL = 0;
}

void SETUP(Session& s, int MTH, int& IERR) {
  const int code = setup_method(s.setup, s.det, s.grs, s.con, MTH);
  if (code != kSetupOk || s.setup.METHSEL == 2) IERR = code;
}

}  // namespace gasz::menus
