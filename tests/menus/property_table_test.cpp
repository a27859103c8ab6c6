// TABLES2 (option 4) on a scripted keyboard, with the report stream on a temporary file.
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

// Runs TABLES2 on scripted keys and compares the table text on the display with that in the report
// file. The helper `table` prepares a gas and its units, runs the option and cuts both outputs at
// the heading, so that index 0 is the heading, 1 the temperatures, 2 the underline and 3 the first
// row. Expected cells come from a second session with the same gas, where the density is
// calculated directly. The display shows a line up to 79 characters while the report keeps its
// full width. Tests of refused input skip the helper, since no heading is written then, and look
// at the last screen lines instead.
std::string cat_blanks(const std::string& text, int blanks) {
  return text + std::string(blanks, ' ');
}

// ---------------------------------------------------------------- option 4

// The underline as written: a blank, then n underscores.
std::string underline(std::size_t n) {
  // Built one longer than asked, then the first underscore gives way to the blank: underline(78)
  // is 79 characters, the full width of the display.
  std::string line(n + 1, '_');
  line[0] = ' ';
  return line;
}

// Both copies of one table. They stay empty if no heading was written, so a test must check the
// size before it indexes a line.
struct Table {
  std::vector<std::string> screen, report;
};

// Runs option 4 and returns the lines from the heading on; the two pauses
// take an Enter each. Keys: the table type (1 Z, 2 Fpv, 3 density), then the
// temperature start, end and increment, then those of the pressure.
template <class Gas>
Table table(Gas gas, const std::string& keys, const char* punit = "MPa", const char* tunit = "K",
            const char* dunit = "mol/dm^3") {
  // The keys come without a final line end, so the first of the three completes the last answer
  // and the other two serve the pauses.
  Keyboard r(keys + "\n\n\n", Report::to_file);
  gas(r.s);
  // Set after the gas, so that these units are the ones in force when TABLES2 runs.
  r.s.setup.PUNIT = punit;
  r.s.setup.TUNIT = tunit;
  r.s.setup.DUNIT = dunit;
  TABLES2(r.s);
  Table t{r.lines(), r.report()};
  for (auto* lines : {&t.screen, &t.report}) {
    // A comparison at position 0 makes this a prefix test. If no line matches, the iterator is the
    // end and the erase leaves an empty vector.
    auto it = std::find_if(lines->begin(), lines->end(),
                           [](const std::string& l) { return l.rfind(" Pressure  ", 0) == 0; });
    lines->erase(lines->begin(), it);
  }
  return t;
}

// Both ranges reach past what the gross method covers. The steps 250, 275, 300, 325, 350 lose 250
// at the low end, and 350 is replaced by the limit 338; the pressure 0 gives no row, so the rows
// are 3, 6, 9 and 12.
TEST(Option4, GrossTableCutToTheRange) {
  const Table t = table(plain_gross, "1\n250 350 25\n0 12 3");
  Keyboard ref;
  plain_gross(ref.s);
  const double Ts[4] = {275, 300, 325, 338};
  const char* pfield[4] = {"0.300000E+1", "0.600000E+1", "0.900000E+1", "0.120000E+2"};
  std::vector<std::string> rows;
  for (int i = 0; i < 4; ++i) {
    const double P = 3.0 * (i + 1);
    std::string row = std::string(pfield[i]) + "|";
    for (double T : Ts) {
      const double D = ref.s.grs.DGROSS(P, T, &ref.s.con).D;
      // Z = P / (R D T), formed from the reference density, so a wrong row or column shows up as a
      // wrong cell.
      const double Z = P / (ref.s.setup.RGAS * D * T);
      row += edit_e(Z, 10, 6) + " ";
    }
    rows.push_back(row);
  }
  // Column k's value starts where the cells below it start.
  const std::string head = cat_blanks("  MPa", 8) + "275.000    300.000    325.000    338.000    ";
  // 11 characters for the pressure and 11 for each of four columns make 55, which ends the line
  // under the last digit of the fourth value.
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
  // Pads a shorter line with blanks to the 79 characters of the display; the report's own trailing
  // blanks differ, so the two are built apart.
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

// The report must hold the full line while the display gets its first 79 characters. With eight
// columns the underline is 11 * (8 + 1) = 99 wide in the report and 78 on the display.
TEST(Option4, EightColumnsCutOnTheDisplayOnly) {
  // Detailed method, 80.33 to 206.33 F (300 to 370 K) by 18 F (10 K): eight columns.
  const Table t = table(methane, "1\n80.33 206.33 18\n5 5 1", "MPa", "F");
  ASSERT_GE(t.report.size(), 4u);
  ASSERT_GE(t.screen.size(), 4u);
  EXPECT_EQ(t.report[0], " Pressure                        Temperature, " + console::kDegree + "F");
  EXPECT_EQ(t.report[1].size(), 1u + 11 * 9 + 12);
  EXPECT_EQ(t.screen[1].size(), 79u);
  EXPECT_EQ(t.report[2], underline(99));
  EXPECT_EQ(t.screen[2], underline(78));
  EXPECT_EQ(t.report[3].size(), 1u + 11 * 9 + 11);
  EXPECT_EQ(t.screen[3], t.report[3].substr(0, 79));
  EXPECT_EQ(t.report[1].substr(1 + 11 + 1, 7), " 80.330");
  // Column k starts at 1 + 11 * k + 1, so the eighth is found at 1 + 88 + 1.
  EXPECT_EQ(t.report[1].substr(1 + 88 + 1, 7), "206.330");
}

TEST(Option4, AtMostTwentyColumns) {
  // 25 columns asked for, 300 to 540 K by 10: the last one written is 490 K.
  const Table t = table(methane, "2\n300 540 10\n5 5 1");
  ASSERT_GE(t.report.size(), 4u);
  // The header is the 231 characters of twenty columns and 12 more; a 21st column would lengthen
  // it.
  EXPECT_EQ(t.report[1].size(), 1u + 243);
  EXPECT_EQ(t.report[1].substr(1 + 11 * 20 + 1, 11), "490.000    ");
  EXPECT_EQ(t.report[1].substr(1 + 11 * 21), std::string(12, ' '));
  EXPECT_EQ(t.report[2], underline(231));
  EXPECT_EQ(t.report[3].size(), 1u + 242);
  EXPECT_EQ(t.report[3].substr(1 + 231), std::string(11, ' '));
  EXPECT_NE(t.report[3][1 + 230], ' ');  // the 20th value ends in column 231
}

// Eleven rows put a spacer after the fifth and the tenth, and the eleventh is followed by the two
// empty lines that close the table.
TEST(Option4, SpacerAfterEveryFifthRowButTheLast) {
  const Table t = table(plain_gross, "1\n300 300 1\n1 11 1");
  std::vector<std::string> labels;
  // The blank, the 11 characters of the pressure and the bar make 13. On an empty line substr(0,
  // 13) is valid and gives an empty string.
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
  // Repeats the sum in MPa: the start with its offset, then three steps of 2 psi, nominally -6 + 3
  // * 2 = 0 psig.
  double P = c * -6 + 0.101325;
  for (int i = 0; i < 3; ++i) P += c * 2;
  // Guards the premise: if rounding left no residue here, the zero printed below would prove
  // nothing.
  ASSERT_NE((P - 0.101325) / c, 0.0);
  const Table t = table(plain_gross, "1\n300 300 1\n-6 2 2", "psig");
  ASSERT_GE(t.report.size(), 8u);
  EXPECT_EQ(t.report[3].substr(0, 12), " -.600000E+1");
  EXPECT_EQ(t.report[6].substr(0, 12), " 0.000000E+0");
  EXPECT_EQ(t.report[7].substr(0, 12), " 0.200000E+1");
}

TEST(Option4, FpvAndDensityCells) {
  Keyboard ref;
  plain_gross(ref.s);
  const double P = 6, T = 290;
  const double D = ref.s.grs.DGROSS(P, T, &ref.s.con).D;
  // Both expected cells rest on the one density: type 2 is sqrt(ZB / Z), type 3 the density in
  // mass units.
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
    // The first 23 characters are the 13 of the pressure label and the 10 of the single cell.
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
  // Keys that end in a line feed get a second one from the loop, the Enter for the message. The
  // increment 1e-17 is lost when added to 300, and so is 1 when added to -1e20, so such a range
  // would not advance.
  const Case cases[] = {
      {plain_gross, "0", {table_menu_end, "", ""}},
      {plain_gross, "4", {table_menu_end, "", ""}},
      {plain_gross, "1\na b c", {"  (3)  Temperature Increment", "", ""}},
      {plain_gross, "1\n340 400 10\n", {" *** TEMPERATURE OUT OF BOUNDS ***"}},
      {methane, "1\n-20 0 10\n", {" *** TEMPERATURE OUT OF BOUNDS ***"}},
      {plain_gross, "1\n300 310 5\n13 20 1\n", {" *** PRESSURE OUT OF BOUNDS ***"}},
      {plain_gross, "1\n300 310 1e-17\n", {" *** INCREMENT TOO SMALL FOR THIS RANGE ***"}},
      {plain_gross, "1\n300 310 5\n-1e20 10 1\n", {" *** INCREMENT TOO SMALL FOR THIS RANGE ***"}},
      // 20 columns of 50,001 rows: each range alone is well inside the step
      // limit, the table is past a million cells.
      {plain_gross,
       "1\n270 290 1\n0.1 5.1 0.0001\n",
       {" *** INCREMENT TOO SMALL FOR THIS RANGE ***"}},
  };
  for (const Case& c : cases) {
    Keyboard r(std::string(c.keys) + "\n", Report::to_file);
    c.gas(r.s);
    TABLES2(r.s);
    const std::vector<std::string> screen = r.lines();
    ASSERT_GE(screen.size(), c.tail.size()) << c.keys;
    EXPECT_EQ(std::vector<std::string>(screen.end() - c.tail.size(), screen.end()), c.tail)
        << c.keys;
    // A refusal must leave the report untouched, with not even a heading in it.
    EXPECT_TRUE(r.report().empty()) << c.keys;
  }
}

TEST(Option4, UnreadableTypeShowsTheMenuAgain) {
  // The first answer is no number, the second leaves the menu, so two showings are expected.
  Keyboard r("z\n0\n", Report::to_file);
  plain_gross(r.s);
  TABLES2(r.s);
  EXPECT_EQ(count(r.lines(), "  Table options:"), 2u);
}

}  // namespace
}  // namespace gasz::menus
