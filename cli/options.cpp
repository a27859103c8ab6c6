// read_options, with the help text: the options in the order --help shows them.
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "cli/columns.h"
#include "cli/gas_readers.h"
#include "gasz/version.h"

namespace gasz::cli {
namespace {

constexpr const char* kAbout =
    "gasz: the compressibility factor, density and supercompressibility of a natural gas "
    "at given pressures and temperatures, by the detailed or the gross characterization "
    "method or by GERG-2008, and for the detailed method and GERG-2008 every "
    "thermodynamic property. Values may carry a unit: 290K 16.85C 62.3F 522R; 6MPa 6000kPa 60bar "
    "870.2psia "
    "855.5psig; a bare number is K or MPa.";

void add_gas_options(CLI::App& app, GasSpec& gas) {
  app.add_option("-g,--gas", gas.text,
                 "components by name or formula with mole percents or fractions");
  app.add_option("--gas-file", gas.file,
                 "the gas from a file: a JSON object or \"name value\" lines");
  app.add_option("--setup", gas.setup, "a setup file saved by gasz32/gasz16 (option 9)");
  app.add_option("--gross1", gas.gross1,
                 "gross method 1: HV (MJ/m^3 or with a unit),relative density,CO2 (mol %)");
  app.add_option("--gross2", gas.gross2, "gross method 2: relative density,N2 (mol %),CO2 (mol %)");
  app.add_option("--h2", gas.h2, "gross methods: hydrogen, mol %");
  app.add_option("--co", gas.co, "gross methods: carbon monoxide, mol %");
  app.add_option("--ref-T-hv", gas.ref_T_hv,
                 "gross methods: combustion reference temperature (298.15 K)");
  app.add_option("--ref-T-rd", gas.ref_T_rd,
                 "gross methods: flow reference temperature (273.15 K)");
  app.add_option("--ref-P", gas.ref_P, "gross methods: flow reference pressure (0.101325 MPa)");
}

void add_state_options(CLI::App& app, StatesSpec& states) {
  app.add_option("-T", states.T, "temperature: VALUE or START:END:STEP");
  app.add_option("-P", states.P, "pressure: VALUE or START:END:STEP (P varies fastest)");
  app.add_option("-i,--input", states.input,
                 "CSV of states (header e.g. T_K,P_MPa), or - for stdin");
}

void add_output_options(CLI::App& app, OutputSpec& out, bool props = true) {
  if (props)
    app.add_option("-p,--props", out.props,
                   "properties, default T,P,D,Z,Fpv; of " + property_names());
  app.add_option("-f,--format", out.format,
                 "csv|json|table; default table on a terminal, else csv");
  app.add_option("-o,--output", out.file, "output file, written atomically");
  app.add_option("--digits", out.digits, "significant digits (default: shortest exact)")
      ->check(CLI::Range(1, 17));
  app.add_option("--units", out.units,
                 "si|engineering[,PROP=LABEL...]: output units (e.g. engineering,P=bar)");
}

std::string footer() {
  std::string text = "Properties:\n";
  for (const PropInfo& p : kProps)
    text += "  " + std::string(p.name) + " [" + std::string(p.unit) + "] " +
            std::string(p.description) + (p.helmholtz ? " (Helmholtz methods)" : "") + "\n";
  return text +
         "Exit status: 0 every state computed, 1 some rows failed, 2 usage error or bad input.";
}

// flash, dew and bubble: the gas and output options of the main command, states as
// the subcommand takes them, always by GERG-2008.
CLI::App* add_phase_command(CLI::App& app, const char* name, const char* about, RunSpec& spec) {
  CLI::App* sub = app.add_subcommand(name, about);
  add_gas_options(*sub, spec.gas);
  if (std::string_view(name) == "flash") {
    add_state_options(*sub, spec.states);
  } else {
    sub->add_option("-T", spec.states.T,
                    "temperatures: VALUE or START:END:STEP (the points' pressures)");
    sub->add_option("-P", spec.states.P,
                    "pressures: VALUE or START:END:STEP (the points' temperatures)");
  }
  add_output_options(*sub, spec.output, false);
  sub->add_option("-j,--threads", spec.threads, "threads (default: all cores beyond 1000 rows)")
      ->check(CLI::Range(1, 1024));
  sub->add_flag("--compositions", spec.compositions,
                std::string_view(name) == "flash"
                    ? "the vapour's y.NAME and the liquid's x.NAME columns"
                    : "the incipient phase's w.NAME columns");
  return sub;
}

}  // namespace

std::optional<int> read_options(int argc, char** argv, RunSpec& spec) {
  CLI::App app{kAbout, "gasz"};
  add_gas_options(app, spec.gas);
  app.add_option("-m,--method", spec.method,
                 method_names() + "; default: detailed for a composition, gross for gross inputs");
  add_state_options(app, spec.states);
  add_output_options(app, spec.output);
  app.add_option("-j,--threads", spec.threads, "threads (default: all cores beyond 10000 states)")
      ->check(CLI::Range(1, 1024));
  app.add_flag("--extrapolate", spec.extrapolate, "compute outside the range of validity");
  bool no_phase_check = false;
  app.add_flag("--no-phase-check", no_phase_check,
               "compute every state as a single phase (detailed, gerg2008: no stability test "
               "by GERG-2008, so no \"two phase\" rows)");
  bool list_components = false;
  app.add_flag("--list-components", list_components, "list the component names and formulas");
  CLI::App* flash = add_phase_command(
      app, "flash", "the PT flash by GERG-2008: phase, vapour fraction and the phases' densities",
      spec);
  CLI::App* dew = add_phase_command(
      app, "dew", "dew points by GERG-2008: pressures at -T, or temperatures at -P", spec);
  CLI::App* bubble = add_phase_command(
      app, "bubble", "bubble points by GERG-2008: pressures at -T, or temperatures at -P", spec);
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("gasz ") + GASZ_VERSION);
  app.footer(footer());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }
  spec.phase_check = !no_phase_check;
  if (list_components) spec.command = Command::list_components;
  if (flash->parsed()) spec.command = Command::flash;
  if (dew->parsed()) spec.command = Command::dew;
  if (bubble->parsed()) spec.command = Command::bubble;
  return std::nullopt;
}

}  // namespace gasz::cli
