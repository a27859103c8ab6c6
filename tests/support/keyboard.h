// Keyboard, DosKeyboard, TempDir, WorkingDir, InTempDir: the menu routines on a scripted keyboard, and the folders of the tests that touch files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "console/console.h"
#include "menus/session.h"
#include "tests/support/text.h"

namespace gasz::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test leaves its scope, passed or failed.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "gasz_test_") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& leaf) const { return (path_ / leaf).string(); }

 private:
  std::filesystem::path path_;
};

// The working folder changed for the life of the object and given back after,
// also when a failed assertion leaves the test early.
class WorkingDir {
 public:
  explicit WorkingDir(const std::filesystem::path& p) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(p);
  }
  ~WorkingDir() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
  }
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

 private:
  std::filesystem::path old_;
};

// A test in a temporary folder of its own: path(leaf) names a file in it.
class InTempDir : public ::testing::Test {
 protected:
  std::string path(const std::string& leaf) const { return tmp / leaf; }
  TempDir tmp{"gasz_files_"};
  const std::filesystem::path dir = tmp.path();
};

// Where the report stream of a scripted session goes at the start.
enum class Report {
  closed,   // nowhere until the test (or OUTPUT) opens it
  to_file,  // a file in a temporary folder of its own, read back by report()
};

// One session of the menu routines on keyboard lines: the keys typed in `in`,
// the screen in `out`.
template <class C>
struct BasicKeyboard {
  explicit BasicKeyboard(const std::string& keys = "", Report where = Report::closed,
                         std::vector<std::string> spooler = {"lp"})
      : in(keys), con(in, out), s(con, std::move(spooler)) {
    if (where == Report::to_file) {
      folder.emplace("gasz_report_");
      std::string err;
      if (!s.report.open(report_path(), &err)) ADD_FAILURE() << err;
    }
  }

  std::vector<std::string> lines() const { return split_lines(out.str()); }
  long count(const std::string& line) const {
    const std::vector<std::string> v = lines();
    return std::count(v.begin(), v.end(), line);
  }
  // The line `offset` after the first occurrence of `line`, or "<none>".
  std::string after(const std::string& line, int offset = 1) const {
    const std::vector<std::string> v = lines();
    const auto it = std::find(v.begin(), v.end(), line);
    if (it == v.end() || v.end() - it <= offset) return "<none>";
    return *(it + offset);
  }
  bool keys_used_up() { return in.peek() == std::char_traits<char>::eof(); }
  // New keyboard lines for the next routine called on the same session.
  void type(const std::string& keys) {
    in.str(keys);
    in.clear();
  }

  // The report stream on name, with OUTFILE naming it, as OUTPUT leaves them.
  void open_report(const std::string& name) {
    s.setup.OUTFILE = name;
    ASSERT_TRUE(s.report.open(name, nullptr)) << name;
  }

  // With Report::to_file: the report so far, the stream closed first.
  std::string report_path() const { return *folder / "report.txt"; }
  std::vector<std::string> report() {
    s.report.close();
    return split_lines(slurp(report_path()));
  }

  std::optional<TempDir> folder;
  std::istringstream in;
  std::ostringstream out;
  C con;
  frontend::Session s;
};

using Keyboard = BasicKeyboard<console::PlainConsole>;
using DosKeyboard = BasicKeyboard<console::DosConsole>;

}  // namespace gasz::testing
