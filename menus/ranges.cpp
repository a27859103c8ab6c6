// pressure_range_menu, temperature_range_menu, read_range: the range dialogue
// of options 4, 6 and 7.
#include "menus/ranges.h"

namespace gasz::menus {

namespace {

// The three lines of a range menu: what is asked, in which unit.
void range_menu(Session& s, std::string_view verb, const Label& unit, std::string_view quantity) {
  s.con.line(cat({"  ", verb, " the following in ", unit.view()}));
  s.con.line(cat({"  (1)  Starting ", quantity}));
  s.con.line(cat({"  (2)  Ending ", quantity}));
  s.con.line(cat({"  (3)  ", quantity, " Increment"}));
  s.con.clear(2);
}

}  // namespace

void pressure_range_menu(Session& s) { range_menu(s, "Input", s.setup.PUNIT, "Pressure"); }

void temperature_range_menu(Session& s) { range_menu(s, "Enter", s.setup.TUNIT, "Temperature"); }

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

}  // namespace gasz::menus
