// TABLES2: option 4, a table of Z, Fpv or density over pressure rows and temperature columns.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "console/console.h"
#include "menus/ranges.h"
#include "menus/routines.h"
#include "setupfile/edit.h"
#include "units/units.h"

namespace gasz::menus {
namespace {

constexpr int kMaxColumns = 20;
constexpr int kDisplayWidth = 78;
constexpr std::size_t kCell = 11;
// The widest line written is the heading in the report: columns 1 to
// 11(n+1) + 12 for n = 20. The data rows reach 11(n+1) + 11, the underline
// 11(n+1). Beyond the last cell the line is blank.
constexpr std::size_t kTableLine = kCell * (kMaxColumns + 1) + 12;
static_assert(kTableLine == 243);

struct Columns {
  double TC[kMaxColumns];
  int n = 0;
};

// Every line of the table walks this sequence, so it is computed once.
Columns temperature_columns(const SETUPREC& st, double TSTART, double TEND, double TSTEP) {
  Columns c;
  double T = TSTART;
  while (below_temperature_range(st, T)) T += TSTEP;
  walk_range(T, TEND, TSTEP, st.TMAX, [&](double TC) {
    c.TC[c.n++] = TC;
    return c.n < kMaxColumns;
  });
  return c;
}

// The line buffer: blank-filled, columns numbered from 1.
struct TableLine {
  TableLine() { text.fill(' '); }
  void put(std::size_t column, std::string_view field) {
    assert(column >= 1 && column - 1 + field.size() <= kTableLine);
    std::copy(field.begin(), field.end(), text.begin() + (column - 1));
  }
  // An Ew.d field written straight into the line: a table row builds no strings.
  void put_e(std::size_t column, double x, int w, int d) {
    assert(column >= 1 && column - 1 + w <= kTableLine);
    setupfile::edit_e_to(text.data() + (column - 1), x, w, d);
  }
  std::string_view first(std::size_t width) const { return {text.data(), width}; }
  std::array<char, kTableLine> text;
};

void write_line(Session& s, const TableLine& line, std::size_t report_width) {
  s.con.free(line.first(kDisplayWidth));
  s.report.free(line.first(report_width));
}

void heading(Session& s, const Columns& c) {
  const SETUPREC& st = s.setup;
  const std::string_view unit = st.TUNIT.view().substr(0, 1);
  if (st.TUNIT == "C" || st.TUNIT == "F") {
    s.both(cat({" Pressure                        Temperature, ", console::kDegree, unit}));
  } else {
    s.both(cat({" Pressure                        Temperature, ", unit}));
  }

  const std::size_t full = kCell * (c.n + 1);
  TableLine line;
  line.put(2, st.PUNIT.str());
  for (int k = 1; k <= c.n; ++k) {
    const double Tu = s.units(c.TC[k - 1], "T", "K", st.TUNIT.view());
    line.put(kCell * k + 2, cat({setupfile::edit_f(Tu, 7, 3), "    "}));
  }
  write_line(s, line, full + 12);

  const std::string underline(kTableLine, '_');
  s.con.free(std::string_view(underline).substr(0, c.n >= 7 ? kDisplayWidth : full));
  s.report.free(std::string_view(underline).substr(0, full));
}

double first_row(const SETUPREC& st, double PSTART, double PSTEP) {
  double start = PSTART;
  while (start < st.PMIN) start += PSTEP;
  return start;
}

// The rows the table would have, counted by the walk that writes them, up to
// the first one past limit.
long count_rows(const SETUPREC& st, double PSTART, double PEND, double PSTEP, long limit) {
  long n = 0;
  walk_range(first_row(st, PSTART, PSTEP), PEND, PSTEP, st.PMAX,
             [&](double) { return ++n <= limit; });
  return n;
}

void rows(Session& s, int type, const Columns& c, double PSTART, double PEND, double PSTEP) {
  const SETUPREC& st = s.setup;
  const std::size_t full = kCell * (c.n + 1);
  const double start = first_row(st, PSTART, PSTEP);
  // The density label is looked up once a table, not once a cell.
  const units::DensityFromInternal density(st.DUNIT.view(), st.MRMIX);
  int row = 0;
  walk_range(start, PEND, PSTEP, st.PMAX, [&](double P) {
    // A spacer after every fifth row, when another follows.
    if (row > 0 && row % 5 == 0) s.both_free("           |");
    ++row;

    // One atmosphere in a gage unit comes back as a residue of the offset.
    double Pu = s.units(P, "P", "MPa", st.PUNIT.view());
    if (std::abs(Pu) < 5e-10) Pu = 0;
    TableLine line;
    line.put_e(1, Pu, 11, 6);
    for (int k = 1; k <= c.n; ++k) {
      const double TC = c.TC[k - 1];
      const double D = DCALC(s, P, TC);
      const double Z = P / (st.RGAS * D * TC);
      double v = Z;
      if (type == 2) v = std::sqrt(st.ZB / Z);
      if (type == 3) {
        v = density.valid() ? density.of(D) : s.units(D, "D", "mol/dm^3", st.DUNIT.view());
      }
      line.put_e(kCell * k + 2, v, 10, 6);  // after the blank the line starts with
    }
    line.put(12, "|");
    write_line(s, line, full + 11);
    return true;
  });
}

}  // namespace

void TABLES2(Session& s) {
  const SETUPREC& st = s.setup;
  int type = 0;
  for (;;) {
    s.con.clear(25);
    s.con.line("  Table options:");
    s.con.line("");
    s.con.line("  (1)  Compressibility Factor, Z");
    s.con.line("  (2)  Supercompressibility, Fpv");
    s.con.line("  (3)  Density");
    s.con.line("  (0)  Return to main menu");
    s.con.clear(2);
    if (std::optional<int> typed = s.con.read_int()) {
      type = *typed;
      break;
    }
  }
  if (type < 1 || type > 3) return;

  double TSTART = 0, TEND = 0, TSTEP = 0;
  temperature_range_menu(s);
  if (!read_range(s, TSTART, TEND, TSTEP, 1, RefusalShown::pause)) return;
  if (TEND < st.TMIN || TSTART > st.TMAX || TEND <= 0) {
    s.con.pause(" *** TEMPERATURE OUT OF BOUNDS ***");
    return;
  }
  double PSTART = 0, PEND = 0, PSTEP = 0;
  pressure_range_menu(s);
  if (!read_range(s, PSTART, PEND, PSTEP, 2, RefusalShown::pause)) return;
  if (PEND < st.PMIN || PSTART > st.PMAX) {
    s.con.pause(" *** PRESSURE OUT OF BOUNDS ***");
    return;
  }
  // The range limit bounds each walk, not the table: a million rows of 20
  // columns, each failed point with its solver messages, would write
  // gigabytes. What one option writes is bounded by its cells.
  const Columns c = temperature_columns(st, TSTART, TEND, TSTEP);
  const long cell_limit = static_cast<long>(kMaxTableCells);
  if (c.n > 0 && count_rows(st, PSTART, PEND, PSTEP, cell_limit / c.n) > cell_limit / c.n) {
    s.con.pause(kRangeRefusedText);
    return;
  }

  static constexpr const char* kTitles[3] = {
      "                            Compressibility Factors",
      "                          Supercompressibility Factors",
      "                               Densities",
  };
  s.both(kTitles[type - 1]);
  s.both("");
  STATUS2(s);
  s.con.pause();

  heading(s, c);
  rows(s, type, c, PSTART, PEND, PSTEP);

  s.report.line("");
  s.report.line("");
  s.report_checkpoint();  // the whole table is in the file before the pause
  s.con.pause();
}

}  // namespace gasz::menus
