// STATUS2, the report header, to the display and a report file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "menus/routines.h"
#include "setupfile/edit.h"
#include "tests/menus/gases.h"
#include "tests/support/keyboard.h"

namespace gasz::menus {
namespace {

using setupfile::edit_e;
using namespace gasz::testing;

// ---------------------------------------------------------------- STATUS2

TEST(Status2, DetailedTableWithNormalizationNote) {
  // The script is empty: the header is written without a question or a pause.
  Keyboard r("", Report::to_file);
  r.s.setup.METHSEL = 1;
  // The entries add up to 90, so the shares shown are 50 / 90 = 55.5556 and 40 / 90 = 44.4444, and
  // the note appears.
  r.s.setup.XCOMP[0] = 50;   // methane
  r.s.setup.XCOMP[13] = 40;  // nitrogen
  STATUS2(r.s);
  const std::vector<std::string> body = {
      " DETAILED CHARACTERIZATION METHOD",
      " CH4      55.5556        n-C4H10   0.0000        n-C7H16   0.0000",
      " C2H6      0.0000        i-C5H12   0.0000        n-C8H18   0.0000",
      " C3H8      0.0000        n-C5H12   0.0000        n-C9H20   0.0000",
      " i-C4H10   0.0000        n-C6H14   0.0000        n-C10H22  0.0000",
      "",
      " CO2       0.0000        He        0.0000        Ar        0.0000",
      " N2       44.4444        H2O       0.0000        H2        0.0000",
      " H2S       0.0000        O2        0.0000        CO        0.0000",
      "",
      " Components have been normalized",
      "",
  };
  // The two outputs share their body but not their start: one empty line on the display, two in
  // the report.
  std::vector<std::string> screen = {""};
  screen.insert(screen.end(), body.begin(), body.end());
  std::vector<std::string> report = {"", ""};
  report.insert(report.end(), body.begin(), body.end());
  EXPECT_EQ(r.lines(), screen);
  EXPECT_EQ(r.report(), report);
}

TEST(Status2, NoNoteForASumOf100OrAllZero) {
  // A sum of 100 needs no scaling. A sum of 0 has nothing to scale, and its zeros must be shown as
  // they are, not as the result of a division by zero.
  for (double ch4 : {100.0, 0.0}) {
    Keyboard r("", Report::to_file);
    r.s.setup.METHSEL = 1;
    r.s.setup.XCOMP[0] = ch4;
    STATUS2(r.s);
    const std::vector<std::string> lines = r.lines();
    // One empty line and the ten lines of the body without the note and the empty line that goes
    // with it.
    ASSERT_EQ(lines.size(), 11u) << ch4;
    EXPECT_EQ(lines[2].substr(0, 17), ch4 == 0 ? " CH4       0.0000" : " CH4     100.0000");
    EXPECT_EQ(count(lines, " Components have been normalized"), 0u) << ch4;
  }
}

TEST(Status2, GrossHeaders) {
  struct Case {
    int M;
    // Mole fractions, as the setup stores them; 0.02 is printed as 2.0000 percent.
    double h2, co;
    std::vector<std::string> want;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 0,    {" GROSS CHARACTERIZATION METHOD 1",
                    " Volumetric (gross) heating value:    40000.0000 kJ/m^3    ",
                    " Relative density:                        0.600000",
                    " Mole percent CO2:                        1.0000",
                    ""}},
      {2, 0, 0,    {" GROSS CHARACTERIZATION METHOD 2",
                    " Relative density:                        0.600000",
                    " Mole percent N2:                         3.0000",
                    " Mole percent CO2:                        1.0000",
                    ""}},
      // CO typed without H2: both lines appear.
      {2, 0, 0.02, {" GROSS CHARACTERIZATION METHOD 2",
                    " Relative density:                        0.600000",
                    " Mole percent N2:                         3.0000",
                    " Mole percent CO2:                        1.0000",
                    " Mole percent H2:                         0.0000",
                    " Mole percent CO:                         2.0000",
                    ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new session for each case, so that neither output nor setup carries over.
    Keyboard r("", Report::to_file);
    SETUPREC& st = r.s.setup;
    st.METHSEL = 2;
    // The heating value is stored in MJ/m^3 and converted for the header: 40 becomes 40000.0000
    // kJ/m^3.
    st.HUNIT = "kJ/m^3";
    st.HVGROSS = 40;
    st.RELDEN = 0.6;
    st.GROSSMTH = c.M;
    // The fractions from index 1 on are nitrogen, CO2, H2 and CO. Method 1 prints CO2 alone of
    // these, method 2 nitrogen too, and the H2 and CO lines appear together once one of them is
    // above zero.
    st.XGROSS = {0, 0.03, 0.01, c.h2, c.co};
    STATUS2(r.s);
    std::vector<std::string> screen = {""};
    screen.insert(screen.end(), c.want.begin(), c.want.end());
    std::vector<std::string> report = {"", ""};
    report.insert(report.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(r.lines(), screen) << "M=" << c.M << " co=" << c.co;
    EXPECT_EQ(r.report(), report) << "M=" << c.M << " co=" << c.co;
  }
}

}  // namespace
}  // namespace gasz::menus
