// STATUS2: the description of the gas at the head of every calculation run.
#include <cmath>
#include <string>

#include "menus/routines.h"
#include "setupfile/edit.h"

namespace gasz::menus {
namespace {

// One line of the formula table: three label/value pairs, 8 blanks between.
struct FormulaLine {
  const char* label[3];
  int id[3];  // screen IDs, 1-based
};

// The screen IDs read down the columns: 1-4, 5-8, 9-12, then 13-15, 16-18, 19-21.
constexpr FormulaLine kHydrocarbons[4] = {
    {{" CH4     ", "n-C4H10 ", "n-C7H16 "}, {1, 5, 9}},
    {{" C2H6    ", "i-C5H12 ", "n-C8H18 "}, {2, 6, 10}},
    {{" C3H8    ", "n-C5H12 ", "n-C9H20 "}, {3, 7, 11}},
    {{" i-C4H10 ", "n-C6H14 ", "n-C10H22"}, {4, 8, 12}},
};
constexpr FormulaLine kOthers[3] = {
    {{" CO2     ", "He      ", "Ar      "}, {13, 16, 19}},
    {{" N2      ", "H2O     ", "H2      "}, {14, 17, 20}},
    {{" H2S     ", "O2      ", "CO      "}, {15, 18, 21}},
};

std::string formula_line(const FormulaLine& f, const double (&p)[21]) {
  std::string line;
  for (int j = 0; j < 3; ++j) {
    if (j > 0) line += "        ";
    line += f.label[j];
    line += setupfile::edit_f(p[f.id[j] - 1], 8, 4);
  }
  return line;
}

void detailed_header(Session& s) {
  const SETUPREC& st = s.setup;
  double S = 0;
  for (double x : st.XCOMP) S += x;
  if (S == 0) S = 100;
  // The sum as entered decides the note; an all-zero gas (taken as 100) gets none.
  const bool normalized = std::abs(S - 100) > 5e-10;
  double p[21];
  for (int k = 0; k < 21; ++k) p[k] = st.XCOMP[k] / S * 100;

  s.both(" DETAILED CHARACTERIZATION METHOD");
  for (const FormulaLine& f : kHydrocarbons) s.both(formula_line(f, p));
  s.both("");
  for (const FormulaLine& f : kOthers) s.both(formula_line(f, p));
  s.both("");
  if (normalized) {
    s.both(" Components have been normalized");
    s.both("");
  }
}

void gross_header(Session& s) {
  const SETUPREC& st = s.setup;
  const int M = st.GROSSMTH;
  s.both(std::string(" GROSS CHARACTERIZATION METHOD ") + setupfile::edit_i(M, 1));
  if (M == 1) {
    const double hv = s.units(st.HVGROSS, "H", "MJ/m^3", st.HUNIT.view());
    s.both(std::string(" Volumetric (gross) heating value:") + setupfile::edit_f(hv, 14, 4) + " " +
           st.HUNIT.str());
  }
  s.both(std::string(" Relative density:                ") + setupfile::edit_f(st.RELDEN, 16, 6));
  if (M == 2) {
    s.both(std::string(" Mole percent N2:                 ") +
           setupfile::edit_f(st.XGROSS[1] * 100, 14, 4));
  }
  s.both(std::string(" Mole percent CO2:                ") +
         setupfile::edit_f(st.XGROSS[2] * 100, 14, 4));
  if (st.XGROSS[3] != 0 || st.XGROSS[4] != 0) {
    s.both(std::string(" Mole percent H2:                 ") +
           setupfile::edit_f(st.XGROSS[3] * 100, 14, 4));
    s.both(std::string(" Mole percent CO:                 ") +
           setupfile::edit_f(st.XGROSS[4] * 100, 14, 4));
  }
  s.both("");
}

}  // namespace

void STATUS2(Session& s) {
  // Two empty lines in the report, so that successive runs in a file stand apart.
  s.con.line("");
  s.report.line("");
  s.report.line("");
  if (s.setup.METHSEL == 1) {
    detailed_header(s);
  } else if (s.setup.METHSEL == 2) {
    gross_header(s);
  }
}

}  // namespace gasz::menus
