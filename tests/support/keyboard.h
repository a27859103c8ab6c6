// Keyboard, DosKeyboard: the menu routines on a scripted keyboard.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "menus/session.h"
#include "tests/support/folders.h"
#include "tests/support/text.h"

namespace gasz::testing {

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
  menus::Session s;
};

using Keyboard = BasicKeyboard<console::PlainConsole>;
using DosKeyboard = BasicKeyboard<console::DosConsole>;

}  // namespace gasz::testing
