// DCALC, PCALC, ZCALC: each request goes to the method the user selected, its
// messages to the console.
#include "menus/routines.h"

namespace gasz::menus {

double DCALC(Session& s, double P, double T) {
  if (s.setup.METHSEL == 1) return s.det.DDETAIL(P, T, &s.con).D;
  if (s.setup.METHSEL == 2) return s.grs.DGROSS(P, T, &s.con).D;
  return 0.0;
}

double PCALC(Session& s, double D, double T) {
  if (s.setup.METHSEL == 1) return s.det.PDETAIL(D, T);
  if (s.setup.METHSEL == 2) return s.grs.PGROSS(D, T, &s.con);
  return 0.0;
}

double ZCALC(Session& s, double D, double T) {
  if (s.setup.METHSEL == 1) return s.det.ZDETAIL(D, T);
  if (s.setup.METHSEL == 2) return s.grs.ZGROSS(D, T, &s.con);
  return 0.0;
}

}  // namespace gasz::menus
