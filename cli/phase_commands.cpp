// run_phase: gasz flash, dew and bubble, rows by GERG-2008's phase equilibria.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cli/columns.h"
#include "cli/commands.h"
#include "cli/gas_readers.h"
#include "cli/input.h"
#include "cli/parallel.h"
#include "cli/row_writer.h"
#include "cli/states.h"
#include "gasz/gerg2008.h"
#include "gasz/parse.h"
#include "phase/phase.h"
#include "phase/rows.h"
#include "record/components.h"

namespace gasz::cli {
namespace {

// The gas of a phase command: its composition in GERG-2008's order, the components it
// holds (by screen index, for the composition columns), and the units of T, P and D.
struct PhaseGas {
  phase::Composition z{};
  std::vector<int> present;
  double M = 0;
  std::string T_unit, P_unit, D_unit;
};

// Reads the gas, refuses inputs these commands can't use, and collects what the rows need. A
// method left empty or typed exactly as gerg2008 passes; any other text is refused rather than
// ignored.
PhaseGas read_phase_gas(const Request& request, const char* command) {
  const GasChoice choice = read_gas(request.gas);
  if (!choice.gas.has_composition)
    fail(std::string(command) +
         ": gross inputs have no composition; give the gas by -g, --gas-file or --setup");
  if (!request.method.empty() && request.method != "gerg2008")
    fail(std::string(command) + " computes by GERG-2008 always, not by -m " + request.method);
  std::string why;
  // The model gas is set up to let GERG-2008 accept or refuse the composition and to obtain M. It
  // is gone when this function returns; the phase calculations work from z alone.
  const std::unique_ptr<model::Gas> g =
      model::Gas::set_up(model::Method::gerg2008, choice.gas, why);
  if (!g) fail(why);
  PhaseGas pg;
  pg.M = g->M();
  // Two numberings meet here: c.gerg is the place in z, c.id - 1 the place in percent. The
  // composition columns later use c.id - 1 as an index into both kGasComponents and
  // parse::kComponents, so both tables must stay in the order of the ids, counted from 1.
  for (const ComponentInfo& c : kGasComponents) {
    pg.z[c.gerg] = choice.gas.percent[c.id - 1];
    if (choice.gas.percent[c.id - 1] > 0) pg.present.push_back(c.id - 1);
  }
  // Only the units are wanted, so the properties asked for are replaced in a copy. This fixes the
  // list as T, P, D, which the indices 0, 1 and 2 below depend on.
  OutputChoice units = request.output;
  units.props = "T,P,D";
  const model::Method gerg = model::Method::gerg2008;
  const Columns cols = read_columns(units, std::span(&gerg, 1), true);
  pg.T_unit = cols.list[0].unit;
  pg.P_unit = cols.list[1].unit;
  pg.D_unit = cols.list[2].unit;
  return pg;
}

// JSON rows use the plain key, CSV and tables the label: T with unit K gives the key T and the
// heading T[K].
Header unit_header(const std::string& key, const std::string& unit) {
  return {key, key + "[" + unit + "]"};
}

// Walks pg.present in the same order as composition_cells, so a heading and its cells stay in one
// column. Call both under the same condition, or the rows no longer fit the headings.
void composition_headers(std::vector<Header>& h, const PhaseGas& pg, const std::string& prefix) {
  for (int k : pg.present)
    h.push_back(unit_header(prefix + std::string(parse::kComponents[k].name), "-"));
}

// The mole fractions of the components present, in their columns' order.
void composition_cells(std::vector<Cell>& cells, const PhaseGas& pg, const phase::Composition& x,
                       bool given) {
  // With given false the row still gets one absent cell per component, which keeps its width, and
  // x is not read. Callers can then pass an empty composition or that of a phase the row doesn't
  // have.
  for (int k : pg.present)
    cells.push_back(given ? Cell::of(x[kGasComponents[k].gerg]) : Cell::absent());
}

// What a worker leaves for the calling thread. Messages travel with their rows because workers
// finish in any order, and writing to stderr from them would mix up the lines.
struct RowsOfPiece {
  Block block;
  bool failure = false;
  std::string messages;  // for stderr, in the order of the rows
};

// make(k) for every piece on up to `workers` threads, the rows taken in order.
bool write_pieces(std::size_t n, int workers, RowWriter& writer, Sink& sink,
                  const std::function<void(std::size_t, RowsOfPiece&)>& make) {
  // One slot per piece, sized before the threads start: each make writes to its own slot and the
  // vector never grows, so no lock is needed here. The failure flag, stderr, the writer's take and
  // the sink are used on the calling thread only.
  std::vector<RowsOfPiece> rows(n);
  bool failure = false;
  in_order(
      n, workers, [&](std::size_t k) { make(k, rows[k]); },
      [&](std::size_t k) {
        failure = failure || rows[k].failure;
        if (!rows[k].messages.empty()) std::cerr << rows[k].messages;
        writer.take(rows[k].block, sink);
        // Frees the piece's text and messages once they are written; otherwise the slots would
        // hold the whole output by the end of the run.
        rows[k] = RowsOfPiece{};
      });
  return failure;
}

// A value of a message, as short as it reads.
std::string shown(double x) {
  // Ten significant digits without trailing zeros: 300.0 reads 300 and 293.15 reads 293.15. Sign,
  // digits, point and exponent fit well within 32 characters.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", x);
  return buf;
}

// hardware_concurrency may return 0 when the number is not known; the result here is at least 1.
int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Gas, format and states are read before the sink is made, so a refusal among them comes before
// any heading is written. The result is the exit code from finish_rows.
int run_flash(const Request& request) {
  const PhaseGas pg = read_phase_gas(request, "flash");
  const Format format = output_format(request.output.format, request.output.file);
  States in;
  // The number of states isn't known until they are read, so reading takes all cores unless a
  // positive thread count was given. The workers below are chosen once in.count is known.
  read_run_states(request.states, in, request.threads > 0 ? request.threads : cores(),
                  request.gas.normalize);
  // The cells of each row must follow this order and number, in the failed branch too: the table
  // writer finds a cell's column only by counting.
  std::vector<Header> h = {
      unit_header("T", pg.T_unit),     unit_header("P", pg.P_unit),     {"phase", "phase"},
      unit_header("beta", "-"),        unit_header("D", pg.D_unit),     unit_header("Z", "-"),
      unit_header("D_vap", pg.D_unit), unit_header("D_liq", pg.D_unit), {"status", "status"}};
  if (request.output.compositions) {
    composition_headers(h, pg, "y.");
    composition_headers(h, pg, "x.");
  }
  Sink sink(request.output.file);
  const std::unique_ptr<RowWriter> writer = make_writer(format, h, request.output.digits);
  writer->start(sink);
  auto D = [&](double x) { return Cell::of(parse::from_internal("D", pg.D_unit, x, pg.M)); };
  // A positive request is used as it stands and 0 means all cores. With -1, 1000 states run on one
  // thread and 1001 on all cores.
  const int workers = request.threads > 0    ? request.threads
                      : request.threads == 0 ? cores()
                      : in.count > 1000      ? cores()
                                             : 1;
  const bool failure =
      write_pieces(in.pieces.size(), workers, *writer, sink, [&](std::size_t k, RowsOfPiece& out) {
        // One vector serves the whole piece, cleared for each row, so its memory is reused.
        std::vector<Cell> cells;
        writer->reserve(out.block, in.pieces[k].states.size());
        for (const model::State& s : in.pieces[k].states) {
          cells.clear();
          cells.push_back(Cell::of(parse::from_internal("T", pg.T_unit, s.T, pg.M)));
          cells.push_back(Cell::of(parse::from_internal("P", pg.P_unit, s.P, pg.M)));
          const phase::FlashRow row = phase::flash_row(pg.z, s.T, s.P, request.extrapolate);
          const phase::Flash& f = row.flash;
          if (row.done) {
            cells.push_back(Cell::of(phase::label_text(row.label)));
            // beta has a meaning only with two phases. The densities of vapour and liquid depend
            // instead on their own flags, so a single-phase row can still fill one of them.
            cells.push_back(f.two_phase ? Cell::of(f.beta) : Cell::absent());
            cells.push_back(D(f.D));
            cells.push_back(Cell::of(f.Z));
            cells.push_back(row.has_vapour ? D(f.vapour.D) : Cell::absent());
            cells.push_back(row.has_liquid ? D(f.liquid.D) : Cell::absent());
          } else {
            // Stands for phase, beta, D, Z, D_vap and D_liq; with T, P and status the row keeps
            // its nine cells. A new property column must be counted here as well.
            for (int c = 0; c < 6; ++c) cells.push_back(Cell::absent());
            if (!f.message.empty())
              out.messages += "gasz: flash at " + shown(s.T) + " K, " + shown(s.P) +
                              " MPa: " + f.message + "\n";
          }
          cells.push_back(Cell::of(status_text(row.status)));
          out.failure = out.failure || !row.done;
          if (request.output.compositions) {
            composition_cells(cells, pg, f.vapour.x, row.done && row.has_vapour);
            composition_cells(cells, pg, f.liquid.x, row.done && row.has_liquid);
          }
          writer->row(cells, out.block);
        }
      });
  return finish_rows(*writer, sink, failure);
}

int run_saturation(const Request& request, phase::Saturation kind) {
  const char* name = kind == phase::Saturation::dew ? "dew" : "bubble";
  const PhaseGas pg = read_phase_gas(request, name);
  // The two are equal when both are missing or both are given, and either case is refused.
  if (request.states.T.empty() == request.states.P.empty())
    fail(std::string(name) + ": give exactly one of -T (pressures) or -P (temperatures)");
  const bool at_T = !request.states.T.empty();
  std::vector<double> given;
  parse::Error err;
  const std::string& text = at_T ? request.states.T : request.states.P;
  if (!parse::values(text, at_T ? parse::Quantity::T : parse::Quantity::P, given, err))
    fail(std::string(at_T ? "-T " : "-P ") + text + ": " + refusal(err));
  const Format format = output_format(request.output.format, request.output.file);
  std::vector<Header> h = {unit_header("T", pg.T_unit),
                           unit_header("P", pg.P_unit),
                           {"branch", "branch"},
                           unit_header("D_feed", pg.D_unit),
                           unit_header("D_incipient", pg.D_unit),
                           {"status", "status"}};
  if (request.output.compositions) composition_headers(h, pg, "w.");
  Sink sink(request.output.file);
  const std::unique_ptr<RowWriter> writer = make_writer(format, h, request.output.digits);
  writer->start(sink);
  auto D = [&](double x) { return Cell::of(parse::from_internal("D", pg.D_unit, x, pg.M)); };
  auto T = [&](double x) { return Cell::of(parse::from_internal("T", pg.T_unit, x, pg.M)); };
  auto P = [&](double x) { return Cell::of(parse::from_internal("P", pg.P_unit, x, pg.M)); };
  const int workers = request.threads > 0    ? request.threads
                      : request.threads == 0 ? cores()
                      : given.size() > 1000  ? cores()
                                             : 1;
  // Each given value is a piece of its own, so k indexes both given and the slots. One value can
  // yield several rows, one for each point found.
  const bool failure =
      write_pieces(given.size(), workers, *writer, sink, [&](std::size_t k, RowsOfPiece& out) {
        const double v = given[k];
        const phase::SaturationPoints sp = at_T ? phase::saturation_pressure(kind, pg.z, v)
                                                : phase::saturation_temperature(kind, pg.z, v);
        std::vector<Cell> cells;
        // A calculation that ends well but finds no point is also a failure: its row gets the
        // no_root status and its message says that none exists.
        if (sp.status != phase::Status::ok || sp.points.empty()) {
          out.failure = true;
          // The given value stays in its own column and the one sought is left absent. The three
          // absent cells that follow are branch, D_feed and D_incipient.
          cells.push_back(at_T ? T(v) : Cell::absent());
          cells.push_back(at_T ? Cell::absent() : P(v));
          for (int c = 0; c < 3; ++c) cells.push_back(Cell::absent());
          cells.push_back(Cell::of(status_text(phase::status_of(
              sp.status == phase::Status::ok ? phase::Status::no_root : sp.status))));
          if (request.output.compositions) composition_cells(cells, pg, {}, false);
          writer->row(cells, out.block);
          out.messages += std::string("gasz: ") + name + " point at " + shown(v) +
                          (at_T ? " K: " : " MPa: ") +
                          (sp.message.empty() ? "none exists" : sp.message) + "\n";
          return;
        }
        for (const phase::SaturationPoint& p : sp.points) {
          cells.clear();
          cells.push_back(T(p.T));
          cells.push_back(P(p.P));
          cells.push_back(Cell::of(phase::branch_text(p.branch)));
          cells.push_back(D(p.D_feed));
          cells.push_back(D(p.D_incipient));
          cells.push_back(Cell::of(status_text(Status::ok)));
          if (request.output.compositions) composition_cells(cells, pg, p.w, true);
          writer->row(cells, out.block);
        }
      });
  return finish_rows(*writer, sink, failure);
}

}  // namespace

// Any command other than dew and bubble ends up in run_flash, so the caller must send only phase
// commands here.
int run_phase(const Request& request) {
  switch (request.command) {
    case Command::dew:
      return run_saturation(request, phase::Saturation::dew);
    case Command::bubble:
      return run_saturation(request, phase::Saturation::bubble);
    default:
      break;
  }
  return run_flash(request);
}

}  // namespace gasz::cli
