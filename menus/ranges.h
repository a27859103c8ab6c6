// walk_range, the bounds checks, read_range, the range menus, cat: what the
// sweeps and the property table share.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "menus/routines.h"
#include "menus/session.h"
#include "record/setuprec.h"

namespace gasz::menus {

// The longest range INPUT accepts, in steps (see InputError::range_refused).
inline constexpr double kMaxRangeSteps = 1e6;
// The largest table option 4 writes, in cells (rows times columns), refused
// with the range's message beyond it.
inline constexpr double kMaxTableCells = 1e6;
inline constexpr std::string_view kRangeRefusedText = " *** INCREMENT TOO SMALL FOR THIS RANGE ***";

// MPa or K: a value of a range this close to its end or to the upper limit is
// that end or that limit.
inline constexpr double kTolerance = 5e-10;

// Absolute zero and below are outside every method's range, whatever TMIN says:
// the detailed method's TMIN is 0 K, and Z divides by T.
inline bool temperature_in_bounds(const SETUPREC& st, double T) {
  return T > 0 && T >= st.TMIN && T <= st.TMAX;
}
// True while the start of a temperature sweep or of the table columns must
// still be advanced by the increment.
inline bool below_temperature_range(const SETUPREC& st, double T) { return T < st.TMIN || T <= 0; }

// The values of a range as the sweeps and the table walk it: from start by
// repeated addition of STEP, each value clamped to END or to upper once within
// kTolerance of it, up to END or upper. visit(x) returns false to stop early.
// The addition goes onto the clamped value, as every walk has always done.
template <class Visit>
void walk_range(double start, double END, double STEP, double upper, Visit visit) {
  double x = start;
  for (;;) {
    if (x - END > -kTolerance) x = END;
    if (x - upper > -kTolerance) x = upper;
    if (!visit(x)) return;
    if (x == END || !(x < upper)) return;
    x += STEP;
  }
}

// How a refused range is told: on a line of its own (the sweeps go back to
// their first prompt), or with a pause (the table goes back to the main menu,
// which would clear a line that did not wait).
enum class RefusalShown { line, pause };

// INPUT for a range of KIND (1 temperature, otherwise pressure); true when it
// gave a range, false after the refusal message when it refused one.
bool read_range(Session& s, double& START, double& END, double& STEP, int KIND, RefusalShown how);

// The range menus in front of INPUT (options 4, 6 and 7).
void pressure_range_menu(Session& s);
void temperature_range_menu(Session& s);

// Joins the pieces of a line (in place of chains of operator+ on temporaries).
inline std::string cat(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view p : parts) line.append(p);
  return line;
}

}  // namespace gasz::menus
