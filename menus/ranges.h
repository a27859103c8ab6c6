// What the point, sweep and table routines share beyond their signatures in
// routines.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "menus/session.h"
#include "record/setuprec.h"

namespace gasz::frontend {

// IERR of INPUT for a range it refuses to sweep: the increment cannot move the
// start or the end, or the sweep would take more than kMaxRangeSteps steps.
// Such a range would repeat one row forever and fill the report file.
inline constexpr int kInputRangeRefused = 1;
inline constexpr double kMaxRangeSteps = 1e6;
inline constexpr std::string_view kRangeRefusedText = " *** INCREMENT TOO SMALL FOR THIS RANGE ***";

// Absolute zero and below are outside every method's range, whatever TMIN says:
// the detailed method's TMIN is 0 K, and Z divides by T.
inline bool temperature_in_bounds(const SETUPREC& st, double T) {
  return T > 0 && T >= st.TMIN && T <= st.TMAX;
}
// True while the start of a temperature sweep or of the table columns must
// still be advanced by the increment.
inline bool below_temperature_range(const SETUPREC& st, double T) { return T < st.TMIN || T <= 0; }

// Joins the pieces of a line (in place of chains of operator+ on temporaries).
inline std::string cat(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view p : parts) line.append(p);
  return line;
}

// The range menus in front of INPUT (options 4, 6 and 7).
void pressure_range_menu(Session& s);
void temperature_range_menu(Session& s);

}  // namespace gasz::frontend
