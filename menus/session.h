// Session: the state of one run of the program, the settings record, the
// console, the report stream and the two methods. Every menu routine takes it first.
// The record holds what the selected method's set-up published (SETUP copies it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/report.h"
#include "detail/detail.h"
#include "gross/gross.h"
#include "record/setuprec.h"
#include "units/units.h"

namespace gasz::menus {

struct Session {
  explicit Session(console::Console& console, std::vector<std::string> spooler = {"lp"})
      : con(console), report(std::move(spooler)) {
    con.before_input = [this] { report_checkpoint(); };
  }
  ~Session() { con.before_input = nullptr; }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  console::Console& con;
  SETUPREC setup;
  console::ReportStream report;
  detail::DetailMethod det;
  gross::GrossMethod grs;

  // UNITS with the molar mass of the current gas and the console for its messages.
  double units(double x, std::string_view v, std::string_view u1, std::string_view u2) {
    return units::UNITS(x, v, u1, u2, setup.MRMIX, con);
  }
  // A result or header line: to the display, then the same to the report stream.
  void both(std::string_view record) {
    con.line(record);
    report.line(record);
  }
  void both_free(std::string_view text) {
    con.free(text);
    report.free(text);
  }
  // Flushes the report stream (before every prompt and pause, at the end of a
  // table). The first write that failed is said once, by a pause; the stream
  // is on "nul" from then on, and OUTFILE says so, so that the setup view and a
  // save tell the truth and the session goes on.
  void report_checkpoint() {
    report.flush();
    if (std::optional<std::string> e = report.take_error()) {
      if (report.name() == "nul") setup.OUTFILE = "nul";
      con.pause(" Error:  " + *e + "; the report is incomplete, and goes to nul from here on");
    }
  }
};

}  // namespace gasz::menus
