// OUTPUT on scripted keyboard lines: the output menu, its silent calls and
// destinations that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "tests/support/keyboard.h"

namespace gasz::menus {
namespace {

namespace fs = std::filesystem;
using namespace gasz::testing;

using Files = InTempDir;

// OUTPUT with a device code; the code it leaves is of no interest here.
void output(Keyboard& r, int devsel) { OUTPUT(r.s, devsel); }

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

TEST_F(Files, OutputFileThenDisplayStopsTheFile) {
  const std::string a = path("a.txt");
  Keyboard r("2\n" + a +
             "\n"     // a file, named
             "1\n");  // then the display only
  output(r, 0);
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  r.s.report.line("first");
  output(r, 0);
  EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>("nul").view());
  r.s.report.line("second");
  EXPECT_EQ(slurp(a), "first\n");
  const std::vector<std::string> want = concat(
      output_menu(), std::vector<std::string>{" Enter the filespec for your output file.", "", ""},
      output_menu());
  EXPECT_EQ(r.lines(), want);
}

TEST_F(Files, OutputSameFileContinuesAndZeroChangesNothing) {
  const std::string a = path("a.txt");
  write_file(a, "old report\n");
  Keyboard r("2\n" + a +
             "\n"   // the file
             "0\n"  // back, nothing changed
             "2\n" +
             a + "\n");  // the same file again
  output(r, 0);
  r.s.report.line("one");
  output(r, 0);  // 0: the file stays open and keeps receiving
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  r.s.report.line("two");
  output(r, 0);  // the same name again: output continues after the earlier lines
  r.s.report.line("three");
  r.s.report.flush();  // what a prompt or the end of a table would do
  EXPECT_EQ(slurp(a), "one\ntwo\nthree\n");
}

TEST_F(Files, OutputMenuShownAnewForOtherAnswers) {
  // An empty file name selects the display only.
  Keyboard r(
      "5\nx\n-1\n"  // no such device, unreadable, negative: the menu again
      "2\n\n");     // a file with an empty name
  r.open_report(path("a.txt"));
  output(r, 0);
  EXPECT_EQ(r.s.setup.OUTFILE, "nul");
  EXPECT_EQ(r.s.report.name(), "nul");
  EXPECT_EQ(r.lines(),
            concat(output_menu(), output_menu(), output_menu(), output_menu(),
                   std::vector<std::string>{" Enter the filespec for your output file.", "", ""}));
}

TEST_F(Files, OutputSilentCalls) {
  const std::string a = path("a.txt");
  const std::string printed = path("printed.txt");
  Keyboard r("1\n", Report::closed, {"sh", "-c", "cat > '" + printed + "'"});

  r.s.setup.OUTFILE = a;
  output(r, 2);
  EXPECT_EQ(r.s.report.name(), a);
  r.s.report.line("to the file");

  output(r, 3);
  EXPECT_EQ(r.s.setup.OUTFILE, "prn");
  r.s.report.line("to the printer");

  r.s.setup.OUTFILE = "NUL";
  output(r, 1);
  EXPECT_EQ(r.s.setup.OUTFILE.view(), FixedText<80>("nul").view());
  EXPECT_TRUE(r.lines().empty());  // silent: nothing on the display
  EXPECT_EQ(slurp(a), "to the file\n");
  EXPECT_EQ(slurp(printed), "to the printer\n");

  // A device code out of range asks, and the code becomes 0.
  int devsel = 7;
  OUTPUT(r.s, devsel);
  EXPECT_EQ(devsel, 0);
  EXPECT_EQ(r.lines(), output_menu());
}

TEST_F(Files, OutputThatCannotOpenKeepsTheOldDestination) {
  const std::string a = path("a.txt");
  const std::string missing = path("no/such/folder/r.txt");
  Keyboard r("2\n" + missing +
                 "\n\n"    // a file in no folder, Enter at the message
                 "3\n\n",  // the printer that does not exist, Enter
             Report::closed, {"gasz-no-such-spooler"});
  r.open_report(a);
  output(r, 0);
  output(r, 0);
  EXPECT_EQ(r.s.setup.OUTFILE, a);
  EXPECT_EQ(r.s.report.name(), a);
  r.s.report.line("still here");
  r.s.report.flush();
  EXPECT_EQ(slurp(a), "still here\n");

  // Each failure is a pause with a message naming what could not be opened.
  std::vector<std::string> got = r.lines();
  ASSERT_EQ(got.size(), 2 * output_menu().size() + 3 + 2);
  const std::string file_msg = got[output_menu().size() + 3];
  const std::string printer_msg = got.back();
  EXPECT_EQ(file_msg[0], ' ');
  EXPECT_NE(file_msg.find(missing), std::string::npos) << file_msg;
  EXPECT_NE(printer_msg.find("gasz-no-such-spooler"), std::string::npos) << printer_msg;

  // The silent call of a load with a name that cannot be opened.
  Keyboard q("\n");
  q.open_report(a);
  q.s.setup.OUTFILE = missing;
  output(q, 2);
  EXPECT_EQ(q.s.setup.OUTFILE, a);
  EXPECT_EQ(q.s.report.name(), a);
}

// A report that cannot be written is said once, at the next prompt, and the
// session goes on with the report and OUTFILE on "nul".
TEST_F(Files, ReportWriteErrorIsSaidOnceAtTheNextPrompt) {
  Keyboard r("2\n/dev/full\n\nnext\nagain\n");
  int devsel = 0;
  OUTPUT(r.s, devsel);
  EXPECT_EQ(r.s.setup.OUTFILE, "/dev/full");
  r.s.report.line("a result");
  EXPECT_EQ(r.con.read_line(10), "next      ");  // the message's Enter came first
  EXPECT_EQ(r.s.setup.OUTFILE, "nul");
  EXPECT_EQ(r.s.report.name(), "nul");
  r.s.report.line("dropped");
  r.con.read_line(10);
  EXPECT_EQ(r.count(" Error:  Cannot write the report to report file '/dev/full': No space left "
                    "on device; the report is incomplete, and goes to nul from here on"),
            1);
}

}  // namespace
}  // namespace gasz::menus
