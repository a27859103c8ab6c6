// DCALC, PCALC, ZCALC: each request goes to the method the user selected.
#include "menus/routines.h"

namespace gasz::menus {

double DCALC(Session& s, double P, double T) {
  if (s.setup.METHSEL == 1) return s.det.DDETAIL(P, T);
  if (s.setup.METHSEL == 2) return s.grs.DGROSS(P, T);
  return 0.0;
}

double PCALC(Session& s, double D, double T) {
  if (s.setup.METHSEL == 1) return s.det.PDETAIL(D, T);
  if (s.setup.METHSEL == 2) return s.grs.PGROSS(D, T);
  return 0.0;
}

double ZCALC(Session& s, double D, double T) {
  if (s.setup.METHSEL == 1) return s.det.ZDETAIL(D, T);
  if (s.setup.METHSEL == 2) return s.grs.ZGROSS(D, T);
  return 0.0;
}

}  // namespace gasz::menus
