// gross_gas, detailed_gas, plain_gross, methane: gases set up as the menus
// leave them, for the sweep and table tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "menus/routines.h"

namespace gasz::menus {

// Gross input method 2 at the usual reference conditions; percents.
inline void gross_gas(Session& s, double relden, double n2, double co2) {
  SETUPREC& st = s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 2;
  st.RELDEN = relden;
  st.XGROSS = {0, n2 / 100, co2 / 100, 0, 0};
  st.TREFHV = 298.15;
  st.TREFDR = 273.15;
  st.PREF = 0.101325;
  int ierr = 0;
  SETUP(s, 2, ierr);
  ASSERT_EQ(ierr, 0);
}

// Screen ID and mole percent.
inline void detailed_gas(Session& s, std::initializer_list<std::pair<int, double>> comp) {
  s.setup.METHSEL = 1;
  s.setup.XCOMP.fill(0);
  for (auto [id, x] : comp) s.setup.XCOMP[id - 1] = x;
  int ierr = 0;
  SETUP(s, 0, ierr);
  ASSERT_EQ(ierr, 0);
}

inline void plain_gross(Session& s) { gross_gas(s, 0.6, 1, 1); }
inline void methane(Session& s) { detailed_gas(s, {{1, 100}}); }

}  // namespace gasz::menus
