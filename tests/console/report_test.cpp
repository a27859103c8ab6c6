// The report stream on "nul", on files and on a spooler pipe.
#include "console/report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gasz::console {
namespace {

namespace fs = std::filesystem;

// Each test gets a new directory of its own, removed with everything in it afterwards, so tests
// cannot meet each other's files.
class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a string it can write to, and the name is
    // only final after the call.
    std::string pattern = (fs::temp_directory_path() / "gasz_report_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& leaf) const { return (dir / leaf).string(); }
  // Reading through a separate stream shows what has really reached the file, not what the report
  // still holds back.
  static std::string slurp(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file when write
  // returns.
  static void write(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path dir;
};

TEST_F(Report, NulDiscardsInAnyCase) {
  std::string a = path("a.txt");
  ReportStream r;
  // A stream that was never opened already discards its output.
  EXPECT_EQ(r.name(), "nul");
  ASSERT_TRUE(r.open(a, nullptr));
  r.line("kept");
  // Case and trailing blanks do not count in the name. Opening nul also ends the output to a.txt,
  // so only the first line is left there.
  for (const char* nul : {"NUL", "Nul  ", "nul"}) {
    ASSERT_TRUE(r.open(nul, nullptr)) << nul;
    r.line("dropped");
    r.free("dropped");
  }
  r.close();
  EXPECT_EQ(slurp(a), "kept\n");
}

TEST_F(Report, ExistingFileIsTruncatedOnlyByTheFirstWrite) {
  std::string a = path("a.txt");
  write(a, "old contents\n");
  {
    ReportStream r;
    ASSERT_TRUE(r.open(a, nullptr));
    // Opening alone must not touch an existing file; a report that stays empty leaves the old one
    // as it was.
    EXPECT_EQ(slurp(a), "old contents\n");
  }
  EXPECT_EQ(slurp(a), "old contents\n");  // opened and closed without output
  {
    ReportStream r;
    ASSERT_TRUE(r.open(a + "   ", nullptr));
    // The trailing blanks are removed from the name, so no second file with blanks in its name
    // appears.
    EXPECT_EQ(r.name(), a);
    r.line("new");
    r.free("free");
  }  // the destructor closes
  // free puts a blank before its text, and line writes the text as it is.
  EXPECT_EQ(slurp(a), "new\n free\n");

  std::string fresh = path("fresh.txt");
  ReportStream r;
  ASSERT_TRUE(r.open(fresh, nullptr));
  EXPECT_TRUE(fs::exists(fresh));  // created at once
}

TEST_F(Report, SameNameContinuesOtherNameClosesTheOld) {
  std::string a = path("a.txt"), b = path("b.txt");
  ReportStream r;
  ASSERT_TRUE(r.open(a, nullptr));
  r.line("1");
  // This must count as the same file. Opened anew, it would be truncated at the next write and
  // only the 2 would remain.
  ASSERT_TRUE(r.open(a + "  ", nullptr));
  r.line("2");
  ASSERT_TRUE(r.open(b, nullptr));
  // The first file is read without a call of close, so opening b must have written out and closed
  // a.
  EXPECT_EQ(slurp(a), "1\n2\n");
  r.line("3");
  r.close();
  EXPECT_EQ(slurp(b), "3\n");
  EXPECT_EQ(slurp(a), "1\n2\n");
}

TEST_F(Report, FailedOpenKeepsTheOldStream) {
  std::string a = path("a.txt");
  ReportStream r;
  ASSERT_TRUE(r.open(a, nullptr));
  r.line("before");
  std::string err;
  std::string missing = path("no_such_dir/x.txt");
  EXPECT_FALSE(r.open(missing, &err));
  EXPECT_EQ(err, "Cannot open report file '" + missing + "': No such file or directory");
  err.clear();
  EXPECT_FALSE(r.open(dir.string(), &err));  // a directory
  EXPECT_NE(err.find(dir.string()), std::string::npos) << err;
  // Neither failed attempt replaced the name or the stream, so the next line goes on in the same
  // file, behind \"before\".
  EXPECT_EQ(r.name(), a);
  EXPECT_TRUE(r.is_file(a));
  r.line("after");
  r.close();
  EXPECT_EQ(slurp(a), "before\nafter\n");
}

TEST_F(Report, IsFile) {
  fs::create_directory(dir / "sub");
  std::string a = path("sub/a.txt");
  ReportStream r;
  EXPECT_FALSE(r.is_file("nul"));
  ASSERT_TRUE(r.open(a, nullptr));
  EXPECT_TRUE(r.is_file(a));
  EXPECT_TRUE(r.is_file(a + "  "));
  // The comparison goes by the file a path leads to and not by its spelling, so . and .. in it
  // make no difference.
  EXPECT_TRUE(r.is_file(path("sub/./a.txt")));
  EXPECT_TRUE(r.is_file(path("sub/../sub/a.txt")));
  EXPECT_FALSE(r.is_file(path("sub/b.txt")));
  ASSERT_TRUE(r.open("nul", nullptr));
  EXPECT_FALSE(r.is_file(a));
}

TEST_F(Report, PrinterPipesToTheSpooler) {
  std::string out = path("printed.txt");
  {
    // The constructor takes the spooler as a program with its arguments. The shell here copies
    // whatever it is sent into a file that can be read back.
    ReportStream r({"sh", "-c", "cat > '" + out + "'"});
    ASSERT_TRUE(r.open("PRN ", nullptr));
    EXPECT_FALSE(r.is_file("PRN"));
    r.line("page line");
    r.free("free line");
  }  // closing waits for the spooler, so its output is complete here
  EXPECT_EQ(slurp(out), "page line\n free line\n");
}

TEST_F(Report, PrinterSameNameContinues) {
  std::string out = path("printed.txt");
  // The shell's > empties the file each time a spooler starts. A second one at the second open
  // would leave only b, so the result proves that a single process got both lines.
  ReportStream r({"sh", "-c", "cat > '" + out + "'"});
  ASSERT_TRUE(r.open("prn", nullptr));
  r.line("a");
  ASSERT_TRUE(r.open("prn  ", nullptr));
  r.line("b");
  r.close();
  EXPECT_EQ(slurp(out), "a\nb\n");
}

TEST_F(Report, MissingSpoolerFailsCleanly) {
  std::string a = path("a.txt");
  ReportStream r({"gasz-no-such-spooler"});
  ASSERT_TRUE(r.open(a, nullptr));
  std::string err;
  // The missing program must show up when the printer is opened, while the old stream can still be
  // kept, and not at the first write.
  EXPECT_FALSE(r.open("prn", &err));
  EXPECT_NE(err.find("gasz-no-such-spooler"), std::string::npos) << err;
  EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
  EXPECT_EQ(r.name(), a);
  r.line("still here");
  r.close();
  EXPECT_EQ(slurp(a), "still here\n");
}

TEST_F(Report, LinesReachTheFileAtAFlush) {
  const std::string a = path("a.txt");
  write(a, "old\n");
  ReportStream r;
  ASSERT_TRUE(r.open(a, nullptr));
  r.line("one");
  r.free("two");
  EXPECT_EQ(slurp(a), "old\n");  // the old text stays until the first flush
  r.flush();
  EXPECT_EQ(slurp(a), "one\n two\n");
  r.line("three");
  r.flush();
  EXPECT_EQ(slurp(a), "one\n two\nthree\n");
  EXPECT_FALSE(r.take_error());
}

// The same file by another name continues; nothing is truncated a second time.
TEST_F(Report, SameFileByAnotherNameContinues) {
  const std::string a = path("r.txt");
  // Joining with . keeps it in the path, so the two names differ as text but lead to one file.
  const std::string other = (dir / "." / "r.txt").string();
  ReportStream r;
  ASSERT_TRUE(r.open(a, nullptr));
  r.line("1");
  r.flush();
  ASSERT_TRUE(r.open(other, nullptr));
  // The name follows the latest spelling although the output goes on in the file already open.
  EXPECT_EQ(r.name(), other);
  r.line("2");
  r.close();
  EXPECT_EQ(slurp(a), "1\n2\n");
}

// Every failure is found at a flush (or at the close, for the spooler's exit),
// given out once, and leaves the stream on "nul".
TEST_F(Report, WriteFailuresAreReportedOnceAndEndTheOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> spooler;
    std::string destination;
    std::string reason;
  };
  const Case cases[] = {
      {"full device", {"lp"}, "/dev/full", "report file '/dev/full': No space left on device"},
      {"spooler fails", {"sh", "-c", "cat >/dev/null; exit 3"}, "prn", "ended with status 3"},
      {"spooler reads nothing", {"true"}, "prn", "the print spooler 'true': Broken pipe"},
  };
  for (const Case& c : cases) {
    ReportStream r(c.spooler);
    ASSERT_TRUE(r.open(c.destination, nullptr)) << c.what;
    // With its line break each line has 51 bytes, about 1 MB in all, far more than a pipe usually
    // holds. A spooler that reads nothing is therefore noticed.
    for (int i = 0; i < 20000; ++i) r.line("a line of a long report, long enough to fill pipes");
    r.flush();
    // For the full device and the broken pipe this line comes after the failure. It must be
    // dropped without a second error.
    r.line("more");
    r.close();
    const std::optional<std::string> e = r.take_error();
    ASSERT_TRUE(e) << c.what;
    EXPECT_NE(e->find(c.reason), std::string::npos) << *e;
    // Taking the error also clears it, so the second call has nothing to give.
    EXPECT_FALSE(r.take_error()) << c.what;
    EXPECT_EQ(r.name(), "nul");
  }
  // Nothing of that changed what SIGPIPE does to the process.
  struct sigaction now;
  // With a null new action sigaction only reads the setting. The default action for SIGPIPE ends
  // the process, so the stream has to survive a broken pipe without leaving the signal changed.
  ASSERT_EQ(sigaction(SIGPIPE, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(Report, FifoWithoutReaderIsRefusedCharacterDevicesAreWritten) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ReportStream r;
  std::string err;
  // Opening a FIFO for writing normally waits for a reader, which would hang the test here.
  EXPECT_FALSE(r.open(fifo, &err));  // at once, not after a reader comes
  EXPECT_NE(err.find(fifo), std::string::npos) << err;
  EXPECT_EQ(r.name(), "nul");
  for (const char* device : {"/dev/null", "/dev/stdout"}) {
    ASSERT_TRUE(r.open(device, &err)) << err;
    // One line and a flush are enough to bring a write error to light, so the check below covers a
    // real write.
    r.line("");
    r.flush();
    EXPECT_FALSE(r.take_error()) << device;
  }
}

}  // namespace
}  // namespace gasz::console
