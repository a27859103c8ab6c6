// OUTPUT, STATUS and CONFIG driven on scripted keyboard lines.
#include "menus/setup_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "tests/support/text.h"

namespace gasz::frontend {
namespace {

namespace fs = std::filesystem;

using gasz::testing::slurp;
// Drives OUTPUT, STATUS and CONFIG with scripted keys and compares whole screens, report files and
// saved setup files. A Program joins the key script, the captured display and one session;
// successive calls read on through the same script, and their output adds up. The file format is
// tested on strings first, through format_setup_file and parse_setup_file, with the lines of a
// methane setup as the base that tests alter. The CONFIG tests then put such files into a
// temporary directory and load them. The round trips go through set-up, save, load and a second
// save, and compare the results.
constexpr auto split = gasz::testing::split_lines;

// The stream is a temporary, closed at the end of the statement, so the text is on disk when the
// function returns. Binary mode keeps the line ends exactly as given.
void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// One program state on a keyboard script.
struct Program {
  explicit Program(const std::string& keys, std::vector<std::string> spooler = {"lp"})
      : in(keys), con(in, out), s(con, std::move(spooler)) {}
  // Everything displayed since construction, not just by the last call, so a test of several calls
  // compares their outputs joined together.
  std::vector<std::string> lines() const { return split(out.str()); }
  // The code is passed by value, so what OUTPUT leaves in it is lost here; a test that wants to
  // see it calls OUTPUT itself.
  void output(int devsel) { OUTPUT(s, devsel, s.setup.OUTFILE); }
  // The arguments are the session's own fields, so a load that writes to them changes the setup.
  // Option 9 saves and option 10 loads.
  void config(int option) { CONFIG(s, option, s.setup.UNITSEL, s.setup.OUTFILE, s.setup.GROSSMTH); }
  // Sets the name and the stream together, so that a test starts with the two in agreement. A
  // failed ASSERT leaves this helper but not the test that called it.
  void open_report(const std::string& name) {
    s.setup.OUTFILE = name;
    ASSERT_TRUE(s.report.open(name, nullptr));
  }
  // The order of these members matters: the console is built on the two streams and the session on
  // the console, and members are constructed in the order they are declared.
  std::istringstream in;
  std::ostringstream out;
  console::PlainConsole con;
  Session s;
};

// Gives each test its own empty directory, removed with its contents afterwards. Tests can
// therefore list the whole directory to prove that nothing was left behind.
class Config : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gasz_config_XXXXXX").string();
    // mkdtemp writes the final name over the X's, so the pattern must be a writable string and is
    // the directory's name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& leaf) const { return (dir / leaf).string(); }
  fs::path dir;
};

// The menu follows 25 empty lines, which clear the screen, and has 8 lines of its own: 33 in all.
// Tests use this size to find what comes after it.
std::vector<std::string> output_menu() {
  std::vector<std::string> m(25, "");
  for (const char* l : {"  OUTPUT MENU:", "", "  (1)  Display  (Output to the display only)",
                        "  (2)  File     (Output to the display and a file)",
                        "  (3)  Printer  (Output to the display and the printer)",
                        "  (0)  Return to the main menu", "", ""}) {
    m.emplace_back(l);
  }
  return m;
}

template <class... V>
std::vector<std::string> cat(const V&... parts) {
  std::vector<std::string> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

// ---- OUTPUT ---------------------------------------------------------------

TEST_F(Config, OutputFileThenDisplayStopsTheFile) {
  const std::string a = path("a.txt");
  // The first call reads the choice 2 and the name, the second the choice 1.
  Program r("2\n" + a + "\n1\n");
  r.output(0);
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  r.s.report.line("first");
  r.output(0);
  EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>("nul").view());
  r.s.report.line("second");
  // "second" was written after the switch to the display, so it must be missing here.
  EXPECT_EQ(slurp(a), "first\n");
  const std::vector<std::string> want = cat(
      output_menu(), std::vector<std::string>{" Enter the filespec for your output file.", "", ""},
      output_menu());
  EXPECT_EQ(r.lines(), want);
}

TEST_F(Config, OutputSameFileContinuesAndZeroChangesNothing) {
  const std::string a = path("a.txt");
  // Old contents show how the file is opened: the first choice replaces them, while choosing the
  // file again while it is open must not.
  write(a, "old report\n");
  Program r("2\n" + a + "\n0\n2\n" + a + "\n");
  r.output(0);
  r.s.report.line("one");
  r.output(0);  // 0: the file stays open and keeps receiving
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  r.s.report.line("two");
  r.output(0);  // the same name again: output continues after the earlier lines
  r.s.report.line("three");
  EXPECT_EQ(slurp(a), "one\ntwo\nthree\n");
}

TEST_F(Config, OutputMenuShownAnewForOtherAnswers) {
  // An empty file name selects the display only.
  Program r("5\nx\n-1\n2\n\n");
  // Starts with an open file, since a session that is already on "nul" would not show the change.
  r.open_report(path("a.txt"));
  r.output(0);
  EXPECT_EQ(r.s.setup.OUTFILE, "nul");
  EXPECT_EQ(r.s.report.name(), "nul");
  EXPECT_EQ(r.lines(),
            cat(output_menu(), output_menu(), output_menu(), output_menu(),
                std::vector<std::string>{" Enter the filespec for your output file.", "", ""}));
}

TEST_F(Config, OutputSilentCalls) {
  const std::string a = path("a.txt");
  const std::string printed = path("printed.txt");
  // The printer is a shell command that copies its input to a file, so the test can read what was
  // printed. The key 1 is for the one call that asks, at the end.
  Program r("1\n", {"sh", "-c", "cat > '" + printed + "'"});

  r.s.setup.OUTFILE = a;
  r.output(2);
  EXPECT_EQ(r.s.report.name(), a);
  r.s.report.line("to the file");

  r.output(3);
  EXPECT_EQ(r.s.setup.OUTFILE, "prn");
  r.s.report.line("to the printer");

  r.s.setup.OUTFILE = "NUL";
  r.output(1);
  EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>("nul").view());
  EXPECT_TRUE(r.lines().empty());  // silent: nothing on the display
  EXPECT_EQ(slurp(a), "to the file\n");
  // Read after the switch to the display, which ends the printer's stream; before that the copy
  // might not be complete.
  EXPECT_EQ(slurp(printed), "to the printer\n");

  // A device code out of range asks, and the code becomes 0.
  int devsel = 7;
  // Called directly, with a variable of its own, to see the code that comes back.
  OUTPUT(r.s, devsel, r.s.setup.OUTFILE);
  EXPECT_EQ(devsel, 0);
  EXPECT_EQ(r.lines(), output_menu());
}

TEST_F(Config, OutputThatCannotOpenKeepsTheOldDestination) {
  const std::string a = path("a.txt");
  const std::string missing = path("no/such/folder/r.txt");
  Program r("2\n" + missing + "\n\n3\n\n", {"gasz-no-such-spooler"});
  // A working destination is opened first, as the test is about keeping it through two failures.
  r.open_report(a);
  r.output(0);
  r.output(0);
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  EXPECT_EQ(r.s.report.name(), a);
  r.s.report.line("still here");
  EXPECT_EQ(slurp(a), "still here\n");

  // Each failure is a pause with a message naming what could not be opened.
  std::vector<std::string> got = r.lines();
  // Two menus of 33 lines, the three lines that ask for the name and two messages: 71. The file
  // message follows the first menu and the question, at index 33 + 3 = 36.
  ASSERT_EQ(got.size(), 2 * output_menu().size() + 3 + 2);
  const std::string file_msg = got[output_menu().size() + 3];
  const std::string printer_msg = got.back();
  EXPECT_EQ(file_msg[0], ' ');
  EXPECT_NE(file_msg.find(missing), std::string::npos) << file_msg;
  EXPECT_NE(printer_msg.find("gasz-no-such-spooler"), std::string::npos) << printer_msg;

  // The silent call of a load with a name that cannot be opened.
  Program q("\n");
  q.open_report(a);
  // The load has already overwritten the name before this call. It must go back to that of the
  // report still open, or the setup would name a file that receives nothing.
  q.s.setup.OUTFILE = missing;
  q.output(2);
  EXPECT_EQ(q.s.setup.OUTFILE, a);
  EXPECT_EQ(q.s.report.name(), a);
}

// ---- STATUS ---------------------------------------------------------------

std::vector<std::string> status_lines(Program& r) {
  STATUS(r.s, r.s.setup.OUTFILE, r.s.setup.GROSSMTH);
  return r.lines();
}

TEST(Status, DetailedScreens) {
  // One Enter for each of the two screens.
  Program r("\n\n");
  r.s.setup.METHSEL = 1;
  r.s.setup.XCOMP[0] = 90;
  // 90 + 9.9 = 99.9, so the notice about normalizing belongs on the first screen.
  r.s.setup.XCOMP[13] = 9.9;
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
  // Taken from the function that makes the table, so this test checks where the table stands, not
  // its text.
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
  const Case cases[] = {
      {1, 60, 40, false},                                                 // exactly 100
      {1, 60, 40 + 4e-10, false},                                         // within 5E-10
      {1, 60, 40 + 1e-9, true},   {1, 60, 39.9, true}, {1, 0, 0, false},  // nothing entered
      {2, 60, 39.9, false},  // the gross method never normalizes
  };
  for (const Case& c : cases) {
    Program r("\n\n");
    r.s.setup.METHSEL = c.method;
    // The gross case needs an input method too; the detailed cases leave it at 0.
    r.s.setup.GROSSMTH = c.method == 2 ? 1 : 0;
    r.s.setup.XCOMP[0] = c.a;
    r.s.setup.XCOMP[1] = c.b;
    const std::vector<std::string> got = status_lines(r);
    // A line must match in full, so other text about normalizing does not count.
    const bool shown =
        std::find(got.begin(), got.end(), " COMPONENTS WILL BE NORMALIZED") != got.end();
    EXPECT_EQ(shown, c.notice) << c.method << " " << c.a << " + " << c.b;
  }
}

// The second screen of a gross setup, without its 25 empty lines.
std::vector<std::string> gross_screen(Program& r) {
  const std::vector<std::string> all = status_lines(r);
  const auto first_pause = std::find(all.begin(), all.end(), " Press Enter to continue.");
  // Skips the line of the first pause and the 25 empty lines after it. The screen must have paused
  // at least once for this to point into the vector.
  return std::vector<std::string>(first_pause + 26, all.end());
}

TEST(Status, GrossScreens) {
  Program r("\n\n");
  SETUPREC& st = r.s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 1;
  st.TREFHV = 298.15;
  st.TREFDR = 273.15;
  st.PREF = 0.101325;
  st.HVGROSS = 40;
  st.RELDEN = 0.6;
  st.XGROSS = {0.9, 0.05, 0.01, 0, 0};
  st.TMIN = 263, st.TMAX = 338, st.PMAX = 12;
  const std::vector<std::string> all = status_lines(r);
  EXPECT_EQ(all[25], " CURRENT SELECTED METHOD:  GROSS CHARACTERIZATION METHOD 1");
  // The first screen starts at index 25, after the empty lines, and its range block at 32.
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
  EXPECT_EQ(std::vector<std::string>(all.end() - 9, all.end()), method1);

  // Method 2 shows nitrogen instead of the heating value; CO alone brings both lines.
  Program q("\n\n");
  // Starts from the same setup, so the differences on the screen come from the method and the CO
  // alone.
  q.s.setup = st;
  q.s.setup.GROSSMTH = 2;
  // A fraction of 0.005 is shown as 0.500000 percent, and the H2 line appears with it although H2
  // is 0.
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
  EXPECT_EQ(gross_screen(q), method2);
}

TEST(Status, EngineeringUnitsAndLongOutputName) {
  Program r("\n\n");
  SETUPREC& st = r.s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 2;
  st.TMIN = 263, st.TMAX = 338, st.PMAX = 12;
  // These are labels: the limits stay stored in K and MPa and are converted when shown.
  st.TUNIT = "F";
  st.PUNIT = "psia";
  st.DUNIT = "lbmol/ft^3";
  st.HUNIT = "Btu/ft^3";
  // 64 characters, four more than the screen has room for, so "tail" must be cut off.
  const std::string name = std::string(60, 'a') + "tail";
  const std::vector<std::string> all = status_lines(r);
  EXPECT_EQ(all[29], "    OUTPUT DEVICE:  nul" + blanks(57));  // STATUS shows its argument
  Program q("\n\n");
  q.s.setup = st;
  // The name goes in as an argument while the setup keeps its own, which shows which of the two is
  // displayed.
  STATUS(q.s, FixedText<80>(name), 2);
  const std::vector<std::string> got = q.lines();
  EXPECT_EQ(got[29], "    OUTPUT DEVICE:  " + std::string(60, 'a'));
  EXPECT_EQ(got[30], "    UNITS SYSTEM :  psia" + blanks(8) + "F" + blanks(11) + "lbmol/ft^3  " +
                         "Btu/ft^3" + blanks(16));
  // 263 K = 13.73 F, 338 K = 148.73 F, 12 MPa = 1740.45 psia.
  EXPECT_EQ(got[33], "    TEMPERATURE:  13.73 TO   148.73 F         ");
  EXPECT_EQ(got[34], "    PRESSURE:      0.00 TO  1740.45 psia      ");
}

// ---- the setup file format --------------------------------------------------

std::string labelled(const std::string& value, const std::string& label) {
  // The label starts right after column 39. The value may have at most 39 characters: the
  // subtraction is unsigned, and a longer one would ask for a huge number of blanks.
  return value + blanks(39 - value.size()) + label;
}

// The 38 lines of a saved detailed setup of pure methane in SI units.
std::vector<std::string> methane_file() {
  // The indexes that other tests rely on: 0 to 2 are the selections, 3 to 5 the table head, 6 to
  // 26 the 21 components, 27 is empty, and 28 to 37 are the gross fields.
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
    // One blank fewer before a two-digit number keeps the names in line. The names start with
    // component 2, hence the offset of 2.
    std::string row = (id < 10 ? "     " : "    ") + std::to_string(id) + "    " + names[id - 2];
    // The number field is columns 30 to 39, so the text is padded to 29 characters and a value of
    // 10 follows.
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

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// Sets what differs from a new record; the output file "nul" and units selection 1 in the expected
// text are the record's defaults.
SETUPREC methane() {
  SETUPREC st;
  st.METHSEL = 1;
  st.XCOMP[0] = 100;
  return st;
}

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
  // Each unit is padded to 10 characters before the padding to the label column. The rest of the
  // file moves down by four lines.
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
  st.TREFHV = 298.15;
  st.PREF = 1000;
  st.RELDEN = 0.6;
  st.XGROSS = {0.9, 0.05, 0.01, 0.002, 0.003};
  // The split is at the line feed, so each line still ends in the carriage return, as the
  // comparison of the output name shows.
  const std::vector<std::string> l = split(format_setup_file(st));
  ASSERT_EQ(l.size(), 38u);
  EXPECT_EQ(l[1], std::string(39, 'o') + "Output file              \r");
  EXPECT_EQ(l[2].substr(0, 1), "0");
  // With 6 decimals 1000 needs 11 characters and the field has 10, so one decimal is given up.
  // Larger values go over to an exponent.
  EXPECT_EQ(l[6].substr(29, 10), "1000.00000");
  EXPECT_EQ(l[7].substr(29, 10), " -0.500000");
  EXPECT_EQ(l[8].substr(29, 10), "1.2346e+11");
  // Rounded to four digits the largest double would be 1.798e+308, which cannot be read back as a
  // double.
  EXPECT_EQ(l[9].substr(29, 10), "1.797e+308");  // cut, not rounded past the largest double
  EXPECT_EQ(l[29].substr(0, 12), "  298.150000");
  // This field is 12 wide with 8 decimals; 1000.00000000 would take 13 characters, so 7 decimals
  // remain.
  EXPECT_EQ(l[31].substr(0, 12), "1000.0000000");
  EXPECT_EQ(l[33].substr(0, 12), "  0.60000000");
  EXPECT_EQ(l[34].substr(0, 12), "  0.00000000");  // input method 1: nitrogen is computed
  EXPECT_EQ(l[35].substr(0, 12), "  1.00000000");
  EXPECT_EQ(l[36].substr(0, 12), "  0.20000000");
  EXPECT_EQ(l[37].substr(0, 12), "  0.30000000");

  // ... and the load reads every one of them back.
  SetupFile f;
  ASSERT_EQ(parse_setup_file(format_setup_file(st), f), SetupFileError::none);
  // The 12 was stored as 0, and the load takes 0 for the first system.
  EXPECT_EQ(f.UNITSEL, 1);
  EXPECT_EQ(f.OUTFILE, std::string(39, 'o'));
  EXPECT_EQ(f.XCOMP[0], 1000);
  EXPECT_EQ(f.XCOMP[1], -0.5);
  EXPECT_EQ(f.XCOMP[2], 1.2346e11);
  EXPECT_EQ(f.XCOMP[3], 1.797e308);
  EXPECT_EQ(f.PREF, 1000);
  // The methane fraction has no line in the file, so the 0.9 does not come back.
  EXPECT_EQ(f.XGROSS[0], 0);
  // The file holds percents and the load divides by 100, so the expected value is formed the same
  // way and can be compared exactly. For 0.3 percent the division may differ from 0.003 in the
  // last bit, hence the looser comparison below.
  EXPECT_EQ(f.XGROSS[1], 1.0 / 100);
  EXPECT_DOUBLE_EQ(f.XGROSS[3], 0.003);
}

TEST(SetupFile, ReadingRules) {
  std::vector<std::string> l = methane_file();
  l[0] = "   1";  // free format; no label
  l[1] = "report.txt";
  l[2] = "4";
  // Without its blank the field reads 90000000; no point is written, so the last six digits are
  // decimals and the value is 90.
  l[6] = "     1    METHANE            90 000000";  // blanks count for nothing
  l[7] = "     2    ETHANE              5000000";   // implied decimals: 5
  l[8] = "     3    PROPANE";                       // short line: 0
  l[9] = "     4    ISOBUTANE          2.5";        // with a point: as written
  // 25 with six implied decimals is 0.000025, and the exponent -1 makes it 0.0000025.
  l[10] = "     5    N-BUTANE            25E-1";    // exponent with implied decimals
  l[28] = "3";                                      // GROSSMTH from columns 1 to 5
  l[29] = "  273150000";                            // 273.15 with 6 implied decimals
  // The field ends at column 12, so the word after it is not read as part of the number.
  l[31] = "    10132500 anything";                  // PREF: 8 implied decimals
  // Fewer implied decimals than the 8 a save writes. A saved value has its point, so this matters
  // just for fields written without one.
  l[33] = "6";                                      // RELDEN: 6 implied decimals
  l[34] = "";                                       // blank: 0
  // 250000000 with eight implied decimals is 2.5 percent, which is stored as the fraction 0.025.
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
  // Removes the carriage return and line feed of the last line, two characters.
  last.resize(last.size() - 2);
  EXPECT_EQ(parse_setup_file(last, f), SetupFileError::none);
}

TEST(SetupFile, BrokenFiles) {
  const std::vector<std::string> good = methane_file();
  // A case replaces one line of a good file, shortens the file, or does both.
  struct Case {
    const char* what;
    int line;  // replaced, or -1: the file is cut after line `cut`
    std::string text;
    int cut;
    SetupFileError want;
  };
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
      {"letters in a number field", 6, "     1    METHANE            1OO.000000", 0,
       SetupFileError::invalid_input},
      {"a sign alone", 31, "-", 0, SetupFileError::invalid_input},
      {"two points", 31, "1.2.3", 0, SetupFileError::invalid_input},
      {"a point in the integer field", 28, "  1.5", 0, SetupFileError::invalid_input},
      {"not a number", 36, "nan", 0, SetupFileError::invalid_input},
      {"too large for a double", 34, "1E999", 0, SetupFileError::invalid_input},
  };
  for (const Case& c : cases) {
    std::vector<std::string> l = good;
    if (c.line >= 0) l[c.line] = c.text;
    // A cut of 0 means the whole file when a line is replaced, but an empty file when none is. The
    // custom units case does both: it selects 5 and then ends after five lines, before the four
    // labels are complete.
    if (c.cut > 0 || c.line < 0) l.resize(c.cut);
    std::string text = crlf(l);
    // This text mixes line ends and blanks, which the joined lines cannot produce, so it is set
    // directly.
    if (std::string(c.what) == "only blank lines") text = "\r\n  \r\n\n";
    SetupFile f;
    EXPECT_EQ(parse_setup_file(text, f), c.want) << c.what;
  }
}

// ---- CONFIG on files ------------------------------------------------------

// What a load must leave alone when it fails.
void expect_same(const SETUPREC& a, const SETUPREC& b) {
  EXPECT_EQ(a.METHSEL, b.METHSEL);
  EXPECT_EQ(a.GROSSMTH, b.GROSSMTH);
  EXPECT_EQ(a.UNITSEL, b.UNITSEL);
  EXPECT_EQ(a.OUTFILE, b.OUTFILE);
  EXPECT_EQ(a.PUNIT, b.PUNIT);
  EXPECT_EQ(a.TUNIT, b.TUNIT);
  EXPECT_EQ(a.XCOMP, b.XCOMP);
  EXPECT_EQ(a.XGROSS, b.XGROSS);
  EXPECT_EQ(a.RELDEN, b.RELDEN);
  EXPECT_EQ(a.ZB, b.ZB);
}

const std::string kPrompt = "    Configuration Filename <conf.sav> : ";
// Defined after kPrompt in the same file, so the string is ready when this vector is initialized.
const std::vector<std::string> kPromptLines = {"", "", "", kPrompt};

// Changes the working directory of the process for as long as the object lives. The old one is
// stored before the change, and it is restored at the end of the test body, before TearDown
// removes the directory.
struct Cwd {
  explicit Cwd(const fs::path& p) : old(fs::current_path()) { fs::current_path(p); }
  ~Cwd() { fs::current_path(old); }
  fs::path old;
};

TEST_F(Config, PromptDefaultNameAndCancel) {
  // The default file name has no folder, so the file is written wherever the process stands.
  Cwd here(dir);
  // One line for each of the five calls: three saves, then two loads.
  Program r("\nnul\nNul\n\nNUL\n");
  r.s.setup = methane();
  r.config(9);  // Enter: CONF.SAV
  EXPECT_EQ(slurp(dir / "CONF.SAV"), crlf(methane_file()));
  r.config(9);  // nul: nothing happens
  r.config(9);  // Nul is a file name
  EXPECT_EQ(slurp(dir / "Nul"), crlf(methane_file()));
  // Changed after the save, so that the 100 found below can only have come from the file.
  r.s.setup.XCOMP[0] = 50;
  r.config(10);  // Enter: CONF.SAV again
  EXPECT_EQ(r.s.setup.XCOMP[0], 100);
  r.config(10);  // NUL: no load
  EXPECT_EQ(r.lines(), cat(kPromptLines, kPromptLines, kPromptLines, kPromptLines, kPromptLines));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // The order of a directory listing is not specified, so the names are sorted before they are
  // compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"CONF.SAV", "Nul"}));  // no temporary file left
}

TEST_F(Config, LoadPromptsAgainUntilAFileOpens) {
  write(dir / "a.sav", crlf(methane_file()));
  // A file that does not exist, then a directory, then the good file: three prompts with no
  // message between them.
  Program r(path("missing.sav") + "\n" + dir.string() + "\n" + path("a.sav") + "\n");
  r.config(10);
  EXPECT_EQ(r.lines(), cat(kPromptLines, kPromptLines, kPromptLines));
  EXPECT_EQ(r.s.setup.METHSEL, 1);
  EXPECT_GT(r.s.setup.ZB, 0.99);  // the set-up ran
}

TEST_F(Config, LoadErrorsLeaveEverythingAsItWas) {
  std::vector<std::string> cut = methane_file();
  // The composition has been read when this file ends, so the failure comes late enough to show a
  // setup filled in while reading.
  cut.resize(27);  // ends after the composition table
  write(dir / "cut.sav", crlf(cut));
  std::vector<std::string> star = methane_file();
  // A valid output name ahead of the bad line: the load must not open that file before the rest
  // has proved readable.
  star[1] = labelled(path("other.txt"), "Output file              ");
  star[2] = "*";
  write(dir / "star.sav", crlf(star));

  Program r(path("cut.sav") + "\n\n" + path("star.sav") + "\n\n");
  SETUPREC& st = r.s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 2;
  st.UNITSEL = 3;
  st.XGROSS = {0.86, 0.13, 0.01, 0, 0};
  st.RELDEN = 0.66;
  st.ZB = 0.99;
  r.open_report(path("report.txt"));
  // A copy, since st refers to the setup that the load works on.
  const SETUPREC before = st;
  r.config(10);
  expect_same(st, before);
  r.config(10);
  expect_same(st, before);
  EXPECT_EQ(r.s.report.name(), path("report.txt"));
  EXPECT_FALSE(fs::exists(dir / "other.txt"));
  EXPECT_EQ(
      r.lines(),
      cat(kPromptLines,
          std::vector<std::string>{" Error:  Premature end of file in configuration file"},
          kPromptLines, std::vector<std::string>{" Error:  Invalid input in configuration file"}));
}

TEST_F(Config, LoadOpensTheOutputDevice) {
  const std::string printed = path("printed.txt");
  const std::string long_name = path(std::string(60, 'r'));
  struct Case {
    std::string stored;
    std::string opened;
  };
  // Any spelling of a name stands for itself except that "NUL" becomes "nul"; a path longer than
  // its field of 39 is opened by its first 39 characters.
  const Case cases[] = {
      {"NUL", "nul"},
      {"prn", "prn"},
      {long_name, long_name.substr(0, 39)},
      {path("no/such/r.txt"), "nul"},  // cannot be opened: a message, and the stream stays
  };
  for (const Case& c : cases) {
    std::vector<std::string> l = methane_file();
    // Cut or padded here because the long name would not fit what labelled accepts.
    l[1] = c.stored.substr(0, 39) + (c.stored.size() < 39 ? blanks(39 - c.stored.size()) : "") +
           "Output file              ";
    write(dir / "a.sav", crlf(l));
    // The second Enter is for the message of the name that cannot be opened; the other cases leave
    // it unread.
    Program r(path("a.sav") + "\n\n", {"sh", "-c", "cat > '" + printed + "'"});
    r.config(10);
    EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>(c.opened).view()) << c.stored;
    EXPECT_EQ(r.s.report.name(), c.opened);
  }
}

TEST_F(Config, UnitsSelectionZeroLoadsAsSI) {
  // Left at the units menu with 0 while custom labels were in use.
  Program r(path("a.sav") + "\n" + path("a.sav") + "\n");
  r.s.setup = methane();
  r.s.setup.UNITSEL = 0;
  r.s.setup.PUNIT = "bar";
  r.s.setup.TUNIT = "C";
  r.config(9);
  // The save stores the 0 as it is. The labels "bar" and "C" are not kept, since the labels are
  // written for custom units and not for this selection.
  EXPECT_EQ(split(slurp(path("a.sav")))[2], labelled("0", "Units selection          ") + "\r");
  r.config(10);
  EXPECT_EQ(r.s.setup.UNITSEL, 1);
  // The labels must follow the selection; the old ones would show SI values under "bar" and "C".
  EXPECT_EQ(r.s.setup.PUNIT, "MPa");
  EXPECT_EQ(r.s.setup.TUNIT, "K");
}

TEST_F(Config, SaveAndLoadRefuseTheReportFile) {
  const std::string report = path("report.txt");
  Program r(report + "\n\n" + report + "\n\n");
  r.s.setup = methane();
  r.open_report(report);
  // Content to lose: a save over the open report would replace this line with a setup.
  r.s.report.line("results");
  r.config(9);
  r.config(10);
  EXPECT_EQ(slurp(report), "results\n");
  const std::vector<std::string> got = r.lines();
  // A prompt of 4 lines and a message for each of the two calls. Save and load refuse with the
  // same text.
  ASSERT_EQ(got.size(), 10u);
  EXPECT_NE(got[4].find(report), std::string::npos) << got[4];
  EXPECT_EQ(got[4], got[9]);
}

TEST_F(Config, SaveThatCannotWriteKeepsTheOldFile) {
  fs::create_directory(dir / "folder");
  // Two different failures: no folder to write to, and a target that the finished file cannot
  // replace.
  Program r(path("no/such/a.sav") + "\n\n" + path("folder") + "\n\n");
  r.s.setup = methane();
  r.config(9);
  r.config(9);  // a folder of that name: the rename fails, the folder stays
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  std::vector<std::string> got = r.lines();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_NE(got[4].find(path("no/such/a.sav")), std::string::npos) << got[4];
  EXPECT_NE(got[9].find(path("folder")), std::string::npos) << got[9];
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // The folder alone: the temporary file of the failed rename has been removed.
  EXPECT_EQ(files, std::vector<std::string>{"folder"});
}

TEST_F(Config, LoadedSetupsThatCannotBeCharacterizedLeaveNoMethod) {
  struct Case {
    const char* what;
    int line;
    std::string text;
    std::string message;
  };
  std::vector<std::string> gross = methane_file();
  // Turns the methane file into a valid gross setup of method 1; each case then spoils one line of
  // it or of the original.
  gross[0] = "2";
  gross[6] = "     1    METHANE              0.000000";
  gross[28] = "    1";
  gross[29] = "  298.150000";
  gross[30] = "  273.150000";
  gross[31] = "  0.10132500";
  gross[32] = "   40.000000";
  gross[33] = "  0.60000000";
  gross[35] = "  1.00000000";
  const Case cases[] = {
      {"no component", 6, "     1    METHANE              0.000000",
       " ***GAS CANNOT BE CHARACTERIZED IN SETUP, CHECK GAS COMPOSITION"},
      {"gross input method 3", 28, "    3",
       " ***INVALID GROSS INPUT METHOD IN SETUP, CHECK GAS DESCRIPTION"},
  };
  for (const Case& c : cases) {
    // The first case needs the detailed method, where an empty composition is what fails.
    std::vector<std::string> l = std::string(c.what) == "no component" ? methane_file() : gross;
    l[c.line] = c.text;
    write(dir / "a.sav", crlf(l));
    Program r(path("a.sav") + "\n\n");
    r.config(10);
    // These files read without error and fail in the set-up that follows. The old setup is not
    // restored then; the method goes back to 0, so no calculation can start on a gas without
    // results.
    EXPECT_EQ(r.s.setup.METHSEL, 0) << c.what;
    EXPECT_EQ(r.s.setup.GROSSMTH, 0) << c.what;
    EXPECT_EQ(r.lines().back(), c.message) << c.what;
  }

  // Method 1 with a heating value too high for the relative density conflicts.
  gross[32] = "  200.000000";
  write(dir / "a.sav", crlf(gross));
  Program r(path("a.sav") + "\n\n\n\n");
  r.config(10);
  EXPECT_EQ(r.s.setup.METHSEL, 0);
  EXPECT_EQ(r.s.setup.GROSSMTH, 0);
}

// ---- round trips ----------------------------------------------------------

// Saves a, loads the file into a fresh program and compares what matters.
void round_trip(const fs::path& file, SETUPREC a) {
  Program first(file.string() + "\n");
  first.s.setup = a;
  int ierr = 0;
  // Run before the save so that the first program holds ZB, DB and the other results the second is
  // compared with. The record came in by value, so the caller's copy is not affected.
  SETUP(first.s, a.GROSSMTH, ierr);
  ASSERT_EQ(ierr, 0);
  first.config(9);
  // Kept because the second save goes to the same file and overwrites it.
  const std::string saved = slurp(file);

  Program second(file.string() + "\n");
  second.config(10);
  const SETUPREC& x = first.s.setup;
  const SETUPREC& y = second.s.setup;
  EXPECT_EQ(y.METHSEL, x.METHSEL);
  EXPECT_EQ(y.GROSSMTH, x.GROSSMTH);
  EXPECT_EQ(y.UNITSEL, x.UNITSEL);
  EXPECT_EQ(y.PUNIT, x.PUNIT);
  EXPECT_EQ(y.TUNIT, x.TUNIT);
  EXPECT_EQ(y.DUNIT, x.DUNIT);
  EXPECT_EQ(y.HUNIT, x.HUNIT);
  // Compared exactly: the decimals in the file must bring back the same doubles, or the results
  // below would drift from one save to the next.
  EXPECT_EQ(y.XCOMP, x.XCOMP);
  EXPECT_EQ(y.XGROSS, x.XGROSS);
  EXPECT_EQ(y.ZB, x.ZB);
  EXPECT_EQ(y.DB, x.DB);
  EXPECT_EQ(y.MRMIX, x.MRMIX);
  EXPECT_EQ(y.TMAX, x.TMAX);
  // One calculation on both sides also covers coefficients that the fields above do not show.
  EXPECT_EQ(DCALC(second.s, 6, 288.15), DCALC(first.s, 6, 288.15));
  EXPECT_EQ(second.lines(), kPromptLines);  // a good load shows nothing more

  // A second save of the loaded setup writes the same file.
  second.in.str(file.string() + "\n");
  // New text does not reset the stream's state; if the earlier reading had reached the end, the
  // next read would fail without this.
  second.in.clear();
  second.config(9);
  EXPECT_EQ(slurp(file), saved);
}

TEST_F(Config, RoundTrips) {
  SETUPREC detailed;
  detailed.METHSEL = 1;
  // The entries add up to 100, so this setup goes through without normalizing.
  detailed.XCOMP = {96.4, 1.9, 0.45, 0.1, 0.11, 0.05, 0.03, 0.06, 0, 0, 0,
                    0,    0.6, 0.3,  0,   0,    0,    0,    0,    0, 0};
  round_trip(dir / "detailed.sav", detailed);

  SETUPREC big = detailed;  // an entry of 1000 fills its field with fewer decimals
  // Still exact with five decimals. The sum is now far above 100, so the two set-ups must also
  // normalize alike.
  big.XCOMP[0] = 1000;
  round_trip(dir / "big.sav", big);

  SETUPREC gross1;
  gross1.METHSEL = 2;
  // The file holds no computed nitrogen for this method, so the load's set-up has to arrive at the
  // same fraction by itself.
  gross1.GROSSMTH = 1;
  gross1.TREFHV = 298.15;
  gross1.TREFDR = 273.15;
  gross1.PREF = 0.101325;
  gross1.HVGROSS = 40;
  gross1.RELDEN = 0.6;
  gross1.XGROSS = {0, 0, 1.0 / 100, 0, 0};
  round_trip(dir / "gross1.sav", gross1);

  SETUPREC gross2 = gross1;
  gross2.GROSSMTH = 2;
  gross2.RELDEN = 0.66;
  // Fractions as the gross input forms them from the percents typed.
  gross2.XGROSS = {0, 13.0 / 100, 1.0 / 100, 0.1 / 100, 0.2 / 100};
  // Custom units, so the four label lines take part in this round trip.
  gross2.UNITSEL = 5;
  gross2.PUNIT = "bar";
  gross2.TUNIT = "C";
  gross2.DUNIT = "kg/m^3";
  gross2.HUNIT = "kJ/dm^3";
  round_trip(dir / "gross2.sav", gross2);
}

}  // namespace
}  // namespace gasz::frontend
