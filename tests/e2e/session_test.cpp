// End-to-end sessions: scripted keyboard lines in, the exact screen lines out,
// for both renderings.
//
// For a session NAME in sessions/:
//   NAME.in             the keyboard lines
//   NAME.out            the screen lines of gasz32
//   NAME.dos.out        the screen lines of gasz16 (where a session checks it)
//   NAME.given.FILE     copied into the working folder as FILE before the run
//   NAME.file.FILE      FILE must hold exactly this after the run
// In .out and .file files: "@empty N" stands for N empty lines, "@include X"
// for the lines of sessions/X, "@dos-include X" for those lines without their
// first character (the carriage control), and "<CR>" for a carriage return.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menus/program.h"
#include "tests/support/folders.h"
#include "tests/support/text.h"

namespace fs = std::filesystem;

namespace {

fs::path sessions_dir() { return GASZ_SESSIONS_DIR; }

using gasz::testing::slurp;
using gasz::testing::split_lines;

void replace_all(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) {
    s.replace(pos, from.size(), to);
  }
}

std::vector<std::string> expand(const fs::path& p) {
  std::vector<std::string> out;
  for (std::string line : split_lines(slurp(p))) {
    if (line.rfind("@empty ", 0) == 0) {
      out.insert(out.end(), std::stoi(line.substr(7)), "");
    } else if (line.rfind("@dos-include ", 0) == 0) {
      // The same records as the DOS console shows them: carriage control taken off.
      for (const std::string& rec : expand(sessions_dir() / line.substr(13))) {
        out.push_back(rec.empty() ? rec : rec.substr(1));
      }
    } else if (line.rfind("@include ", 0) == 0) {
      std::vector<std::string> inc = expand(sessions_dir() / line.substr(9));
      out.insert(out.end(), inc.begin(), inc.end());
    } else {
      replace_all(line, "<CR>", "\r");
      out.push_back(line);
    }
  }
  return out;
}

std::string first_difference(const std::vector<std::string>& want,
                             const std::vector<std::string>& got) {
  const std::size_t n = std::min(want.size(), got.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (want[i] != got[i]) {
      return "line " + std::to_string(i + 1) + ":\n  want [" + want[i] + "]\n  got  [" + got[i] +
             "]";
    }
  }
  if (want.size() != got.size()) {
    return "line count: want " + std::to_string(want.size()) + ", got " +
           std::to_string(got.size()) + (got.size() > n ? "; next got [" + got[n] + "]" : "") +
           (want.size() > n ? "; next want [" + want[n] + "]" : "");
  }
  return {};
}

// Runs one session in a fresh working folder and checks its screens and files.
void run_session(const std::string& name, bool dos) {
  const fs::path dir = sessions_dir();
  const fs::path expected = dir / (name + (dos ? ".dos.out" : ".out"));
  const gasz::testing::TempDir folder("gasz_e2e_" + name + (dos ? "_dos_" : "_"));
  const fs::path& work = folder.path();
  const std::string given_prefix = name + ".given.";
  const std::string file_prefix = name + ".file.";
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string f = e.path().filename().string();
    if (f.rfind(given_prefix, 0) == 0) {
      fs::copy_file(e.path(), work / f.substr(given_prefix.size()));
    }
  }

  std::istringstream in(slurp(dir / (name + ".in")));
  std::ostringstream out;
  int status;
  {
    const gasz::testing::WorkingDir here(work);
    if (dos) {
      gasz::console::DosConsole con(in, out);
      status = gasz::menus::run_program(con);
    } else {
      gasz::console::PlainConsole con(in, out);
      status = gasz::menus::run_program(con);
    }
  }

  EXPECT_EQ(status, 0);
  const std::string diff = first_difference(expand(expected), split_lines(out.str()));
  EXPECT_TRUE(diff.empty()) << name << (dos ? " (gasz16)" : "") << ": " << diff;

  if (!dos) {
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string f = e.path().filename().string();
      if (f.rfind(file_prefix, 0) != 0) continue;
      const fs::path produced = work / f.substr(file_prefix.size());
      ASSERT_TRUE(fs::exists(produced)) << name << ": no file " << produced.filename();
      const std::string fdiff = first_difference(expand(e.path()), split_lines(slurp(produced)));
      EXPECT_TRUE(fdiff.empty()) << name << ", file " << produced.filename() << ": " << fdiff;
    }
  }
}

std::vector<std::string> sessions(const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(sessions_dir())) {
    const std::string f = e.path().filename().string();
    if (f.size() > suffix.size() &&
        f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0) {
      const std::string stem = f.substr(0, f.size() - suffix.size());
      if (stem.find('.') == std::string::npos) names.push_back(stem);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Gasz32Session : public testing::TestWithParam<std::string> {};
class Gasz16Session : public testing::TestWithParam<std::string> {};

TEST_P(Gasz32Session, ScreensAndFiles) { run_session(GetParam(), false); }
TEST_P(Gasz16Session, Screens) { run_session(GetParam(), true); }

std::string param_name(const testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(E2E, Gasz32Session, testing::ValuesIn(sessions(".out")), param_name);
INSTANTIATE_TEST_SUITE_P(E2E, Gasz16Session, testing::ValuesIn(sessions(".dos.out")), param_name);

}  // namespace
