// STATUS, the two screens of the setup view, on scripted Enter presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "tests/support/keyboard.h"
#include "tests/support/setup_file_lines.h"

namespace gasz::menus {
namespace {

namespace fs = std::filesystem;
using namespace gasz::testing;

// Runs both screens to the end and returns all the console output, one string per line. The
// keyboard needs two Enter presses, one for each pause, and should be fresh, because lines() would
// also hold what an earlier run had printed.
std::vector<std::string> status_lines(Keyboard& r) {
  STATUS(r.s);
  return r.lines();
}

TEST(Status, DetailedScreens) {
  Keyboard r("\n\n");
  r.s.setup.METHSEL = 1;
  // 90 + 9.9 = 99.9 rather than 100, so the first screen must carry the normalization notice
  // expected below.
  r.s.setup.XCOMP[0] = 90;
  r.s.setup.XCOMP[13] = 9.9;
  // Each screen starts with 25 empty lines, so the first text of the first screen stands at index
  // 25. The other tests take their fixed indices from this layout.
  std::vector<std::string> want(25, "");
  for (std::string l :
       {std::string(" CURRENT SELECTED METHOD:  DETAILED CHARACTERIZATION METHOD "), std::string(),
        std::string(), std::string(" CURRENT OPTION SETTINGS:"),
        "    OUTPUT DEVICE:  nul" + blanks(57),
        "    UNITS SYSTEM :  MPa" + blanks(9) + "K" + blanks(11) + "mol/dm^3" + blanks(4) +
            "MJ/m^3" + blanks(18),
        std::string(), std::string(" RANGE OF VALIDITY:"),
        std::string("    GAS PHASE ONLY (User should identify phase boundaries)"), std::string(),
        std::string(), std::string(" BASE CONDITIONS FOR CALCULATION OF SUPERCOMPRESSIBILITY:"),
        std::string("    60\u00B0F, 14.73 psia   OR   15.56\u00B0C, 101.56 kPa"), std::string(),
        std::string(), std::string(" COMPONENTS WILL BE NORMALIZED"),
        std::string(" Press Enter to continue.")}) {
    want.push_back(l);
  }
  want.insert(want.end(), 25, "");
  // The table comes from the same setup through COMPST_lines, so this test pins where STATUS puts
  // the table, not what the table says.
  const std::vector<std::string> table = COMPST_lines(r.s.setup);
  want.insert(want.end(), table.begin(), table.end());
  want.emplace_back(" Press Enter to continue.");
  EXPECT_EQ(status_lines(r), want);
}

TEST(Status, NormalizationNotice) {
  struct Case {
    int method;
    double a, b;
    bool notice;
  };
  // clang-format off
  const Case cases[] = {
      {1, 60, 40,         false},  // exactly 100
      {1, 60, 40 + 4e-10, false},  // within 5E-10
      {1, 60, 40 + 1e-9,  true},
      {1, 60, 39.9,       true},
      {1, 0,  0,          false},  // nothing entered
      {2, 60, 39.9,       false},  // the gross method never normalizes
  };
  // clang-format on
  for (const Case& c : cases) {
    Keyboard r("\n\n");
    r.s.setup.METHSEL = c.method;
    r.s.setup.GROSSMTH = c.method == 2 ? 1 : 0;
    r.s.setup.XCOMP[0] = c.a;
    r.s.setup.XCOMP[1] = c.b;
    const std::vector<std::string> got = status_lines(r);
    // The search compares whole lines, so the leading blank is part of the match and a longer line
    // holding the same words would not count.
    const bool shown =
        std::find(got.begin(), got.end(), " COMPONENTS WILL BE NORMALIZED") != got.end();
    EXPECT_EQ(shown, c.notice) << c.method << " " << c.a << " + " << c.b;
  }
}

// The second screen of a gross setup, without its 25 empty lines.
std::vector<std::string> gross_screen(Keyboard& r) {
  const std::vector<std::string> all = status_lines(r);
  const auto first_pause = std::find(all.begin(), all.end(), " Press Enter to continue.");
  // Adding 1 steps past the first prompt and 25 more skips the empty lines that open the second
  // screen, hence 26. The first prompt must be in the output for this offset to hold.
  return std::vector<std::string>(first_pause + 26, all.end());
}

TEST(Status, GrossScreens) {
  Keyboard r("\n\n");
  SETUPREC& st = r.s.setup;
  // The inputs are fractions and the screen shows percent: 0.05 appears below as 5.000000 for N2
  // and 0.01 as 1.000000 for CO2.
  gross1_inputs(st, {0.9, 0.05, 0.01, 0, 0});
  st.TMIN = 263, st.TMAX = 338, st.PMAX = 12;
  const std::vector<std::string> all = status_lines(r);
  EXPECT_EQ(all[25], " CURRENT SELECTED METHOD:  GROSS CHARACTERIZATION METHOD 1");
  // The heading stands seven lines after the method line at 25: two empty lines, the options
  // heading, output device, units and one more empty line come between. The slice ends with the
  // empty line after the pressure.
  const std::vector<std::string> range(all.begin() + 32, all.begin() + 36);
  EXPECT_EQ(range, (std::vector<std::string>{
                       " RANGE OF VALIDITY:", "    TEMPERATURE: 263.00 TO   338.00 K         ",
                       "    PRESSURE:      0.00 TO    12.00 MPa       ", ""}));
  const std::vector<std::string> method1 = {
      "  REF. TEMPERATURE FOR COMBUSTION BASIS:          298.150    K         ",
      "  REF. TEMPERATURE FOR FLOW BASIS:                273.150    K         ",
      "  REF. PRESSURE FOR FLOW BASIS:                     0.101325 MPa       ",
      "",
      "  VOLUMETRIC (GROSS) HEATING VALUE @ REF. T,P:     40.000000 MJ/m^3    ",
      "  RELATIVE DENSITY (SPECIFIC GRAVITY):              0.600000",
      "  MOLE PERCENT CO2:                                 1.000000",
      "",
      " Press Enter to continue.",
  };
  // Counting nine lines back from the end compares just the closing block of the second screen,
  // whatever stands above it.
  EXPECT_EQ(std::vector<std::string>(all.end() - 9, all.end()), method1);

  // Method 2 shows nitrogen instead of the heating value; CO alone brings both lines.
  Keyboard q("\n\n");
  q.s.setup = st;
  q.s.setup.GROSSMTH = 2;
  // A fraction of 0.005 is shown as 0.500000 percent. H2 stays at 0, yet its line must appear too,
  // because one nonzero value of the pair is enough.
  q.s.setup.XGROSS[4] = 0.005;
  const std::vector<std::string> method2 = {
      "  REF. TEMPERATURE FOR COMBUSTION BASIS:          298.150    K         ",
      "  REF. TEMPERATURE FOR FLOW BASIS:                273.150    K         ",
      "  REF. PRESSURE FOR FLOW BASIS:                     0.101325 MPa       ",
      "",
      "  RELATIVE DENSITY (SPECIFIC GRAVITY):              0.600000",
      "  MOLE PERCENT N2:                                  5.000000",
      "  MOLE PERCENT CO2:                                 1.000000",
      "  MOLE PERCENT H2:                                  0.000000",
      "  MOLE PERCENT CO:                                  0.500000",
      "",
      " Press Enter to continue.",
  };
  // Unlike the method 1 check, this compares the second screen from its first text line, so
  // nothing may be printed ahead of the reference conditions.
  EXPECT_EQ(gross_screen(q), method2);
}

TEST(Status, EngineeringUnitsAndLongOutputName) {
  Keyboard r("\n\n");
  SETUPREC& st = r.s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 2;
  // The limits stay in K and MPa whatever display units are chosen below. STATUS converts them
  // just for the screen.
  st.TMIN = 263, st.TMAX = 338, st.PMAX = 12;
  st.TUNIT = "F";
  st.PUNIT = "psia";
  st.DUNIT = "lbmol/ft^3";
  st.HUNIT = "Btu/ft^3";
  // The name has 64 characters and the output field holds 60, so exactly "tail" must be cut off.
  const std::string name = std::string(60, 'a') + "tail";
  const std::vector<std::string> all = status_lines(r);
  // A short name is padded to the same 60 columns: 3 for "nul" and 57 blanks.
  EXPECT_EQ(all[29], "    OUTPUT DEVICE:  nul" + blanks(57));
  // A second keyboard keeps the two runs apart. On the first one, index 29 would still be the line
  // of the earlier run.
  Keyboard q("\n\n");
  q.s.setup = st;
  q.s.setup.OUTFILE = name;
  STATUS(q.s);
  const std::vector<std::string> got = q.lines();
  EXPECT_EQ(got[29], "    OUTPUT DEVICE:  " + std::string(60, 'a'));
  // The first three units fill 12 columns each and the last fills 24: 4 + 8, 1 + 11, 10 + 2 and 8
  // + 16.
  EXPECT_EQ(got[30], "    UNITS SYSTEM :  psia" + blanks(8) + "F" + blanks(11) + "lbmol/ft^3  " +
                         "Btu/ft^3" + blanks(16));
  // 263 K = 13.73 F, 338 K = 148.73 F, 12 MPa = 1740.45 psia.
  EXPECT_EQ(got[33], "    TEMPERATURE:  13.73 TO   148.73 F         ");
  EXPECT_EQ(got[34], "    PRESSURE:      0.00 TO  1740.45 psia      ");
}

}  // namespace
}  // namespace gasz::menus
