// Outcome, gasz, csv: the command-line tool run as a shell runs it, and its CSV read back,
// for the tests that drive the program from outside (GASZ_TOOL names the program).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/folders.h"

namespace gasz::testing {

struct Outcome {
  int rc = -1;
  std::string out, err;
};

#ifdef GASZ_TOOL
// Runs the tool with `args` (shell words) in `dir`, stdin from `input`.
inline Outcome gasz(const std::string& args,
                    const std::filesystem::path& dir = std::filesystem::temp_directory_path(),
                    const std::string& input = "/dev/null") {
  // Named by the process: CTest runs the tests side by side, often in one folder.
  const std::filesystem::path err = dir / ("stderr." + std::to_string(::getpid()) + ".txt");
  const std::string cmd = "cd '" + dir.string() + "' && " GASZ_TOOL " " + args + " <" + input +
                          " 2>'" + err.string() + "'";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = pclose(p);
  r.rc = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream e(err);
  std::stringstream ss;
  ss << e.rdbuf();
  r.err = ss.str();
  e.close();
  std::filesystem::remove(err);
  return r;
}

struct Refusal {
  std::string args, message;
};

// Each command line asked to write out.csv in `dir`: status 2, its message on stderr,
// and no file left behind.
inline void expect_refused(const std::vector<Refusal>& cases, const std::filesystem::path& dir) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = gasz(c.args + " -o out.csv", dir);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
  }
}
#endif

// Rows of comma-separated fields; a line ending in a comma ends in an empty field.
inline std::vector<std::vector<std::string>> csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> row;
    std::istringstream l(line);
    for (std::string f; std::getline(l, f, ',');) row.push_back(f);
    if (!line.empty() && line.back() == ',') row.emplace_back();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace gasz::testing
