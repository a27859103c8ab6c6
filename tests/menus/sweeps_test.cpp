// TABLES, INPUT and PROPS (options 5, 6 and 7) on a scripted keyboard, with
// the report stream on a temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "menus/routines.h"
#include "setupfile/edit.h"
#include "tests/menus/gases.h"
#include "tests/support/check_gases.h"
#include "tests/support/keyboard.h"

namespace gasz::menus {
namespace {

using setupfile::edit_e;
using namespace gasz::testing;

std::vector<std::string> empties(int n) { return std::vector<std::string>(n, ""); }

// The 21-component gas of the check values.
void full_gas(Session& s) {
  // The method and the composition must be in place before SETUP, which works from them.
  s.setup.METHSEL = 1;
  s.setup.XCOMP = gasz::testing::kFullGas;
  int ierr = 0;
  SETUP(s, 0, ierr);
  // A failed ASSERT leaves only this function, not the calling test, and it needs a void return
  // type.
  ASSERT_EQ(ierr, 0);
}

// The result rows of options 5 to 7: everything after the heading's second rule.
std::vector<std::string> rows_after_heading(const std::vector<std::string>& lines) {
  const std::string rule(54, '=');
  // Searching from the back finds the last rule, and base() of that reverse iterator is the line
  // just after it. When the output holds several headings, only the rows under the last one come
  // back; with no rule at all the result is empty.
  auto it = std::find(lines.rbegin(), lines.rend(), rule);
  if (it == lines.rend()) return {};
  return std::vector<std::string>(it.base(), lines.end());
}

double field(const std::string& row, std::size_t pos, std::size_t len) {
  return std::stod(row.substr(pos, len));
}
std::vector<double> pressures(const std::vector<std::string>& rows) {
  std::vector<double> p;
  // In a row such as " 0.100000E+2 300.000", column 0 is blank, columns 1 to 11 hold the pressure,
  // and the temperature takes the seven columns from 13.
  for (const std::string& r : rows) p.push_back(field(r, 1, 11));
  return p;
}
std::vector<double> temperatures(const std::vector<std::string>& rows) {
  std::vector<double> t;
  for (const std::string& r : rows) t.push_back(field(r, 13, 7));
  return t;
}

void expect_near_all(const std::vector<double>& got, const std::vector<double>& want,
                     const std::string& what) {
  // The sizes are asserted first because the loop uses the same index for both vectors.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The tolerance is relative for values above 1 and absolute below: 300 may be off by 0.003,
    // while 0.5 may be off by 1e-5. This leaves room for the rounding of the printed digits.
    EXPECT_NEAR(got[i], want[i], 1e-5 * std::max(1.0, std::abs(want[i]))) << what << " row " << i;
  }
}

// ---------------------------------------------------------------- option 5

TEST(Option5, ScreenOfOnePoint) {
  // The check-value gas: 300 K, 10 MPa gives D 4.707590144, Z 0.8516152708
  // and, with ZB 0.9979381056, Fpv 1.0825054.
  Keyboard r("300\n10\nX\n", Report::to_file);
  gross_gas(r.s, 0.66, 13, 1);
  TABLES(r.s, 5);
  const std::string rule(54, '=');
  // Fpv is the square root of ZB / Z: 0.9979381056 / 0.8516152708 is about 1.17182, whose root is
  // 1.08251. The ten-column fields drop the zero before the decimal point, which the wider
  // pressure field keeps.
  const std::string row = " 0.100000E+2 300.000    .470759E+1 .851615E+0 .108251E+1";
  std::vector<std::string> want = {
      "",
      " GROSS CHARACTERIZATION METHOD 2",
      " Relative density:                        0.660000",
      " Mole percent N2:                        13.0000",
      " Mole percent CO2:                        1.0000",
      "",
      "",
      "",
      "  Input Temperature in K          (X to exit) ----> ",
      "  Input Pressure in MPa           (X to exit) ----> ",
  };
  const std::vector<std::string> heading = {
      "   PROPERTIES FROM GROSS CHARACTERIZATION MODEL",
      rule,
      "     P          T          D          Z         Fpv",
      std::string(" ") + "   " + "MPa      " + "   " + "K    " + "   " + "mol/dm^3  ",
      rule,
  };
  // One of these 26 is the empty line that also precedes the heading in the report.
  std::vector<std::string> tail = empties(26);
  tail.insert(tail.end(), heading.begin(), heading.end());
  // After the row the program asks for the next temperature, and the scripted X answers that
  // prompt.
  tail.insert(tail.end(), {row, "", "", "  Input Temperature in K          (X to exit) ----> "});
  want.insert(want.end(), tail.begin(), tail.end());
  EXPECT_EQ(r.lines(), want);

  std::vector<std::string> report = r.report();
  // The report has seven leading lines, an empty one, five of heading and one row. The count is
  // asserted because the slice below starts at index 7; the leading lines themselves are not
  // compared.
  ASSERT_EQ(report.size(), 7u + 1 + 5 + 1);
  EXPECT_EQ(std::vector<std::string>(report.begin() + 7, report.end()),
            (std::vector<std::string>{"", heading[0], heading[1], heading[2], heading[3],
                                      heading[4], row}));
}

TEST(Option5, ThreePointsOneHeadingInTheReport) {
  Keyboard r(
      "300\n5\n290\n6\n280\n7\n"  // three points, T then P
      "x\n",                      // back to the main menu
      Report::to_file);
  plain_gross(r.s);
  TABLES(r.s, 5);
  const std::string title = "   PROPERTIES FROM GROSS CHARACTERIZATION MODEL";
  // The screen repeats the heading for each point, while the report gets it once and then collects
  // the rows under it. That is why all three rows can be read back from the report.
  EXPECT_EQ(count(r.lines(), title), 3u);
  const std::vector<std::string> report = r.report();
  EXPECT_EQ(count(report, title), 1u);
  const std::vector<std::string> rows = rows_after_heading(report);
  expect_near_all(pressures(rows), {5, 6, 7}, "P");
  expect_near_all(temperatures(rows), {300, 290, 280}, "T");
}

TEST(Option5, BoundsAndLeaving) {
  // Detailed method: TMIN is 0 K, yet 0 K and below are refused; the pressure
  // out of bounds is asked for again with the temperature kept.
  Keyboard r(
      "0\n-5\n"     // two temperatures refused
      "300\n300\n"  // a temperature, a pressure refused
      "5\n"         // the pressure again, with the temperature kept
      "abc\n",      // back to the main menu
      Report::to_file);
  methane(r.s);
  TABLES(r.s, 5);
  const std::vector<std::string> screen = r.lines();
  EXPECT_EQ(count(screen, "  *** TEMPERATURE OUT OF BOUNDS ***"), 2u);
  auto p = std::find(screen.begin(), screen.end(), "  *** PRESSURE OUT OF BOUNDS ***");
  ASSERT_NE(p, screen.end());
  // Makes sure that two more lines follow the message before p[1] and p[2] are read.
  ASSERT_LT(p + 2, screen.end());
  EXPECT_EQ(p[1], "");
  EXPECT_EQ(p[2], "  Input Pressure in MPa           (X to exit) ----> ");
  // Only the accepted pair leaves a row. Its 300 K shows that the temperature survived the refused
  // pressure, since it was typed once.
  const std::vector<std::string> rows = rows_after_heading(r.report());
  expect_near_all(pressures(rows), {5}, "P");
  expect_near_all(temperatures(rows), {300}, "T");
}

TEST(Option5, DosConsoleLeavesOnXAndRetypesOtherText) {
  // Here "abc" is answered with a request to retype, and the X after it leaves. With the plain
  // Keyboard of the test above, "abc" itself leaves.
  DosKeyboard r("abc\nX\n", Report::to_file);
  plain_gross(r.s);
  EXPECT_NO_THROW(TABLES(r.s, 5));
  EXPECT_NE(r.out.str().find("<-- Illegal list-directed input, re-type"), std::string::npos);
}

// A failed density search returns 0: the row is still printed, the
// non-finite Z as asterisks.
TEST(Props, RowFromAFailedDensitySearch) {
  Keyboard r("", Report::to_file);
  plain_gross(r.s);
  // With a density of 0 the divisor is 0, so Z becomes infinite. Fpv, the root of ZB / Z, then
  // comes out as 0, which is the last field of the expected row.
  const double Z = 5 / (0 * r.s.setup.RGAS * 300);
  PROPS(r.s, 5, 0, 300, Z);
  const std::string row = " 0.500000E+1 300.000    .000000E+0 ********** .000000E+0";
  // PROPS is called directly, so the row stands alone, without a heading, on both the screen and
  // the report.
  EXPECT_EQ(r.lines(), std::vector<std::string>{row});
  EXPECT_EQ(r.report(), std::vector<std::string>{row});
}

// ---------------------------------------------------------------- options 6 and 7

struct SweepCase {
  const char* what;
  void (*gas)(Session&);
  const char* punit;
  const char* tunit;
  int option;
  const char* keys;          // first prompt and range, then X
  std::vector<double> p, t;  // in the user's units
};

// Steps are counted from the start as typed, even when it lies out of bounds. From 250 by 20 the
// steps are 250, 270 and 290; 250 is below TMIN, so a row at 263 replaces it, and the end 300 gets
// its own row. Likewise 5 to 20 by 4 is cut at 12: 5, 9, then 12 instead of 13. Reversed ends are
// swapped, the increment's sign is ignored, and an increment of 0 leaves just the two ends.
TEST(Sweeps, RowsOfTheRange) {
  // Keys: the temperature (option 6) or pressure (option 7), then start, end, increment.
  // clang-format off
  const SweepCase cases[] = {
      {"0 below PMIN",         plain_gross, "MPa",  "K", 6, "300\n0 10 1\nX\n",      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<double>(10, 300)},
      {"clamped to PMAX",      plain_gross, "MPa",  "K", 6, "300\n5 20 4\nX\n",      {5, 9, 12},                      {300, 300, 300}},
      {"backwards",            plain_gross, "MPa",  "K", 6, "300\n20 5 4\nX\n",      {5, 9, 12},                      {300, 300, 300}},
      {"negative increment",   plain_gross, "MPa",  "K", 6, "300\n5 11 -3\nX\n",     {5, 8, 11},                      {300, 300, 300}},
      {"increment 0",          plain_gross, "MPa",  "K", 6, "300\n5 10 0\nX\n",      {5, 10},                         {300, 300}},
      {"start = end",          plain_gross, "MPa",  "K", 6, "300\n7 7 1\nX\n",       {7},                             {300}},
      // 10 psi steps, not 10 psi plus an atmosphere.
      {"psig increment",       plain_gross, "psig", "K", 6, "300\n10 40 10\nX\n",    {10, 20, 30, 40},                {300, 300, 300, 300}},
      {"boundary row at TMIN", plain_gross, "MPa",  "K", 7, "5\n250 300 20\nX\n",    {5, 5, 5, 5},                    {263, 270, 290, 300}},
      // 18 F steps are 10 K.
      {"F increment",          plain_gross, "MPa",  "F", 7, "5\n32 122 18\nX\n",     std::vector<double>(6, 5),       {32, 50, 68, 86, 104, 122}},
      // TMIN of the detailed method is 0 K: no row there, none at 0 K.
      {"no row at 0 K",        methane,     "MPa",  "K", 7, "5\n-200 400 200\nX\n",  {5, 5},                          {200, 400}},
  };
  // clang-format on
  for (const SweepCase& c : cases) {
    Keyboard r(c.keys, Report::to_file);
    c.gas(r.s);
    // The units are set after the gas is prepared, so that those of the case apply. The typed
    // range and the expected rows are both in them.
    r.s.setup.PUNIT = c.punit;
    r.s.setup.TUNIT = c.tunit;
    TABLES(r.s, c.option);
    const std::vector<std::string> rows = rows_after_heading(r.report());
    expect_near_all(pressures(rows), c.p, std::string(c.what) + " P");
    expect_near_all(temperatures(rows), c.t, std::string(c.what) + " T");
    // The screen is read from its last rule, so this count also fails if the heading comes again
    // in the middle of a sweep.
    EXPECT_EQ(rows_after_heading(r.lines()).size(), c.p.size() + 3) << c.what;  // + 2 empty, prompt
  }
}

TEST(Sweeps, RowsAgreeWithTheMethod) {
  // Check values: 323.15 K, 12 MPa gives D 5.463606926, Z 0.8174495874 and,
  // with ZB 0.9971277529, Fpv 1.1044471.
  Keyboard r("323.15\n4 12 4\nX\n", Report::to_file);
  full_gas(r.s);
  TABLES(r.s, 6);
  const std::vector<std::string> rows = rows_after_heading(r.report());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], " 0.120000E+2 323.150    .546361E+1 .817450E+0 .110445E+1");

  // The reference densities come from a second session that never ran the sweep, so nothing the
  // sweep leaves behind can affect them.
  Keyboard ref;
  full_gas(ref.s);
  const char* pfield[2] = {"0.400000E+1", "0.800000E+1"};
  for (int i = 0; i < 2; ++i) {
    // Gives 4 and 8 MPa, the first two rows; the third, 12 MPa, was compared with the check values
    // above.
    const double P = 4.0 * (i + 1), T = 323.15;
    const double D = ref.s.det.DDETAIL(P, T, &ref.s.con).D;
    const double Z = P / (D * ref.s.setup.RGAS * T);
    const double Fpv = std::sqrt(ref.s.setup.ZB / Z);
    // The comparison is on text, so the sweep must agree with a direct call in each printed digit.
    EXPECT_EQ(rows[i], std::string(" ") + pfield[i] + " 323.150   " + " " + edit_e(D, 10, 6) + " " +
                           edit_e(Z, 10, 6) + " " + edit_e(Fpv, 10, 6));
  }
}

TEST(Sweeps, RefusedRangesGoBackToTheFirstPrompt) {
  struct Case {
    void (*gas)(Session&);
    int option;
    const char* keys;
    const char* message;  // nullptr: none
  };
  // The first two ranges lie wholly above the limits of 12 MPa and 338 K, and the third ends at 0
  // K, which is itself refused. Doubles near 1 are about 2.2e-16 apart, so 1 + 1e-17 is still 1
  // and the sweep would not advance. From 0 to 10 by 1e-6 there are 10 / 1e-6 = 1e7 steps.
  const Case cases[] = {
      {plain_gross, 6, "300\n13 20 1\nX\n", "  *** PRESSURE OUT OF BOUNDS ***"},
      {plain_gross, 7, "5\n340 400 10\nX\n", "  *** TEMPERATURE OUT OF BOUNDS ***"},
      {methane, 7, "5\n-20 0 10\nX\n", "  *** TEMPERATURE OUT OF BOUNDS ***"},
      {plain_gross, 7, "13\nX\n", "  *** PRESSURE OUT OF BOUNDS ***"},
      {plain_gross, 6, "300\na b c\nX\n", nullptr},
      // The increment cannot move the start.
      {plain_gross, 6, "300\n1 2 1e-17\nX\n", "  *** INCREMENT TOO SMALL FOR THIS RANGE ***"},
      // Up from far below PMIN, or 1e7 rows.
      {plain_gross, 6, "300\n-1e20 10 1\nX\n", "  *** INCREMENT TOO SMALL FOR THIS RANGE ***"},
      {methane, 6, "300\n0 10 1e-6\nX\n", "  *** INCREMENT TOO SMALL FOR THIS RANGE ***"},
      {methane, 7, "5\n-1e7 300 1\nX\n", "  *** INCREMENT TOO SMALL FOR THIS RANGE ***"},
  };
  for (const Case& c : cases) {
    Keyboard r(c.keys, Report::to_file);
    c.gas(r.s);
    // Option 6 holds the temperature and sweeps pressure, so it asks for temperature first; option
    // 7 is the reverse.
    const bool temperature_first = c.option == 6;
    const std::string first = temperature_first
                                  ? "  Input Temperature in K          (X to exit) ----> "
                                  : "  Input Pressure in MPa           (X to exit) ----> ";
    TABLES(r.s, c.option);
    const std::vector<std::string> screen = r.lines();
    std::vector<std::string> want_end;
    if (c.message) want_end.push_back(c.message);
    // Only the end of the screen is compared: the message if there is one, two empty lines and the
    // first prompt again, where the X leaves.
    want_end.insert(want_end.end(), {"", "", first});
    ASSERT_GE(screen.size(), want_end.size()) << c.keys;
    EXPECT_EQ(std::vector<std::string>(screen.end() - want_end.size(), screen.end()), want_end)
        << c.keys;
    // A refused range must not write even the table heading to the report, so no rule may be found
    // there.
    EXPECT_EQ(count(r.report(), std::string(54, '=')), 0u) << c.keys;
  }
}

}  // namespace
}  // namespace gasz::menus
