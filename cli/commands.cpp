// run_states, run_heating, list_components and read_run_states.
#include "cli/commands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "cli/columns.h"
#include "cli/gas_readers.h"
#include "cli/input.h"
#include "cli/methods.h"
#include "cli/pipeline.h"
#include "cli/row_writer.h"
#include "gasz/heating.h"
#include "gasz/parse.h"

namespace gasz::cli {
namespace {

// The one value of -T or -P that every row of a file of gases takes, if given.
std::optional<double> one_value(const std::string& opt, const std::string& text,
                                parse::Quantity q) {
  if (text.empty()) return std::nullopt;
  std::vector<double> v;
  parse::Error err;
  if (!parse::values(text, q, v, err)) fail(opt + " " + text + ": " + refusal(err));
  if (v.size() != 1) fail(opt + " " + text + ": one value for every row of -i");
  return v[0];
}

}  // namespace

void read_run_states(const StatesInput& request, States& in, int threads, bool normalize) {
  if (!request.input.empty()) {
    StateDefaults given;
    given.normalize = normalize;
    given.T = one_value("-T", request.T, parse::Quantity::T);
    given.P = one_value("-P", request.P, parse::Quantity::P);
    read_states(request.input, in, threads, given);
  } else {
    if (request.T.empty() || request.P.empty()) fail("give the states: -T and -P, or -i FILE");
    grid_states(request.T, request.P, in);
  }
}

namespace {

bool gas_given(const GasInput& g) {
  return !g.text.empty() || !g.file.empty() || !g.setup.empty() || !g.gross1.empty() ||
         !g.gross2.empty();
}

bool given(const ReferenceInput& r) {
  return !r.combustion_T.empty() || !r.metering_T.empty() || !r.metering_P.empty();
}

// The columns of heating's --props (default: every reference property), each followed
// by its uncertainty when there are uncertainties.
std::vector<Prop> heating_props(const std::string& list) {
  std::vector<Prop> props;
  std::string names;
  for (const PropInfo& p : kProps)
    if (p.reference) names.append(names.empty() ? "" : ",").append(p.name);
  const std::string wanted = list.empty() ? names : list;
  for (const std::string& name : list_items(wanted)) {
    const std::optional<Prop> p = find_prop(name);
    if (!p || !prop_info(*p).reference)
      fail("--props: \"" + name + "\" is not a reference property (" + names + ")");
    props.push_back(*p);
  }
  return props;
}

// Standard uncertainties by --u-gas in the unit the amounts were typed in, scaled as the
// parser scaled the amounts, and the correlations of --correlation.
void read_uncertainty(const ReferenceInput& r, double scale, std::optional<heating::Amounts>& u,
                      std::optional<heating::Correlation>& corr) {
  if (r.u_gas.empty()) {
    if (!r.correlation.empty()) fail("--correlation: give the uncertainties too, by --u-gas");
    return;
  }
  std::string why;
  heating::Amounts x;
  if (!heating::read_uncertainties(r.u_gas, x, why)) fail("--u-gas: " + why);
  for (double& v : x) v *= scale;
  u = x;
  if (r.correlation.empty()) return;
  heating::Correlation m;
  if (!heating::read_correlation(read_file(r.correlation), m, why))
    fail(r.correlation + ": " + why);
  corr = m;
}

}  // namespace

int run_heating(const Request& request) {
  if (!request.states.input.empty())
    return run_heating_rows(request, heating_props(request.output.props));
  const parse::GasText text = read_composition(request.gas);
  model::GasDescription gas;
  gas.percent = text.percent;
  gas.reference = read_conditions(request.reference);
  std::optional<heating::Amounts> u;
  std::optional<heating::Correlation> corr;
  read_uncertainty(request.reference, text.scale, u, corr);
  const std::vector<Prop> props = heating_props(request.output.props);
  const Format format = output_format(request.output.format, request.output.file);

  heating::Result result;
  const heating::Outcome outcome = model::summation(gas, u, corr, result);
  if (!outcome.ok()) fail(outcome.message);

  std::vector<Header> headers;
  std::vector<double> values;
  for (const Prop p : props) {
    const PropInfo& info = prop_info(p);
    const std::string name(info.name);
    std::string unit = "[";
    unit.append(info.unit).append("]");
    const heating::Value v = *model::reference_value(p, result);
    headers.push_back({name, name + unit});
    values.push_back(v.value);
    if (!result.has_u) continue;
    const std::string u_name = std::string(kUncertaintyPrefix) + name;
    headers.push_back({u_name, u_name + unit});
    values.push_back(v.u);
  }
  std::vector<Cell> cells;
  for (const double x : values) cells.push_back(Cell::of(x));

  return write_table(request.output.file, format, headers, request.output.digits,
                     [&](const RowWriter& writer, Block& block) { writer.row(cells, block); });
}

namespace {

// The run's gas and, for a states file of one gas per row, its states: they come first,
// for such a file gives the gas itself.
struct RunInput {
  States in;
  GasChoice gas;
  bool gas_first = true;
};

void read_gas_or_rows(const Request& request, int readers, RunInput& r) {
  r.gas_first = gas_given(request.gas) || request.states.input.empty();
  if (r.gas_first) {
    r.gas = read_gas(request.gas);
    r.gas.gas.reference = read_conditions(request.reference);
    return;
  }
  read_run_states(request.states, r.in, readers, request.gas.normalize);
  if (!r.in.gas_per_row) read_gas(request.gas);  // says that no gas is given
  // A composition, each row's own in its place.
  r.gas.gas = model::GasDescription{};
  r.gas.gas.reference = read_conditions(request.reference);
  if (!request.gas.h2.empty() || !request.gas.co.empty())
    fail("--h2 and --co belong to --gross1 and --gross2: a composition gives its own");
}

// How the gross method takes a composition, checked against the methods of the run.
GrossOfComposition read_gross_of(const Request& request, const GasChoice& gas,
                                 const std::vector<model::Method>& methods) {
  const bool gross =
      std::find(methods.begin(), methods.end(), model::Method::gross) != methods.end();
  GrossOfComposition of;
  if (gas.gas.has_composition && gross_options(request.gas)) {
    if (!gross) fail("--gross-method and the reference conditions belong to the gross method");
    of.method = request.gas.gross_method ? request.gas.gross_method : 1;
    of.ref = gross_reference(request.gas);
  }
  if (gas.gas.has_composition && gross) check_gross_reference(of.ref);
  return of;
}

// Each row's gas set up as the pipeline reaches it. A row's gas the summation method
// refuses has no reference properties: the row is then one without a gas, as the whole
// run would be for a gas of its own.
void set_up_per_row(const RunInput& r, const GrossOfComposition& of, bool calorific, Methods& by) {
  by.set_up = [of, reference = r.gas.gas.reference, calorific](model::Method m,
                                                               const model::GasDescription& row) {
    model::GasDescription d = row;
    d.reference = reference;
    SetUp su = set_up_for(m, d, of);
    if (calorific && su.gas && !su.gas->heating_outcome().ok()) {
      su.why = su.gas->heating_outcome().message;
      su.gas.reset();
    }
    return su;
  };
  std::size_t normalized = 0;
  for (const Piece& p : r.in.pieces) normalized += p.normalized;
  if (normalized > 0)
    std::cerr << "gasz: note: the amounts of " << normalized
              << " rows do not add up to 100 (or 1): each is normalized to 100\n";
}

// One gas for the whole run, set up for each method.
void set_up_each_method(const Request& request, const GasChoice& gas, const GrossOfComposition& of,
                        bool calorific, Methods& by,
                        std::vector<std::unique_ptr<model::Gas>>& gases) {
  for (const model::Method m : by.methods) {
    SetUp su = set_up_for(m, gas.gas, of);
    // The gross method of a composition refusing the inputs computed from it leaves
    // its rows without a gas; any other refusal is the run's.
    if (!su.gas && !(m == model::Method::gross && gas.gas.has_composition)) fail(su.why);
    if (su.gas && calorific && gas.gas.has_composition && !su.gas->heating_outcome().ok())
      fail(su.gas->heating_outcome().message);
    if (!su.gas)
      std::cerr << "gasz: note: gross: " << su.why << ": its rows are no gas\n";
    else if (!su.gas->outside_inputs().empty())
      std::cerr << "gasz: note: every " << (by.methods.size() > 1 ? "gross " : "") << "state is "
                << (request.extrapolate ? "extrapolated" : "out of range") << ": "
                << su.gas->outside_inputs() << "\n";
    by.gases.push_back(su.gas.get());
    gases.push_back(std::move(su.gas));
  }
}

// The first failed state's reason and the rows without a gas, on stderr.
void say_refusals(const Request& request, const RowRefusals& refused) {
  if (refused.failed_row != 0)
    std::cerr << "gasz: note: state " << refused.failed_row << " (T=" << refused.failed_state.T
              << " K, P=" << refused.failed_state.P
              << " MPa): " << status_text(refused.failed_status) << ": " << refused.failed_why
              << "\n";
  if (refused.count > 0)
    std::cerr << "gasz: note: " << request.states.input << ":" << refused.line << ": "
              << model::method_info(refused.method).name << ": " << refused.why
              << (refused.count > 1
                      ? " (and " + std::to_string(refused.count - 1) + " more rows without a gas)"
                      : "")
              << "\n";
}

}  // namespace

int run_states(const Request& request) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int readers = request.threads > 0 ? request.threads : cores;
  RunInput r;
  read_gas_or_rows(request, readers, r);
  Methods by;
  by.methods = choose_methods(request.method, r.gas);
  by.method_column = by.methods.size() > 1;
  const GrossOfComposition of = read_gross_of(request, r.gas, by.methods);
  const Columns columns = read_columns(request.output, by.methods, r.gas.gas.has_composition);
  if (given(request.reference) && !columns.reference)
    fail(
        "--combustion-T, --metering-T and --metering-P belong to the reference properties "
        "(-p GCV ...)");
  const Format format = output_format(request.output.format, request.output.file);
  if (r.gas_first) {
    read_run_states(request.states, r.in, readers, request.gas.normalize);
    if (r.in.gas_per_row)
      fail(request.states.input +
           ": its component columns give each row's gas: give no -g, "
           "--gas-file, --setup, --gross1 or --gross2");
  }
  std::vector<std::unique_ptr<model::Gas>> gases;
  if (r.in.gas_per_row)
    set_up_per_row(r, of, columns.reference, by);
  else
    set_up_each_method(request, r.gas, of, columns.reference, by, gases);

  Sink sink(request.output.file);
  model::Options opt;
  opt.extrapolate = request.extrapolate;
  opt.phase_check = request.phase_check;
  opt.properties = columns.helmholtz;
  // Each piece is one thread's whole batch: the threads are those of the pipeline.
  opt.threads = 1;
  const int workers = request.threads > 0    ? request.threads
                      : request.threads == 0 ? cores
                      : r.in.count > 10000   ? cores
                                             : 1;
  const std::unique_ptr<RowWriter> writer =
      make_writer(format, row_headers(by.method_column, r.in.copied_names, columns.list),
                  request.output.digits);
  writer->start(sink);
  RowRefusals refused;
  const bool failure = run_pipeline(r.in, by, columns.list, opt, workers, *writer, sink, refused);
  writer->finish(sink);
  std::string why;
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  say_refusals(request, refused);
  return failure ? 1 : 0;
}

int list_components() {
  for (const parse::Component& c : parse::kComponents)
    std::printf("%s\t%s\n", std::string(c.name).c_str(), std::string(c.formula).c_str());
  return 0;
}

}  // namespace gasz::cli
