// add_envelope_command and run_envelope.
#include "cli/envelope_command.h"

#include <unistd.h>

#include <iostream>

#include "cli/gas_readers.h"
#include "cli/input.h"
#include "cli/row_writer.h"
#include "gasz/parse.h"
#include "phase/envelope.h"
#include "phase/rows.h"
#include "record/components.h"

namespace gasz::cli {
namespace {

// g/mol of a composition in GERG order.
double molar_mass(const phase::Composition& x) {
  double M = 0;
  // The sum is not divided by the total of x, so x must be mole fractions adding up to 1, not
  // percent.
  for (int i = 0; i < gerg::kComponents; ++i) M += x[i] * gerg::kComponentTable[i].M;
  return M;
}

// run_envelope reads none of these options, so they are refused rather than silently ignored.
void refuse_state_options(const Request& request) {
  if (!request.states.T.empty() || !request.states.P.empty() || !request.states.input.empty())
    fail("envelope: the curve has no states to give: -T, -P and -i are not taken");
  if (!request.output.props.empty()) fail("envelope: the columns are fixed: -p is not taken");
  if (!request.method.empty() && request.method != "gerg2008")
    fail("envelope: the envelope is computed by GERG-2008 only, not by -m " + request.method);
}

}  // namespace

CLI::App* add_envelope_command(CLI::App& app, Request& request) {
  CLI::App* sub = app.add_subcommand(
      "envelope",
      "the phase envelope by GERG-2008: dew curve, critical point, bubble curve, with the "
      "cricondentherm and cricondenbar, from 0.05 MPa back to 0.05 MPa");
  // The gas and output options are the tool's, before or after the word.
  sub->fallthrough();
  sub->add_flag("--compositions", request.output.compositions,
                "the incipient phase's mole fractions, w.NAME[-]");
  return sub;
}

int run_envelope(const Request& request) {
  refuse_state_options(request);
  // Only the gas is used from here on. A method named by a setup file has no effect, as the curve
  // is computed by GERG-2008 in any case.
  const GasChoice gas = read_gas(request.gas);
  if (!gas.gas.has_composition)
    fail("envelope: GERG-2008 needs the gas's composition; gross inputs have none");
  parse::OutputUnits units;
  // Units and format are settled before the trace, so a mistyped option ends the run before any
  // computing.
  if (parse::Error err; !parse::output_units(request.output.units, units, err))
    fail("--units " + request.output.units + ": " + refusal(err));
  const Format format = output_format(request.output.format, request.output.file);

  const phase::Composition z = phase::fractions_of_percent(gas.gas.percent);
  const phase::Envelope e = phase::envelope(z);
  // Only bad input stops here. Any other failure still lets the points found so far be written,
  // and is reported after the table.
  if (e.status == phase::Status::bad_input) fail("envelope: " + e.message);

  // An empty unit means that --units chose none for this property, so the fallback applies.
  auto label = [&](std::string_view prop, std::string_view fallback) {
    const std::string_view u = units.of(prop);
    return std::string(u.empty() ? fallback : u);
  };
  // The same labels go into the headers and into from_internal below, which keeps each printed
  // unit true to its numbers.
  const std::string uT = label("T", "K"), uP = label("P", "MPa"), uD = label("D", "mol/dm^3");
  std::vector<Header> headers = {{"kind", "kind"},
                                 {"T", "T[" + uT + "]"},
                                 {"P", "P[" + uP + "]"},
                                 {"D_vap", "D_vap[" + uD + "]"},
                                 {"D_liq", "D_liq[" + uD + "]"}};
  // Filled in one loop with the headers, so the w. cells of each row line up with their columns.
  // Components the feed lacks get no column, since a phase formed from the feed cannot contain
  // them.
  std::vector<int> present;  // GERG indices, in the order of --list-components
  if (request.output.compositions)
    for (const ComponentInfo& c : kGasComponents)
      if (z[c.gerg] > 0) {
        present.push_back(c.gerg);
        // Component ids count from 1, the table's index from 0.
        const std::string name(parse::kComponents[c.id - 1].name);
        headers.push_back({"w." + name, "w." + name + "[-]"});
      }

  const double Mz = molar_mass(z);
  const auto rows = [&](const RowWriter& writer, Block& block) {
    std::vector<Cell> cells;
    for (const phase::EnvelopePoint& p : e.points) {
      // Mass densities by each phase's own molar mass: the feed's, and the incipient phase's.
      const double Mw = molar_mass(p.w);
      // One phase has the feed's composition and the other is the incipient w. When the feed is
      // the vapour, D_vap goes with Mz and D_liq with Mw; otherwise they swap. A molar density of
      // 2 mol/dm^3 at 16 g/mol is 32 g/dm^3, so the wrong mass would skew a mass density.
      const double Mvap = p.feed_vapour ? Mz : Mw, Mliq = p.feed_vapour ? Mw : Mz;
      cells.clear();
      cells.push_back(Cell::of(phase::kind_text(p.kind)));
      cells.push_back(Cell::of(parse::from_internal("T", uT, p.T, Mz)));
      cells.push_back(Cell::of(parse::from_internal("P", uP, p.P, Mz)));
      cells.push_back(Cell::of(parse::from_internal("D", uD, p.D_vap, Mvap)));
      cells.push_back(Cell::of(parse::from_internal("D", uD, p.D_liq, Mliq)));
      for (int i : present) cells.push_back(Cell::of(p.w[i]));
      writer.row(cells, block);
    }
  };
  // A failed write returns its own code first, ahead of the trace's status.
  if (const int rc = write_table(request.output.file, format, headers, request.output.digits, rows);
      rc)
    return rc;
  // The rows are already out by now; the exit code 1 tells a script that the curve is not whole.
  if (e.status != phase::Status::ok) {
    std::cerr << "gasz: envelope: " << e.message << "\n";
    return 1;
  }
  return 0;
}

}  // namespace gasz::cli
