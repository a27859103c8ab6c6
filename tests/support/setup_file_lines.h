// labelled, methane_file, crlf, methane, gross1_inputs, blanks: the lines of a saved
// setup and the records behind them, for the setup file and setup menu tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "record/setuprec.h"

namespace gasz::testing {

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

inline std::string labelled(const std::string& value, const std::string& label) {
  return value + blanks(39 - value.size()) + label;
}

// The 38 lines of a saved detailed setup of pure methane in SI units.
inline std::vector<std::string> methane_file() {
  std::vector<std::string> l = {
      labelled("1", "Program selection        "), labelled("nul", "Output file              "),
      labelled("1", "Units selection          "), "",
      "   ID #   COMPONENT         MOLE PERCENT", "   ----   ---------------    ----------",
      "     1    METHANE            100.000000",
  };
  const char* names[] = {
      "ETHANE",    "PROPANE",        "ISOBUTANE", "N-BUTANE",         "ISOPENTANE",
      "N-PENTANE", "N-HEXANE",       "N-HEPTANE", "N-OCTANE",         "N-NONANE",
      "N-DECANE",  "CARBON DIOXIDE", "NITROGEN",  "HYDROGEN SULFIDE", "HELIUM",
      "WATER",     "OXYGEN",         "ARGON",     "HYDROGEN",         "CARBON MONOXIDE"};
  for (int id = 2; id <= 21; ++id) {
    std::string row = (id < 10 ? "     " : "    ") + std::to_string(id) + "    " + names[id - 2];
    l.push_back(row + blanks(29 - row.size()) + "  0.000000");
  }
  for (const std::string& x :
       std::vector<std::string>{"", labelled("    0", "GROSS method             "),
                                labelled("    0.000000", "Ref. temperature (HV)    "),
                                labelled("    0.000000", "Ref. temperature (DR)    "),
                                labelled("  0.00000000", "Ref. pressure            "),
                                labelled("    0.000000", "Volumetric Heating Value "),
                                labelled("  0.00000000", "Relative Density         "),
                                labelled("  0.00000000", "Mole percent of nitrogen "),
                                labelled("  0.00000000", "Mole percent of CO2      "),
                                labelled("  0.00000000", "Mole percent of hydrogen "),
                                labelled("  0.00000000", "Mole percent of CO       ")}) {
    l.push_back(x);
  }
  return l;
}

inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

inline SETUPREC methane() {
  SETUPREC st;
  st.METHSEL = 1;
  st.XCOMP[0] = 100;
  return st;
}

// Gross input method 1 at the usual reference conditions, 40 MJ/m^3 and relative
// density 0.6, with the mole fractions x.
inline void gross1_inputs(SETUPREC& st, const std::array<double, 5>& x) {
  st.METHSEL = 2;
  st.GROSSMTH = 1;
  st.TREFHV = 298.15;
  st.TREFDR = 273.15;
  st.PREF = 0.101325;
  st.HVGROSS = 40;
  st.RELDEN = 0.6;
  st.XGROSS = x;
}

}  // namespace gasz::testing
