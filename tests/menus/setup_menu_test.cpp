// CONFIG on scripted keyboard lines and real files: the file name prompt, the
// save, the load and round trips.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "setupfile/setup_file.h"
#include "tests/support/check_gases.h"
#include "tests/support/keyboard.h"
#include "tests/support/setup_file_lines.h"

namespace gasz::menus {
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

// ---- what a save may replace and a load may read ---------------------------

// Targets that exist and are not a regular file are refused and left as they were.
TEST_F(Files, SaveRefusesWhatIsNoRegularFile) {
  write_file(dir / "plain.sav", "old\n");
  ASSERT_EQ(::link(path("plain.sav").c_str(), path("hard.sav").c_str()), 0);
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  std::vector<std::string> targets = {"hard.sav", "fifo", "folder"};
  // A null device of our own: only root may make one, and CI is root.
  if (::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) targets.push_back("null");
  for (const std::string& t : targets) {
    struct stat before, after;
    ASSERT_EQ(::lstat(path(t).c_str(), &before), 0) << t;
    Keyboard r(path(t) + "\n\n");
    r.s.setup = methane();
    CONFIG(r.s, 9);
    ASSERT_EQ(::lstat(path(t).c_str(), &after), 0) << t;
    EXPECT_EQ(after.st_ino, before.st_ino) << t;
    EXPECT_EQ(after.st_mode, before.st_mode) << t;
    EXPECT_NE(r.lines().back().find(" Error:  Cannot save the setup to " + path(t) + ": "),
              std::string::npos)
        << r.lines().back();
  }
  EXPECT_EQ(slurp(dir / "plain.sav"), "old\n");
}

// Through a symbolic link the file it names is replaced, keeping its mode; the
// link stays a link. A dangling one creates its target.
TEST_F(Files, SaveWritesThroughLinksAndKeepsTheMode) {
  fs::create_directory(dir / "real");
  write_file(dir / "real" / "a.sav", "old\n");
  ASSERT_EQ(::chmod(path("real/a.sav").c_str(), 0640), 0);
  fs::create_symlink("real/a.sav", dir / "link.sav");
  fs::create_symlink("real/new.sav", dir / "dangling.sav");
  Keyboard r(path("link.sav") + "\n" + path("dangling.sav") + "\n");
  r.s.setup = methane();
  CONFIG(r.s, 9);
  CONFIG(r.s, 9);
  EXPECT_TRUE(fs::is_symlink(dir / "link.sav"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.sav"));
  EXPECT_EQ(slurp(dir / "real" / "a.sav"), crlf(methane_file()));
  EXPECT_EQ(slurp(dir / "real" / "new.sav"), crlf(methane_file()));
  EXPECT_EQ(fs::status(dir / "real" / "a.sav").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(r.lines(), concat(kPromptLines, kPromptLines));
}

// The program was written for a file system that ignores case.
TEST_F(Files, NamesFoundIgnoringCase) {
  WorkingDir here(dir);
  Keyboard r("conf.sav\n\nCONF.SAV\n");
  r.s.setup = methane();
  CONFIG(r.s, 9);  // typed in lower case
  r.s.setup.XCOMP[0] = 50;
  CONFIG(r.s, 10);  // Enter: CONF.SAV finds conf.sav
  EXPECT_EQ(r.s.setup.XCOMP[0], 100);
  CONFIG(r.s, 9);  // a save to the other case overwrites the same file
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"conf.sav"});

  // Two candidates: neither is guessed, and the name stays missing.
  write_file(dir / "Two.sav", crlf(methane_file()));
  write_file(dir / "TWO.sav", crlf(methane_file()));
  Keyboard two("two.sav\nnul\n");
  CONFIG(two.s, 10);
  EXPECT_EQ(two.s.setup.METHSEL, 0);
  EXPECT_EQ(two.lines(), concat(kPromptLines, kPromptLines));
}

// A FIFO would wait for a writer forever: a message, and the prompt again.
TEST_F(Files, LoadRefusesAFifoWithoutWaiting) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  Keyboard r(path("fifo") + "\n\nnul\n");
  CONFIG(r.s, 10);
  EXPECT_EQ(r.lines(), concat(kPromptLines,
                              std::vector<std::string>{" Error:  Cannot open " + path("fifo") +
                                                       ": Not a regular file"},
                              kPromptLines));
}

// Typed names with control characters, a setup naming itself as the report
// file, a report name longer than the stored field: refused with a message,
// nothing written, the session as it was.
TEST_F(Files, RefusedNamesAndSetups) {
  const std::string self = path("self.sav");
  std::vector<std::string> l = methane_file();
  l[1] = labelled(self, "Output file              ");
  write_file(self, crlf(l));
  write_file(dir / "a.sav", "old\n");
  struct Case {
    const char* what;
    int option;
    std::string keys;
    std::string outfile;
    std::string message;
  };
  const std::string long_report = path(std::string(40, 'r'));
  const Case cases[] = {
      {"NUL in a save name", 9, path("a.sav") + std::string(1, '\0') + "x\n\n", "nul",
       " Error:  A file name may not hold control characters"},
      {"tab in a load name", 10, path("a.sav") + "\t\n\n", "nul",
       " Error:  A file name may not hold control characters"},
      {"setup naming itself", 10, self + "\n\n", "nul",
       " Error:  " + self + " names itself as the report file; the setup was not loaded"},
      {"report name too long", 9, path("a.sav") + "\n\n", long_report,
       " Error:  The report file name is longer than the 39 characters a setup file holds; "
       "choose a shorter one before saving"},
  };
  for (const Case& c : cases) {
    Keyboard r(c.keys);
    r.s.setup = methane();
    r.s.setup.OUTFILE = c.outfile;
    const SETUPREC before = r.s.setup;
    CONFIG(r.s, c.option);
    expect_same(r.s.setup, before);
    EXPECT_EQ(r.lines().back(), c.message) << c.what;
    EXPECT_EQ(slurp(dir / "a.sav"), "old\n") << c.what;
    EXPECT_EQ(slurp(self), crlf(l)) << c.what;
    EXPECT_FALSE(fs::exists(long_report)) << c.what;
  }
  Keyboard out("2\n" + path("r") + std::string(1, '\x1b') + "\n\n");
  int devsel = 0;
  OUTPUT(out.s, devsel);
  EXPECT_EQ(out.s.report.name(), "nul");
  EXPECT_EQ(out.lines().back(), " Error:  A file name may not hold control characters");
}

// A gas that cannot be characterized changes nothing: not the method, not the
// composition typed, not the report stream.
TEST_F(Files, FailedLoadLeavesTheSessionAsItWas) {
  std::vector<std::string> l = methane_file();
  l[1] = labelled(path("new_report.txt"), "Output file              ");
  l[6] = "     1    METHANE              0.000000";
  write_file(dir / "a.sav", crlf(l));
  Keyboard r(path("a.sav") + "\n\n");
  r.s.setup = methane();
  r.s.setup.XCOMP[1] = 2;
  int ierr = 0;
  SETUP(r.s, 0, ierr);
  ASSERT_EQ(ierr, 0);
  r.open_report(path("report.txt"));
  const SETUPREC before = r.s.setup;
  CONFIG(r.s, 10);
  expect_same(r.s.setup, before);
  EXPECT_EQ(r.s.report.name(), path("report.txt"));
  EXPECT_FALSE(fs::exists(path("new_report.txt")));
  EXPECT_EQ(r.lines().back(), " ***GAS CANNOT BE CHARACTERIZED IN SETUP, CHECK GAS COMPOSITION");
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
  gross1_inputs(gross1, {0, 0, 1.0 / 100, 0, 0});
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
}  // namespace gasz::menus
