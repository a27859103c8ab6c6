// CONFIG on scripted keyboard lines and real files: the file name prompt, the
// save, the load and round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "menus/setup_file.h"
#include "tests/menus/setup_file_lines.h"
#include "tests/support/check_gases.h"
#include "tests/support/keyboard.h"

namespace gasz::frontend {
namespace {

namespace fs = std::filesystem;
using namespace gasz::testing;

using Files = InTempDir;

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
const std::vector<std::string> kPromptLines = {"", "", "", kPrompt};

TEST_F(Files, PromptDefaultNameAndCancel) {
  WorkingDir here(dir);
  Keyboard r(
      "\n"       // save to the default name
      "nul\n"    // save to nowhere
      "Nul\n"    // save to a file of that name
      "\n"       // load the default name
      "NUL\n");  // load nothing
  r.s.setup = methane();
  CONFIG(r.s, 9);  // Enter: CONF.SAV
  EXPECT_EQ(slurp(dir / "CONF.SAV"), crlf(methane_file()));
  CONFIG(r.s, 9);  // nul: nothing happens
  CONFIG(r.s, 9);  // Nul is a file name
  EXPECT_EQ(slurp(dir / "Nul"), crlf(methane_file()));
  r.s.setup.XCOMP[0] = 50;
  CONFIG(r.s, 10);  // Enter: CONF.SAV again
  EXPECT_EQ(r.s.setup.XCOMP[0], 100);
  CONFIG(r.s, 10);  // NUL: no load
  EXPECT_EQ(r.lines(),
            concat(kPromptLines, kPromptLines, kPromptLines, kPromptLines, kPromptLines));
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"CONF.SAV", "Nul"}));  // no temporary file left
}

TEST_F(Files, LoadPromptsAgainUntilAFileOpens) {
  write_file(dir / "a.sav", crlf(methane_file()));
  // A name that does not exist brings the prompt back in silence; one that
  // exists but is no regular file says so first.
  Keyboard r(path("missing.sav") + "\n" + dir.string() + "\n\n" + path("a.sav") + "\n");
  CONFIG(r.s, 10);
  EXPECT_EQ(r.lines(), concat(kPromptLines, kPromptLines,
                              std::vector<std::string>{" Error:  Cannot open " + dir.string() +
                                                       ": Is a directory"},
                              kPromptLines));
  EXPECT_EQ(r.s.setup.METHSEL, 1);
  // The set-up ran: the record is the one a set-up of the same gas publishes.
  Keyboard ref;
  ref.s.setup = methane();
  int ierr = 0;
  SETUP(ref.s, 0, ierr);
  EXPECT_EQ(r.s.setup.ZB, ref.s.setup.ZB);
  EXPECT_EQ(r.s.setup.MRMIX, ref.s.setup.MRMIX);
}

TEST_F(Files, LoadErrorsLeaveEverythingAsItWas) {
  std::vector<std::string> cut = methane_file();
  cut.resize(27);  // ends after the composition table
  write_file(dir / "cut.sav", crlf(cut));
  std::vector<std::string> star = methane_file();
  star[1] = labelled(path("other.txt"), "Output file              ");
  star[2] = "*";
  write_file(dir / "star.sav", crlf(star));

  Keyboard r(path("cut.sav") + "\n\n" + path("star.sav") + "\n\n");
  SETUPREC& st = r.s.setup;
  st.METHSEL = 2;
  st.GROSSMTH = 2;
  st.UNITSEL = 3;
  st.XGROSS = {0.86, 0.13, 0.01, 0, 0};
  st.RELDEN = 0.66;
  st.ZB = 0.99;
  r.open_report(path("report.txt"));
  const SETUPREC before = st;
  CONFIG(r.s, 10);
  expect_same(st, before);
  CONFIG(r.s, 10);
  expect_same(st, before);
  EXPECT_EQ(r.s.report.name(), path("report.txt"));
  EXPECT_FALSE(fs::exists(dir / "other.txt"));
  EXPECT_EQ(r.lines(),
            concat(kPromptLines,
                   std::vector<std::string>{" Error:  Premature end of file in configuration file"},
                   kPromptLines,
                   std::vector<std::string>{" Error:  Invalid input in configuration file"}));
}

TEST_F(Files, LoadOpensTheOutputDevice) {
  const std::string printed = path("printed.txt");
  const std::string long_name = path(std::string(60, 'r'));
  struct Case {
    std::string stored;
    std::string opened;
  };
  const Case cases[] = {
      {"NUL", "nul"},
      {"prn", "prn"},
      {long_name, long_name.substr(0, 39)},
      {path("no/such/r.txt"), "nul"},  // cannot be opened: a message, and the stream stays
  };
  for (const Case& c : cases) {
    std::vector<std::string> l = methane_file();
    l[1] = c.stored.substr(0, 39) + (c.stored.size() < 39 ? blanks(39 - c.stored.size()) : "") +
           "Output file              ";
    write_file(dir / "a.sav", crlf(l));
    Keyboard r(path("a.sav") + "\n\n", Report::closed, {"sh", "-c", "cat > '" + printed + "'"});
    CONFIG(r.s, 10);
    EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>(c.opened).view()) << c.stored;
    EXPECT_EQ(r.s.report.name(), c.opened);
  }
}

TEST_F(Files, UnitsSelectionZeroLoadsAsSI) {
  // Left at the units menu with 0 while custom labels were in use.
  Keyboard r(path("a.sav") + "\n" + path("a.sav") + "\n");
  r.s.setup = methane();
  r.s.setup.UNITSEL = 0;
  r.s.setup.PUNIT = "bar";
  r.s.setup.TUNIT = "C";
  CONFIG(r.s, 9);
  EXPECT_EQ(split_lines(slurp(path("a.sav")))[2],
            labelled("0", "Units selection          ") + "\r");
  CONFIG(r.s, 10);
  EXPECT_EQ(r.s.setup.UNITSEL, 1);
  EXPECT_EQ(r.s.setup.PUNIT, "MPa");
  EXPECT_EQ(r.s.setup.TUNIT, "K");
}

TEST_F(Files, SaveAndLoadRefuseTheReportFile) {
  const std::string report = path("report.txt");
  Keyboard r(report + "\n\n" + report + "\n\n");
  r.s.setup = methane();
  r.open_report(report);
  r.s.report.line("results");
  CONFIG(r.s, 9);
  CONFIG(r.s, 10);
  EXPECT_EQ(slurp(report), "results\n");
  const std::vector<std::string> got = r.lines();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_NE(got[4].find(report), std::string::npos) << got[4];
  EXPECT_EQ(got[4], got[9]);
}

TEST_F(Files, SaveThatCannotWriteKeepsTheOldFile) {
  fs::create_directory(dir / "folder");
  Keyboard r(path("no/such/a.sav") + "\n\n" + path("folder") + "\n\n");
  r.s.setup = methane();
  CONFIG(r.s, 9);
  CONFIG(r.s, 9);  // a folder of that name: the rename fails, the folder stays
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  std::vector<std::string> got = r.lines();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_NE(got[4].find(path("no/such/a.sav")), std::string::npos) << got[4];
  EXPECT_NE(got[9].find(path("folder")), std::string::npos) << got[9];
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"folder"});
}

TEST_F(Files, LoadedSetupsThatCannotBeCharacterizedLeaveNoMethod) {
  struct Case {
    const char* what;
    int line;
    std::string text;
    std::string message;
  };
  std::vector<std::string> gross = methane_file();
  gross[0] = "2";
  gross[6] = "     1    METHANE              0.000000";
  gross[28] = "    1";
  gross[29] = "  298.150000";
  gross[30] = "  273.150000";
  gross[31] = "  0.10132500";
  gross[32] = "   40.000000";
  gross[33] = "  0.60000000";
  gross[35] = "  1.00000000";
  // clang-format off
  const Case cases[] = {
      {"no component",         6,  "     1    METHANE              0.000000", " ***GAS CANNOT BE CHARACTERIZED IN SETUP, CHECK GAS COMPOSITION"},
      {"gross input method 3", 28, "    3",                                  " ***INVALID GROSS INPUT METHOD IN SETUP, CHECK GAS DESCRIPTION"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<std::string> l = std::string(c.what) == "no component" ? methane_file() : gross;
    l[c.line] = c.text;
    write_file(dir / "a.sav", crlf(l));
    Keyboard r(path("a.sav") + "\n\n");
    CONFIG(r.s, 10);
    EXPECT_EQ(r.s.setup.METHSEL, 0) << c.what;
    EXPECT_EQ(r.s.setup.GROSSMTH, 0) << c.what;
    EXPECT_EQ(r.lines().back(), c.message) << c.what;
  }

  // Method 1 with a heating value too high for the relative density conflicts.
  gross[32] = "  200.000000";
  write_file(dir / "a.sav", crlf(gross));
  Keyboard r(path("a.sav") + "\n\n\n\n");
  CONFIG(r.s, 10);
  EXPECT_EQ(r.s.setup.METHSEL, 0);
  EXPECT_EQ(r.s.setup.GROSSMTH, 0);
}

// ---- round trips ----------------------------------------------------------

// Saves a, loads the file into a fresh program and compares what matters.
void round_trip(const fs::path& file, SETUPREC a) {
  Keyboard first(file.string() + "\n");
  first.s.setup = a;
  int ierr = 0;
  SETUP(first.s, a.GROSSMTH, ierr);
  ASSERT_EQ(ierr, 0);
  CONFIG(first.s, 9);
  const std::string saved = slurp(file);

  Keyboard second(file.string() + "\n");
  CONFIG(second.s, 10);
  const SETUPREC& x = first.s.setup;
  const SETUPREC& y = second.s.setup;
  EXPECT_EQ(y.METHSEL, x.METHSEL);
  EXPECT_EQ(y.GROSSMTH, x.GROSSMTH);
  EXPECT_EQ(y.UNITSEL, x.UNITSEL);
  EXPECT_EQ(y.PUNIT, x.PUNIT);
  EXPECT_EQ(y.TUNIT, x.TUNIT);
  EXPECT_EQ(y.DUNIT, x.DUNIT);
  EXPECT_EQ(y.HUNIT, x.HUNIT);
  EXPECT_EQ(y.XCOMP, x.XCOMP);
  EXPECT_EQ(y.XGROSS, x.XGROSS);
  EXPECT_EQ(y.ZB, x.ZB);
  EXPECT_EQ(y.DB, x.DB);
  EXPECT_EQ(y.MRMIX, x.MRMIX);
  EXPECT_EQ(y.TMAX, x.TMAX);
  EXPECT_EQ(DCALC(second.s, 6, 288.15), DCALC(first.s, 6, 288.15));
  EXPECT_EQ(second.lines(), kPromptLines);  // a good load shows nothing more

  // A second save of the loaded setup writes the same file.
  second.in.str(file.string() + "\n");
  second.in.clear();
  CONFIG(second.s, 9);
  EXPECT_EQ(slurp(file), saved);
}

TEST_F(Files, RoundTrips) {
  SETUPREC detailed;
  detailed.METHSEL = 1;
  detailed.XCOMP = gasz::testing::kNaturalGas;
  round_trip(dir / "detailed.sav", detailed);

  SETUPREC big = detailed;  // an entry of 1000 fills its field with fewer decimals
  big.XCOMP[0] = 1000;
  round_trip(dir / "big.sav", big);

  SETUPREC gross1;
  gross1.METHSEL = 2;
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
  gross2.UNITSEL = 5;
  gross2.PUNIT = "bar";
  gross2.TUNIT = "C";
  gross2.DUNIT = "kg/m^3";
  gross2.HUNIT = "kJ/dm^3";
  round_trip(dir / "gross2.sav", gross2);
}

}  // namespace
}  // namespace gasz::frontend
