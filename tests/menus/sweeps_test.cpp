// The report header, points, sweeps and property tables, driven on a scripted
// keyboard with the report stream on a temporary file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/edit.h"
#include "menus/routines.h"
#include "tests/support/text.h"

namespace gasz::frontend {
namespace {

namespace fs = std::filesystem;
using console::edit_e;

constexpr auto split = gasz::testing::split_lines;

std::vector<std::string> empties(int n) { return std::vector<std::string>(n, ""); }

template <class C = console::PlainConsole>
struct Rig {
  explicit Rig(const std::string& keys = "") : in(keys), con(in, out), s(con) {
    std::string pattern = (fs::temp_directory_path() / "gasz_calc_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temp folder";
    dir = pattern;
    path = dir / "report.txt";
    std::string err;
    if (!s.report.open(path.string(), &err)) ADD_FAILURE() << err;
  }
  ~Rig() { fs::remove_all(dir); }
  std::vector<std::string> screen() const { return split(out.str()); }
  std::vector<std::string> report() {
    s.report.close();
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return split(ss.str());
  }
  std::istringstream in;
  std::ostringstream out;
  C con;
  Session s;
  fs::path dir, path;
};

// Gross input method 2 at the usual reference conditions; percents.
void gross_gas(Session& s, double relden, double n2, double co2) {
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
void detailed_gas(Session& s, std::initializer_list<std::pair<int, double>> comp) {
  s.setup.METHSEL = 1;
  s.setup.XCOMP.fill(0);
  for (auto [id, x] : comp) s.setup.XCOMP[id - 1] = x;
  int ierr = 0;
  SETUP(s, 0, ierr);
  ASSERT_EQ(ierr, 0);
}

void plain_gross(Session& s) { gross_gas(s, 0.6, 1, 1); }
void methane(Session& s) { detailed_gas(s, {{1, 100}}); }
// The 21-component gas of the check values.
void full_gas(Session& s) {
  detailed_gas(
      s, {{1, 79.014}, {2, 8.0},   {3, 3.0},    {4, 0.15},   {5, 0.3},    {6, 0.05}, {7, 0.165},
          {8, 0.215},  {9, 0.088}, {10, 0.024}, {11, 0.015}, {12, 0.009}, {13, 6.0}, {14, 2.0},
          {15, 0.2},   {16, 0.2},  {17, 0.4},   {18, 0.01},  {19, 0.01},  {20, 0.1}, {21, 0.05}});
}

// The result rows of options 5 to 7: everything after the heading's second rule.
std::vector<std::string> rows_after_heading(const std::vector<std::string>& lines) {
  const std::string rule(54, '=');
  auto it = std::find(lines.rbegin(), lines.rend(), rule);
  if (it == lines.rend()) return {};
  return std::vector<std::string>(it.base(), lines.end());
}

double field(const std::string& row, std::size_t pos, std::size_t len) {
  return std::stod(row.substr(pos, len));
}
std::vector<double> pressures(const std::vector<std::string>& rows) {
  std::vector<double> p;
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
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-5 * std::max(1.0, std::abs(want[i]))) << what << " row " << i;
  }
}

std::string cat_blanks(const std::string& text, int blanks) {
  return text + std::string(blanks, ' ');
}

std::size_t count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// ---------------------------------------------------------------- STATUS2

TEST(Status2, DetailedTableWithNormalizationNote) {
  Rig r;
  r.s.setup.METHSEL = 1;
  r.s.setup.XCOMP[0] = 50;   // methane
  r.s.setup.XCOMP[13] = 40;  // nitrogen
  STATUS2(r.s, 0);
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
  std::vector<std::string> screen = {""};
  screen.insert(screen.end(), body.begin(), body.end());
  std::vector<std::string> report = {"", ""};
  report.insert(report.end(), body.begin(), body.end());
  EXPECT_EQ(r.screen(), screen);
  EXPECT_EQ(r.report(), report);
}

TEST(Status2, NoNoteForASumOf100OrAllZero) {
  for (double ch4 : {100.0, 0.0}) {
    Rig r;
    r.s.setup.METHSEL = 1;
    r.s.setup.XCOMP[0] = ch4;
    STATUS2(r.s, 0);
    const std::vector<std::string> lines = r.screen();
    ASSERT_EQ(lines.size(), 11u) << ch4;
    EXPECT_EQ(lines[2].substr(0, 17), ch4 == 0 ? " CH4       0.0000" : " CH4     100.0000");
    EXPECT_EQ(count(lines, " Components have been normalized"), 0u) << ch4;
  }
}

TEST(Status2, GrossHeaders) {
  struct Case {
    int M;
    double h2, co;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {1,
       0,
       0,
       {" GROSS CHARACTERIZATION METHOD 1",
        " Volumetric (gross) heating value:    40000.0000 kJ/m^3    ",
        " Relative density:                        0.600000",
        " Mole percent CO2:                        1.0000", ""}},
      {2,
       0,
       0,
       {" GROSS CHARACTERIZATION METHOD 2", " Relative density:                        0.600000",
        " Mole percent N2:                         3.0000",
        " Mole percent CO2:                        1.0000", ""}},
      // CO typed without H2: both lines appear.
      {2,
       0,
       0.02,
       {" GROSS CHARACTERIZATION METHOD 2", " Relative density:                        0.600000",
        " Mole percent N2:                         3.0000",
        " Mole percent CO2:                        1.0000",
        " Mole percent H2:                         0.0000",
        " Mole percent CO:                         2.0000", ""}},
  };
  for (const Case& c : cases) {
    Rig r;
    SETUPREC& st = r.s.setup;
    st.METHSEL = 2;
    st.HUNIT = "kJ/m^3";
    st.HVGROSS = 40;
    st.RELDEN = 0.6;
    st.XGROSS = {0, 0.03, 0.01, c.h2, c.co};
    STATUS2(r.s, c.M);
    std::vector<std::string> screen = {""};
    screen.insert(screen.end(), c.want.begin(), c.want.end());
    std::vector<std::string> report = {"", ""};
    report.insert(report.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(r.screen(), screen) << "M=" << c.M << " co=" << c.co;
    EXPECT_EQ(r.report(), report) << "M=" << c.M << " co=" << c.co;
  }
}

// ---------------------------------------------------------------- option 5

TEST(Option5, ScreenOfOnePoint) {
  // The check-value gas: 300 K, 10 MPa gives D 4.707590144, Z 0.8516152708
  // and, with ZB 0.9979381056, Fpv 1.0825054.
  Rig r("300\n10\nX\n");
  gross_gas(r.s, 0.66, 13, 1);
  TABLES(r.s, 5, 2);
  const std::string rule(54, '=');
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
  std::vector<std::string> tail = empties(26);
  tail.insert(tail.end(), heading.begin(), heading.end());
  tail.insert(tail.end(), {row, "", "", "  Input Temperature in K          (X to exit) ----> "});
  want.insert(want.end(), tail.begin(), tail.end());
  EXPECT_EQ(r.screen(), want);

  std::vector<std::string> report = r.report();
  ASSERT_EQ(report.size(), 7u + 1 + 5 + 1);
  EXPECT_EQ(std::vector<std::string>(report.begin() + 7, report.end()),
            (std::vector<std::string>{"", heading[0], heading[1], heading[2], heading[3],
                                      heading[4], row}));
}

TEST(Option5, ThreePointsOneHeadingInTheReport) {
  Rig r("300\n5\n290\n6\n280\n7\nx\n");
  plain_gross(r.s);
  TABLES(r.s, 5, 2);
  const std::string title = "   PROPERTIES FROM GROSS CHARACTERIZATION MODEL";
  EXPECT_EQ(count(r.screen(), title), 3u);
  const std::vector<std::string> report = r.report();
  EXPECT_EQ(count(report, title), 1u);
  const std::vector<std::string> rows = rows_after_heading(report);
  expect_near_all(pressures(rows), {5, 6, 7}, "P");
  expect_near_all(temperatures(rows), {300, 290, 280}, "T");
}

TEST(Option5, BoundsAndLeaving) {
  // Detailed method: TMIN is 0 K, yet 0 K and below are refused; the pressure
  // out of bounds is asked for again with the temperature kept.
  Rig r("0\n-5\n300\n300\n5\nabc\n");
  methane(r.s);
  TABLES(r.s, 5, 0);
  const std::vector<std::string> screen = r.screen();
  EXPECT_EQ(count(screen, "  *** TEMPERATURE OUT OF BOUNDS ***"), 2u);
  auto p = std::find(screen.begin(), screen.end(), "  *** PRESSURE OUT OF BOUNDS ***");
  ASSERT_NE(p, screen.end());
  ASSERT_LT(p + 2, screen.end());
  EXPECT_EQ(p[1], "");
  EXPECT_EQ(p[2], "  Input Pressure in MPa           (X to exit) ----> ");
  const std::vector<std::string> rows = rows_after_heading(r.report());
  expect_near_all(pressures(rows), {5}, "P");
  expect_near_all(temperatures(rows), {300}, "T");
}

TEST(Option5, DosConsoleLeavesOnXAndRetypesOtherText) {
  Rig<console::DosConsole> r("abc\nX\n");
  plain_gross(r.s);
  EXPECT_NO_THROW(TABLES(r.s, 5, 2));
  EXPECT_NE(r.out.str().find("<-- Illegal list-directed input, re-type"), std::string::npos);
}

// A failed density search returns 0: the row is still printed, the
// non-finite Z as asterisks.
TEST(Props, RowFromAFailedDensitySearch) {
  Rig r;
  plain_gross(r.s);
  const double Z = 5 / (0 * r.s.setup.RGAS * 300);
  PROPS(r.s, 5, 0, 300, Z);
  const std::string row = " 0.500000E+1 300.000    .000000E+0 ********** .000000E+0";
  EXPECT_EQ(r.screen(), std::vector<std::string>{row});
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

TEST(Sweeps, RowsOfTheRange) {
  const SweepCase cases[] = {
      {"0 below PMIN",
       plain_gross,
       "MPa",
       "K",
       6,
       "300\n0 10 1\nX\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       std::vector<double>(10, 300)},
      {"clamped to PMAX",
       plain_gross,
       "MPa",
       "K",
       6,
       "300\n5 20 4\nX\n",
       {5, 9, 12},
       {300, 300, 300}},
      {"backwards", plain_gross, "MPa", "K", 6, "300\n20 5 4\nX\n", {5, 9, 12}, {300, 300, 300}},
      {"negative increment",
       plain_gross,
       "MPa",
       "K",
       6,
       "300\n5 11 -3\nX\n",
       {5, 8, 11},
       {300, 300, 300}},
      {"increment 0", plain_gross, "MPa", "K", 6, "300\n5 10 0\nX\n", {5, 10}, {300, 300}},
      {"start = end", plain_gross, "MPa", "K", 6, "300\n7 7 1\nX\n", {7}, {300}},
      // 10 psi steps, not 10 psi plus an atmosphere.
      {"psig increment",
       plain_gross,
       "psig",
       "K",
       6,
       "300\n10 40 10\nX\n",
       {10, 20, 30, 40},
       {300, 300, 300, 300}},
      {"boundary row at TMIN",
       plain_gross,
       "MPa",
       "K",
       7,
       "5\n250 300 20\nX\n",
       {5, 5, 5, 5},
       {263, 270, 290, 300}},
      // 18 F steps are 10 K.
      {"F increment",
       plain_gross,
       "MPa",
       "F",
       7,
       "5\n32 122 18\nX\n",
       std::vector<double>(6, 5),
       {32, 50, 68, 86, 104, 122}},
      // TMIN of the detailed method is 0 K: no row there, none at 0 K.
      {"no row at 0 K", methane, "MPa", "K", 7, "5\n-200 400 200\nX\n", {5, 5}, {200, 400}},
  };
  for (const SweepCase& c : cases) {
    Rig r(c.keys);
    c.gas(r.s);
    r.s.setup.PUNIT = c.punit;
    r.s.setup.TUNIT = c.tunit;
    TABLES(r.s, c.option, r.s.setup.GROSSMTH);
    const std::vector<std::string> rows = rows_after_heading(r.report());
    expect_near_all(pressures(rows), c.p, std::string(c.what) + " P");
    expect_near_all(temperatures(rows), c.t, std::string(c.what) + " T");
    EXPECT_EQ(rows_after_heading(r.screen()).size(), c.p.size() + 3)
        << c.what;  // + 2 empty, prompt
  }
}

TEST(Sweeps, RowsAgreeWithTheMethod) {
  // Check values: 323.15 K, 12 MPa gives D 5.463606926, Z 0.8174495874 and,
  // with ZB 0.9971277529, Fpv 1.1044471.
  Rig r("323.15\n4 12 4\nX\n");
  full_gas(r.s);
  TABLES(r.s, 6, 0);
  const std::vector<std::string> rows = rows_after_heading(r.report());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], " 0.120000E+2 323.150    .546361E+1 .817450E+0 .110445E+1");

  Rig ref;
  full_gas(ref.s);
  const char* pfield[2] = {"0.400000E+1", "0.800000E+1"};
  for (int i = 0; i < 2; ++i) {
    const double P = 4.0 * (i + 1), T = 323.15;
    const double D = ref.s.det.DDETAIL(P, T);
    const double Z = P / (D * ref.s.setup.RGAS * T);
    const double Fpv = std::sqrt(ref.s.setup.ZB / Z);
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
    Rig r(c.keys);
    c.gas(r.s);
    const bool temperature_first = c.option == 6;
    const std::string first = temperature_first
                                  ? "  Input Temperature in K          (X to exit) ----> "
                                  : "  Input Pressure in MPa           (X to exit) ----> ";
    TABLES(r.s, c.option, r.s.setup.GROSSMTH);
    const std::vector<std::string> screen = r.screen();
    std::vector<std::string> want_end;
    if (c.message) want_end.push_back(c.message);
    want_end.insert(want_end.end(), {"", "", first});
    ASSERT_GE(screen.size(), want_end.size()) << c.keys;
    EXPECT_EQ(std::vector<std::string>(screen.end() - want_end.size(), screen.end()), want_end)
        << c.keys;
    EXPECT_EQ(count(r.report(), std::string(54, '=')), 0u) << c.keys;
  }
}

// ---------------------------------------------------------------- option 4

struct Table {
  std::vector<std::string> screen, report;
};

// Runs option 4 and returns the lines from the heading on; the two pauses
// take an Enter each.
template <class Gas>
Table table(Gas gas, const std::string& keys, const char* punit = "MPa", const char* tunit = "K",
            const char* dunit = "mol/dm^3") {
  Rig r(keys + "\n\n\n");
  gas(r.s);
  r.s.setup.PUNIT = punit;
  r.s.setup.TUNIT = tunit;
  r.s.setup.DUNIT = dunit;
  TABLES2(r.s, r.s.setup.GROSSMTH);
  Table t{r.screen(), r.report()};
  for (auto* lines : {&t.screen, &t.report}) {
    auto it = std::find_if(lines->begin(), lines->end(),
                           [](const std::string& l) { return l.rfind(" Pressure  ", 0) == 0; });
    lines->erase(lines->begin(), it);
  }
  return t;
}

TEST(Option4, GrossTableCutToTheRange) {
  const Table t = table(plain_gross, "1\n250 350 25\n0 12 3");
  Rig ref;
  plain_gross(ref.s);
  const double Ts[4] = {275, 300, 325, 338};
  const char* pfield[4] = {"0.300000E+1", "0.600000E+1", "0.900000E+1", "0.120000E+2"};
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i) {
    const double P = 3.0 * (i + 1);
    std::string row = std::string(pfield[i]) + "|";
    for (double T : Ts) {
      const double D = ref.s.grs.DGROSS(P, T);
      const double Z = P / (ref.s.setup.RGAS * D * T);
      row += edit_e(Z, 10, 6) + " ";
    }
    rows.push_back(row);
  }
  // Column k's value starts where the cells below it start.
  const std::string head = cat_blanks("  MPa", 8) + "275.000    300.000    325.000    338.000    ";
  const std::string under(55, '_');
  const std::vector<std::string> want_report = {
      " Pressure                        Temperature, K",
      head + std::string(67 - 56, ' '),
      " " + under,
      " " + rows[0] + std::string(10, ' '),
      " " + rows[1] + std::string(10, ' '),
      " " + rows[2] + std::string(10, ' '),
      " " + rows[3] + std::string(10, ' '),
      "",
      "",
  };
  EXPECT_EQ(t.report, want_report);
  const auto wide = [](std::string l) {
    l.resize(79, ' ');
    return l;
  };
  const std::vector<std::string> want_screen = {
      " Pressure                        Temperature, K",
      wide(head),
      " " + under,
      wide(" " + rows[0]),
      wide(" " + rows[1]),
      wide(" " + rows[2]),
      wide(" " + rows[3]),
      " Press Enter to continue.",
  };
  EXPECT_EQ(t.screen, want_screen);
}

TEST(Option4, EightColumnsCutOnTheDisplayOnly) {
  // Detailed method, 80.33 to 206.33 F (300 to 370 K) by 18 F (10 K): eight columns.
  const Table t = table(methane, "1\n80.33 206.33 18\n5 5 1", "MPa", "F");
  ASSERT_GE(t.report.size(), 4u);
  ASSERT_GE(t.screen.size(), 4u);
  EXPECT_EQ(t.report[0], " Pressure                        Temperature, " + console::kDegree + "F");
  EXPECT_EQ(t.report[1].size(), 1u + 11 * 9 + 12);
  EXPECT_EQ(t.screen[1].size(), 79u);
  EXPECT_EQ(t.report[2], " " + std::string(99, '_'));
  EXPECT_EQ(t.screen[2], " " + std::string(78, '_'));
  EXPECT_EQ(t.report[3].size(), 1u + 11 * 9 + 11);
  EXPECT_EQ(t.screen[3], t.report[3].substr(0, 79));
  EXPECT_EQ(t.report[1].substr(1 + 11 + 1, 7), " 80.330");
  EXPECT_EQ(t.report[1].substr(1 + 88 + 1, 7), "206.330");
}

TEST(Option4, AtMostTwentyColumns) {
  // 25 columns asked for, 300 to 540 K by 10: the last one written is 490 K.
  const Table t = table(methane, "2\n300 540 10\n5 5 1");
  ASSERT_GE(t.report.size(), 4u);
  EXPECT_EQ(t.report[1].size(), 1u + 243);
  EXPECT_EQ(t.report[1].substr(1 + 11 * 20 + 1, 11), "490.000    ");
  EXPECT_EQ(t.report[1].substr(1 + 11 * 21), std::string(12, ' '));
  EXPECT_EQ(t.report[2], " " + std::string(231, '_'));
  EXPECT_EQ(t.report[3].size(), 1u + 242);
  EXPECT_EQ(t.report[3].substr(1 + 231), std::string(11, ' '));
  EXPECT_NE(t.report[3][1 + 230], ' ');  // the 20th value ends in column 231
}

TEST(Option4, SpacerAfterEveryFifthRowButTheLast) {
  const Table t = table(plain_gross, "1\n300 300 1\n1 11 1");
  std::vector<std::string> labels;
  for (std::size_t i = 3; i < t.report.size(); ++i) labels.push_back(t.report[i].substr(0, 13));
  const std::string spacer = "            |";
  const std::vector<std::string> want = {" 0.100000E+1|",
                                         " 0.200000E+1|",
                                         " 0.300000E+1|",
                                         " 0.400000E+1|",
                                         " 0.500000E+1|",
                                         spacer,
                                         " 0.600000E+1|",
                                         " 0.700000E+1|",
                                         " 0.800000E+1|",
                                         " 0.900000E+1|",
                                         " 0.100000E+2|",
                                         spacer,
                                         " 0.110000E+2|",
                                         "",
                                         ""};
  EXPECT_EQ(labels, want);
  EXPECT_EQ(count(t.screen, spacer), 2u);
}

TEST(Option4, OneAtmosphereInAGageUnitPrintsAsZero) {
  // -6 psig up by 2 psi reaches one atmosphere with a residue of the offset.
  const double c = 0.006894757;
  double P = c * -6 + 0.101325;
  for (int i = 0; i < 3; ++i) P += c * 2;
  ASSERT_NE((P - 0.101325) / c, 0.0);
  const Table t = table(plain_gross, "1\n300 300 1\n-6 2 2", "psig");
  ASSERT_GE(t.report.size(), 8u);
  EXPECT_EQ(t.report[3].substr(0, 12), " -.600000E+1");
  EXPECT_EQ(t.report[6].substr(0, 12), " 0.000000E+0");
  EXPECT_EQ(t.report[7].substr(0, 12), " 0.200000E+1");
}

TEST(Option4, FpvAndDensityCells) {
  Rig ref;
  plain_gross(ref.s);
  const double P = 6, T = 290;
  const double D = ref.s.grs.DGROSS(P, T);
  const double Z = P / (ref.s.setup.RGAS * D * T);
  // kg/m^3 is D times the molar mass.
  const struct {
    int type;
    std::string cell;
  } cases[] = {{2, edit_e(std::sqrt(ref.s.setup.ZB / Z), 10, 6)},
               {3, edit_e(D * ref.s.setup.MRMIX, 10, 6)}};
  for (const auto& c : cases) {
    const Table t =
        table(plain_gross, std::to_string(c.type) + "\n290 290 1\n6 6 1", "MPa", "K", "kg/m^3");
    ASSERT_GE(t.report.size(), 4u);
    EXPECT_EQ(t.report[3].substr(0, 23), " 0.600000E+1|" + c.cell) << c.type;
  }
}

TEST(Option4, NoColumnAtAbsoluteZero) {
  // The detailed method's TMIN is 0 K: -200 K advances to 0 K and on to 200 K.
  const Table t = table(methane, "1\n-200 400 200\n5 5 1");
  ASSERT_GE(t.report.size(), 2u);
  EXPECT_EQ(t.report[1], cat_blanks("  MPa", 8) + "200.000    400.000    " + std::string(11, ' '));
}

TEST(Option4, RefusalsReturnToTheMainMenu) {
  struct Case {
    void (*gas)(Session&);
    const char* keys;
    std::vector<std::string> tail;  // the last screen lines
  };
  const std::string table_menu_end = "  (0)  Return to main menu";
  const Case cases[] = {
      {plain_gross, "0", {table_menu_end, "", ""}},
      {plain_gross, "4", {table_menu_end, "", ""}},
      {plain_gross, "1\na b c", {"  (3)  Temperature Increment", "", ""}},
      {plain_gross, "1\n340 400 10\n", {" *** TEMPERATURE OUT OF BOUNDS ***"}},
      {methane, "1\n-20 0 10\n", {" *** TEMPERATURE OUT OF BOUNDS ***"}},
      {plain_gross, "1\n300 310 5\n13 20 1\n", {" *** PRESSURE OUT OF BOUNDS ***"}},
      {plain_gross, "1\n300 310 1e-17\n", {" *** INCREMENT TOO SMALL FOR THIS RANGE ***"}},
      {plain_gross, "1\n300 310 5\n-1e20 10 1\n", {" *** INCREMENT TOO SMALL FOR THIS RANGE ***"}},
  };
  for (const Case& c : cases) {
    Rig r(std::string(c.keys) + "\n");
    c.gas(r.s);
    TABLES2(r.s, 2);
    const std::vector<std::string> screen = r.screen();
    ASSERT_GE(screen.size(), c.tail.size()) << c.keys;
    EXPECT_EQ(std::vector<std::string>(screen.end() - c.tail.size(), screen.end()), c.tail)
        << c.keys;
    EXPECT_TRUE(r.report().empty()) << c.keys;
  }
}

TEST(Option4, UnreadableTypeShowsTheMenuAgain) {
  Rig r("z\n0\n");
  plain_gross(r.s);
  TABLES2(r.s, 2);
  EXPECT_EQ(count(r.screen(), "  Table options:"), 2u);
}

}  // namespace
}  // namespace gasz::frontend
