// composition_entry: the detailed method's composition entry screen, one
// component at a time, the sum kept in view, normalization offered on the way out.
#include <cmath>
#include <optional>

#include "menus/routines.h"
#include "setupfile/edit.h"

namespace gasz::menus {
namespace {

// True: normalize. False: back to the table.
bool correction_screen(Session& s) {
  console::Console& c = s.con;
  for (;;) {
    c.clear(25);
    c.line("  THE MOLE PERCENT DOES NOT ADD TO 100%");
    c.line("");
    c.line("  HOW WOULD YOU LIKE TO CORRECT THIS:");
    c.line("     (1)  NORMALIZE MOLE FRACTIONS");
    c.line("     (2)  RETURN TO PREVIOUS PAGE");
    c.line("");
    if (const std::optional<int> n = c.read_int()) return *n != 2;
  }
}

}  // namespace

void composition_entry(Session& s) {
  console::Console& c = s.con;
  SETUPREC& st = s.setup;
  for (;;) {
    double S = 0;
    for (double x : st.XCOMP) S += x;
    const double DEV = std::fabs(S - 100);

    COMPST(s);
    c.line(" SUM = " + setupfile::edit_f(S, 12, 6));
    c.free("ID NUMBER TO CHANGE(0=EXIT): ");
    const std::optional<int> N = c.read_int();
    if (!N || *N < 0 || *N > 21) continue;

    if (*N > 0) {
      // The "+" keeps the DOS console on the line of the ID answer.
      c.line("+MOLE PERCENT: ");
      if (const std::optional<double> x = c.read_real()) st.XCOMP[*N - 1] = *x;
      continue;
    }

    if (S == 0) {  // nothing to characterize
      st.METHSEL = 0;
      return;
    }
    // Within 5e-7 of 100 the set-up normalizes without asking.
    if (DEV > 5e-7 && !correction_screen(s)) continue;

    int IERR = 0;
    SETUP(s, st.GROSSMTH, IERR);
    if (IERR != 0) setup_failed(s, IERR);
    return;
  }
}

}  // namespace gasz::menus
