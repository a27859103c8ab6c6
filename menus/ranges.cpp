// pressure_range_menu, temperature_range_menu, read_range: the range dialogue
// of options 4, 6 and 7.
#include "menus/ranges.h"

namespace gasz::frontend {

void pressure_range_menu(Session& s) {
  s.con.line(cat({"  Input the following in ", s.setup.PUNIT.view()}));
  s.con.line("  (1)  Starting Pressure");
  s.con.line("  (2)  Ending Pressure");
  s.con.line("  (3)  Pressure Increment");
  s.con.clear(2);
}

void temperature_range_menu(Session& s) {
  s.con.line(cat({"  Enter the following in ", s.setup.TUNIT.view()}));
  s.con.line("  (1)  Starting Temperature");
  s.con.line("  (2)  Ending Temperature");
  s.con.line("  (3)  Temperature Increment");
  s.con.clear(2);
}

bool read_range(Session& s, double& START, double& END, double& STEP, int KIND, RefusalShown how) {
  InputError IERR = InputError::none;
  INPUT(s, START, END, STEP, IERR, KIND);
  if (IERR == InputError::range_refused) {
    if (how == RefusalShown::pause) {
      s.con.pause(kRangeRefusedText);
    } else {
      s.con.free(kRangeRefusedText);
    }
  }
  return IERR == InputError::none;
}

}  // namespace gasz::frontend
