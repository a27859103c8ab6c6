// read_options, with the help texts of gasz and gasz heating: the options in the order
// --help shows them.
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/columns.h"
#include "cli/envelope_command.h"
#include "cli/gas_readers.h"
#include "gasz/version.h"

namespace gasz::cli {
namespace {

// Declares the options of the command line, fills one Request from argv and settles which command
// is to run. The helpers bind options to fields of that Request by reference, so CLI11 writes the
// values straight into it during app.parse, and the main command and its subcommands share fields.
// heating names itself from a callback during the parse, while the others are looked up after it.
// A command line already answered or refused comes back as an exit status; nullopt means that the
// Request is ready to run.
constexpr const char* kAbout =
    "gasz: the compressibility factor, density and supercompressibility of a natural gas "
    "at given pressures and temperatures, by the detailed or the gross characterization "
    "method or by GERG-2008, and for the detailed method and GERG-2008 every "
    "thermodynamic property. Values may carry a unit: 290K 16.85C 62.3F 522R; 6MPa 6000kPa 60bar "
    "870.2psia "
    "855.5psig; a bare number is K or MPa.";

// The options keep references to the fields of gas, so gas must outlive the parse. The main
// command and flash, dew and bubble all pass request.gas here, which gives them the same ways to
// name a gas.
void add_gas_options(CLI::App& app, GasInput& gas) {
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
  // CLI::Range turns down any other number during the parse, which ends in exit status 2.
  app.add_option("--gross-method", gas.gross_method,
                 "the gross method of a composition: 1 (HV, RD, CO2; default) or 2 (RD, N2, CO2)")
      ->check(CLI::Range(1, 2));
  // The value in brackets here and in the next two options is help text only; nothing in this
  // function sets it, so a changed default needs a changed text.
  app.add_option("--ref-T-hv", gas.ref_T_hv,
                 "gross methods: combustion reference temperature (298.15 K)");
  app.add_option("--ref-T-rd", gas.ref_T_rd,
                 "gross methods: flow reference temperature (273.15 K)");
  app.add_option("--ref-P", gas.ref_P, "gross methods: flow reference pressure (0.101325 MPa)");
}

void add_reference_options(CLI::App& app, ReferenceInput& ref) {
  app.add_option("--combustion-T", ref.combustion_T,
                 "reference properties: combustion reference temperature, 0 15 15.55 20 or 25 C "
                 "(15C)");
  app.add_option("--metering-T", ref.metering_T,
                 "reference properties: metering reference temperature, 0 15 15.55 or 20 C (15C)");
  app.add_option("--metering-P", ref.metering_P,
                 "reference properties: metering reference pressure, 90 to 110 kPa (101.325kPa)");
}

void add_state_options(CLI::App& app, StatesInput& states) {
  app.add_option("-T", states.T, "temperature: VALUE or START:END:STEP");
  app.add_option("-P", states.P, "pressure: VALUE or START:END:STEP (P varies fastest)");
  app.add_option("-i,--input", states.input,
                 "CSV of states (header e.g. T_K,P_MPa), or - for stdin; with component "
                 "columns one gas per row");
}

// With props false there is no -p at all, and a subcommand built that way refuses it as an unknown
// option.
void add_output_options(CLI::App& app, OutputChoice& out, bool props = true) {
  if (props)
    app.add_option("-p,--props", out.props,
                   "properties, default T,P,D,Z,Fpv; of " + property_names());
  app.add_option("-f,--format", out.format,
                 "csv|json|table; default: json for an -o file ending in .json, csv for one "
                 "ending in .csv, table on a terminal, else csv");
  app.add_option("-o,--output", out.file,
                 "output file, written atomically through a temporary .NAME.gasz-tmp-XXXXXX "
                 "beside it");
  // The upper limit is 17 because that many significant digits are enough to tell any two doubles
  // apart.
  app.add_option("--digits", out.digits,
                 "significant digits (default: 8 in a table, the shortest exact text in csv "
                 "and json)")
      ->check(CLI::Range(1, 17));
  app.add_option("--units", out.units,
                 "si|engineering[,PROP=LABEL...]: output units (e.g. engineering,P=bar)");
}

// One help line in the form "  NAME [UNIT] description", with a mark at its end for a property
// that only the Helmholtz methods give.
std::string property_line(const PropInfo& p) {
  return "  " + std::string(p.name) + " [" + std::string(p.unit) + "] " +
         std::string(p.description) + (p.helmholtz ? " (Helmholtz methods)" : "") + "\n";
}

// The help lines of the properties that are (or are not) reference properties.
std::string property_lines(bool reference) {
  std::string text;
  // Keeps the order of kProps, so the help follows that table without a list of its own.
  for (const PropInfo& p : kProps)
    if (p.reference == reference) text += property_line(p);
  return text;
}

// Calls property_lines twice, with false and then true, so that each property of kProps appears
// once, under one of the two headings.
std::string footer() {
  return "Properties:\n" + property_lines(false) +
         "Reference properties of a composition, by the summation method of ISO 6976:2016, at "
         "--combustion-T, --metering-T and --metering-P (also: gasz heating):\n" +
         property_lines(true) +
         "Input columns other than T and P are copied before the properties; one whose name "
         "without its unit names an output column (Z[-], status) is headed in.NAME.\n"
         "A composition whose amounts add up to neither 90 to 110 (percents) nor 0.9 to 1.1 "
         "(fractions) is refused unless --normalize is given.\n"
         "Exit status: 0 every state computed, 1 some rows failed, 2 usage error or bad input.";
}

// flash, dew and bubble: the gas and output options of the main command, states as
// the subcommand takes them, always by GERG-2008.
CLI::App* add_phase_command(CLI::App& app, const char* name, const char* about, Request& request) {
  // app owns the subcommand; the pointer returned is good only while app lives, which is long
  // enough for the parsed() tests in read_options.
  CLI::App* sub = app.add_subcommand(name, about);
  add_gas_options(*sub, request.gas);
  // Compared as a string_view because == on two const char pointers would compare addresses, not
  // letters. flash takes full states, with -i among them; dew and bubble get only -T and -P, since
  // one of the two is given and the other is the result.
  if (std::string_view(name) == "flash") {
    add_state_options(*sub, request.states);
  } else {
    sub->add_option("-T", request.states.T,
                    "temperatures: VALUE or START:END:STEP (the points' pressures)");
    sub->add_option("-P", request.states.P,
                    "pressures: VALUE or START:END:STEP (the points' temperatures)");
  }
  // No -p: the columns of these commands are not chosen from the property list.
  add_output_options(*sub, request.output, false);
  // The same field as the main command's -j, but the help names 1000 rows where the main command
  // names 10000 states; both figures are words only and have to follow the code that picks the
  // thread count.
  sub->add_option("-j,--threads", request.threads,
                  "threads, 0 for all cores (default: all cores beyond 1000 rows)")
      ->check(CLI::Range(0, 1024));
  sub->add_flag("--normalize", request.gas.normalize,
                "normalize a composition whatever its sum (else 90-110 % or 0.9-1.1)");
  sub->add_flag("--compositions", request.output.compositions,
                std::string_view(name) == "flash"
                    ? "the vapour's y.NAME and the liquid's x.NAME columns"
                    : "the incipient phase's w.NAME columns");
  return sub;
}

std::string heating_footer() {
  return "Properties (each followed by u_NAME, its standard uncertainty, with --u-gas):\n" +
         property_lines(true) +
         "With -i, one output row per analysis; a row whose gas the method refuses has no "
         "values and the status \"no gas\", its reason on stderr.\n"
         "Exit status: 0 computed, 1 some rows without a gas (-i), 2 usage error, bad input "
         "or a gas the method refuses.";
}

// Declares its gas options itself instead of calling add_gas_options, because it works on a
// composition alone: --setup, --gross1 and the other gross options are unknown after heating.
void add_heating(CLI::App& app, Request& request) {
  CLI::App* h = app.add_subcommand(
      "heating",
      "the calorific values, densities, relative densities and Wobbe indices of one "
      "composition at reference conditions, by the summation method of ISO 6976:2016, with "
      "their standard uncertainties when those of the amounts are given");
  h->add_option("-g,--gas", request.gas.text,
                "components by name or formula with mole percents or fractions");
  h->add_option("--gas-file", request.gas.file,
                "the gas from a file: a JSON object or \"name value\" lines");
  // Shares states.input with the main command's -i, though the rows here are analyses and not
  // states.
  h->add_option("-i,--input", request.states.input,
                "a CSV of analyses, one gas per row (\"-\" for stdin): component columns, "
                "u.NAME columns of their standard uncertainties, other columns copied");
  add_reference_options(*h, request.reference);
  h->add_option("--u-gas", request.reference.u_gas,
                "standard uncertainties of the amounts, in their unit: \"methane=0.03, "
                "ethane=0.02\"");
  h->add_option("--correlation", request.reference.correlation,
                "the amounts' correlation matrix: a CSV file naming the components in its "
                "header row and first column");
  h->add_option("-p,--props", request.output.props, "properties, default all of those below");
  h->add_option("-f,--format", request.output.format,
                "csv|json|table; default table on a terminal, else csv");
  h->add_option("-o,--output", request.output.file, "output file, written atomically");
  h->add_option("--digits", request.output.digits, "significant digits (default: shortest exact)")
      ->check(CLI::Range(1, 17));
  h->footer(heating_footer());
  // Runs inside app.parse once heating has been parsed, so request.command is already set when
  // read_options tests it. The reference to request stays valid because app does not outlive the
  // call.
  h->callback([&request] { request.command = Command::heating; });
}

}  // namespace

std::optional<int> read_options(int argc, char** argv, Request& request) {
  CLI::App app{kAbout, "gasz"};
  add_gas_options(app, request.gas);
  app.add_option("-m,--method", request.method,
                 method_names() +
                     ", all, or a list (detailed,gross); default: detailed for a composition, "
                     "gross for gross inputs");
  add_state_options(app, request.states);
  add_output_options(app, request.output);
  add_reference_options(app, request.reference);
  app.add_option("-j,--threads", request.threads,
                 "threads, 0 for all cores (default: all cores beyond 10000 states)")
      ->check(CLI::Range(0, 1024));
  app.add_flag("--extrapolate", request.extrapolate, "compute outside the range of validity");
  // A local that the flag writes to, like list_components below; both live in the same scope as
  // app, so the references stay good through the parse.
  bool no_phase_check = false;
  app.add_flag("--no-phase-check", no_phase_check,
               "compute every state as a single phase (detailed, gerg2008: no stability test "
               "by GERG-2008, so no \"two phase\" rows)");
  app.add_flag("--normalize", request.gas.normalize,
               "normalize a composition whatever its sum (else 90-110 % or 0.9-1.1)");
  bool list_components = false;
  app.add_flag("--list-components", list_components, "list the component names and formulas");
  CLI::App* flash = add_phase_command(
      app, "flash", "the PT flash by GERG-2008: phase, vapour fraction and the phases' densities",
      request);
  CLI::App* dew = add_phase_command(
      app, "dew", "dew points by GERG-2008: pressures at -T, or temperatures at -P", request);
  CLI::App* bubble = add_phase_command(
      app, "bubble", "bubble points by GERG-2008: pressures at -T, or temperatures at -P", request);
  // None, for a plain run over states, or one; so at most one of the parsed() tests at the end can
  // hold.
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("gasz ") + GASZ_VERSION);
  // A CLI11 subcommand inherits the footer its parent has when it is added. flash, dew and bubble,
  // added above, therefore go without this long text, and heating, added below, replaces it with
  // its own.
  app.footer(footer());
  add_heating(app, request);
  const CLI::App* envelope = add_envelope_command(app, request);
  try {
    // The requests for help and version arrive as exceptions derived from ParseError, so their
    // handlers must stand before the general one; otherwise --help would be reported as an error
    // with status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Prints the help and gives the exit status of a success, 0.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The parser's own words, in the form of every other message of the tool.
    std::fprintf(stderr, "gasz: %s (gasz --help lists the options)\n", e.what());
    return 2;
  }
  // Only options counted on the main command are looked at. In "gasz --digits 6 heating" the main
  // --digits has a count of 1 and the run is refused; in "gasz heating --digits 6" the count
  // belongs to the subcommand and the main one stays 0.
  if (request.command == Command::heating) {
    // The subcommand shares the request's fields: an option of the main command before it
    // would pass for one of its own, or be dropped.
    for (const CLI::Option* o : app.get_options())
      if (o->count() > 0) {
        std::cerr << "gasz: heating: " << o->get_name()
                  << " is not an option of heating; give heating's options after it\n";
        return 2;
      }
    // Leaves before the main command's flags are applied; the loop has just shown that none of
    // them was given.
    return std::nullopt;
  }
  // The option is worded as a negative and the field as a positive, so the check is on unless the
  // flag was given.
  request.phase_check = !no_phase_check;
  // Later assignments override earlier ones: a subcommand given along with --list-components
  // decides the command.
  if (list_components) request.command = Command::list_components;
  if (flash->parsed()) request.command = Command::flash;
  if (dew->parsed()) request.command = Command::dew;
  if (bubble->parsed()) request.command = Command::bubble;
  if (envelope->parsed()) request.command = Command::envelope;
  return std::nullopt;
}

}  // namespace gasz::cli
