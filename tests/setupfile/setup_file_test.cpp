// parse_setup_file, format_setup_file: the setup file as text, written and
// read without the file system.
#include "setupfile/setup_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/setup_file_lines.h"
#include "tests/support/text.h"

namespace gasz::setupfile {
namespace {

namespace fs = std::filesystem;
using namespace gasz::testing;

TEST(SetupFile, SaveWritesTheFixedLines) {
  const std::vector<std::string> want = methane_file();
  ASSERT_EQ(want.size(), 38u);
  EXPECT_EQ(format_setup_file(methane()), crlf(want));

  // Custom units: the four labels follow the units selection line.
  SETUPREC st = methane();
  st.UNITSEL = 5;
  st.PUNIT = "bar";
  st.TUNIT = "C";
  st.DUNIT = "kg/m^3";
  st.HUNIT = "kJ/dm^3";
  std::vector<std::string> custom = want;
  custom[2] = labelled("5", "Units selection          ");
  custom.insert(custom.begin() + 3, {labelled("bar       ", "Pressure units           "),
                                     labelled("C         ", "Temperature units        "),
                                     labelled("kg/m^3    ", "Density units            "),
                                     labelled("kJ/dm^3   ", "Heating value units      ")});
  EXPECT_EQ(format_setup_file(st), crlf(custom));
}

TEST(SetupFile, SaveFieldEdges) {
  SETUPREC st;
  st.METHSEL = 2;
  st.GROSSMTH = 1;
  st.UNITSEL = 12;  // left at the units menu: selects no system, stored as 0
  st.OUTFILE = std::string(39, 'o') + "XYZ";  // cut to 39
  st.XCOMP[0] = 1000;                         // too wide for 6 decimals
  st.XCOMP[1] = -0.5;
  st.XCOMP[2] = 123456789012.0;  // too wide even without decimals
  st.XCOMP[3] = std::numeric_limits<double>::max();
  st.XCOMP[4] = -17e-77;  // rounds to zero: written without its sign
  st.XCOMP[5] = -0.0;
  st.TREFHV = 298.15;
  st.TREFDR = -4e-7;
  st.PREF = 1000;
  st.RELDEN = 0.6;
  st.XGROSS = {0.9, 0.05, 0.01, 0.002, 0.003};
  const std::vector<std::string> l = split_lines(format_setup_file(st));
  ASSERT_EQ(l.size(), 38u);
  EXPECT_EQ(l[1], std::string(39, 'o') + "Output file              \r");
  EXPECT_EQ(l[2].substr(0, 1), "0");
  EXPECT_EQ(l[6].substr(29, 10), "1000.00000");
  EXPECT_EQ(l[7].substr(29, 10), " -0.500000");
  EXPECT_EQ(l[8].substr(29, 10), "1.2346e+11");
  EXPECT_EQ(l[9].substr(29, 10), "1.797e+308");  // cut, not rounded past the largest double
  EXPECT_EQ(l[10].substr(29, 10), "  0.000000");
  EXPECT_EQ(l[11].substr(29, 10), "  0.000000");
  EXPECT_EQ(l[30].substr(0, 12), "    0.000000");
  EXPECT_EQ(l[29].substr(0, 12), "  298.150000");
  EXPECT_EQ(l[31].substr(0, 12), "1000.0000000");
  EXPECT_EQ(l[33].substr(0, 12), "  0.60000000");
  EXPECT_EQ(l[34].substr(0, 12), "  0.00000000");  // input method 1: nitrogen is computed
  EXPECT_EQ(l[35].substr(0, 12), "  1.00000000");
  EXPECT_EQ(l[36].substr(0, 12), "  0.20000000");
  EXPECT_EQ(l[37].substr(0, 12), "  0.30000000");

  // ... and the load reads every one of them back.
  SetupFile f;
  ASSERT_EQ(parse_setup_file(format_setup_file(st), f), SetupFileError::none);
  EXPECT_EQ(f.UNITSEL, 1);
  EXPECT_EQ(f.OUTFILE, std::string(39, 'o'));
  EXPECT_EQ(f.XCOMP[0], 1000);
  EXPECT_EQ(f.XCOMP[1], -0.5);
  EXPECT_EQ(f.XCOMP[2], 1.2346e11);
  EXPECT_EQ(f.XCOMP[3], 1.797e308);
  EXPECT_EQ(f.PREF, 1000);
  EXPECT_EQ(f.XGROSS[0], 0);
  EXPECT_EQ(f.XGROSS[1], 1.0 / 100);
  EXPECT_DOUBLE_EQ(f.XGROSS[3], 0.003);

  // Save, load, save: the same text (the units selection 12 is 1 after a load).
  SETUPREC again = st;
  store_setup_file(f, again);
  st.UNITSEL = 1;
  EXPECT_EQ(format_setup_file(again), format_setup_file(st));
}

TEST(SetupFile, ReadingRules) {
  std::vector<std::string> l = methane_file();
  l[0] = "   1";  // free format; no label
  l[1] = "report.txt";
  l[2] = "4";
  l[6] = "     1    METHANE            90 000000";  // blanks count for nothing
  l[7] = "     2    ETHANE              5000000";   // implied decimals: 5
  l[8] = "     3    PROPANE";                       // short line: 0
  l[9] = "     4    ISOBUTANE          2.5";        // with a point: as written
  l[10] = "     5    N-BUTANE            25E-1";    // exponent with implied decimals
  l[28] = "3";                                      // GROSSMTH from columns 1 to 5
  l[29] = "  273150000";                            // 273.15 with 6 implied decimals
  l[31] = "    10132500 anything";                  // PREF: 8 implied decimals
  l[33] = "6";                                      // RELDEN: 6 implied decimals
  l[34] = "";                                       // blank: 0
  l[35] = "250000000";                              // 2.5 %
  std::string text;
  for (const std::string& x : l) text += x + "\n";  // a line feed alone ends a line too
  SetupFile f;
  ASSERT_EQ(parse_setup_file(text, f), SetupFileError::none);
  EXPECT_EQ(f.METHSEL, 1);
  EXPECT_EQ(f.OUTFILE, "report.txt");
  EXPECT_EQ(f.UNITSEL, 4);
  EXPECT_EQ(f.XCOMP[0], 90.0);
  EXPECT_EQ(f.XCOMP[1], 5.0);
  EXPECT_EQ(f.XCOMP[2], 0.0);
  EXPECT_EQ(f.XCOMP[3], 2.5);
  EXPECT_EQ(f.XCOMP[4], 25e-7);
  EXPECT_EQ(f.GROSSMTH, 3);
  EXPECT_EQ(f.TREFHV, 273.15);
  EXPECT_EQ(f.PREF, 0.101325);
  EXPECT_EQ(f.RELDEN, 6e-6);
  EXPECT_EQ(f.XGROSS[0], 0.0);
  EXPECT_EQ(f.XGROSS[1], 0.025);

  // Blank lines before the first value are passed over; a units selection of 0 means SI.
  std::vector<std::string> m = methane_file();
  m[2] = labelled("0", "Units selection          ");
  m.insert(m.begin(), {"", "   "});
  ASSERT_EQ(parse_setup_file(crlf(m), f), SetupFileError::none);
  EXPECT_EQ(f.UNITSEL, 1);
  // The last line needs no line end.
  std::string last = crlf(methane_file());
  last.resize(last.size() - 2);
  EXPECT_EQ(parse_setup_file(last, f), SetupFileError::none);
}

TEST(SetupFile, BrokenFiles) {
  const std::vector<std::string> good = methane_file();
  struct Case {
    const char* what;
    int line;  // replaced, or -1: the file is cut after line `cut`
    std::string text;
    int cut;
    SetupFileError want;
  };
  // clang-format off
  const Case cases[] = {
      {"empty file", -1, "", 0, SetupFileError::premature_end},
      {"only blank lines", -1, "", 0, SetupFileError::premature_end},
      {"ends after the composition table", -1, "", 27, SetupFileError::premature_end},
      {"last line missing", -1, "", 37, SetupFileError::premature_end},
      {"custom units without their labels", 2, "5", 5, SetupFileError::premature_end},
      {"unreadable first line", 0, "Program selection", 0, SetupFileError::invalid_input},
      {"a method that does not exist", 0, "3", 0, SetupFileError::invalid_input},
      {"negative method", 0, "-1", 0, SetupFileError::invalid_input},
      {"* in a one-digit field", 2, "*", 0, SetupFileError::invalid_input},
      {"letters in a number field", 6, "     1    METHANE            1OO.000000", 0, SetupFileError::invalid_input},
      {"a sign alone", 31, "-", 0, SetupFileError::invalid_input},
      {"two points", 31, "1.2.3", 0, SetupFileError::invalid_input},
      {"a point in the integer field", 28, "  1.5", 0, SetupFileError::invalid_input},
      {"not a number", 36, "nan", 0, SetupFileError::invalid_input},
      {"too large for a double", 34, "1E999", 0, SetupFileError::invalid_input},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<std::string> l = good;
    if (c.line >= 0) l[c.line] = c.text;
    if (c.cut > 0 || c.line < 0) l.resize(c.cut);
    std::string text = crlf(l);
    if (std::string(c.what) == "only blank lines") text = "\r\n  \r\n\n";
    SetupFile f;
    EXPECT_EQ(parse_setup_file(text, f), c.want) << c.what;
  }
}

}  // namespace
}  // namespace gasz::setupfile
