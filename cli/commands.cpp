// run_states, run_heating and list_components.
#include "cli/commands.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "cli/columns.h"
#include "cli/gas_readers.h"
#include "cli/input.h"
#include "cli/pipeline.h"
#include "cli/row_writer.h"
#include "gasz/heating.h"
#include "gasz/parse.h"

namespace gasz::cli {
namespace {

void read_run_states(const StatesSpec& spec, States& in, int threads) {
  if (!spec.input.empty()) {
    if (!spec.T.empty() || !spec.P.empty()) fail("give the states by -T and -P or by -i, not both");
    read_states(spec.input, in, threads);
  } else {
    if (spec.T.empty() || spec.P.empty()) fail("give the states: -T and -P, or -i FILE");
    grid_states(spec.T, spec.P, in);
  }
}

bool given(const ReferenceSpec& r) {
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
  std::size_t pos = 0;
  while (pos <= wanted.size()) {
    std::size_t end = wanted.find(',', pos);
    if (end == std::string::npos) end = wanted.size();
    const std::string name(trim(std::string_view(wanted).substr(pos, end - pos)));
    pos = end + 1;
    const std::optional<Prop> p = find_prop(name);
    if (!p || !prop_info(*p).reference)
      fail("--props: \"" + name + "\" is not a reference property (" + names + ")");
    props.push_back(*p);
  }
  return props;
}

// Standard uncertainties by --u-gas in the unit the amounts were typed in, scaled as the
// parser scaled the amounts, and the correlations of --correlation.
void read_uncertainty(const ReferenceSpec& r, double scale, std::optional<heating::Amounts>& u,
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

int run_heating(const RunSpec& spec) {
  const parse::GasText text = read_composition(spec.gas);
  model::GasDescription gas;
  gas.percent = text.percent;
  gas.reference = read_conditions(spec.reference);
  std::optional<heating::Amounts> u;
  std::optional<heating::Correlation> corr;
  read_uncertainty(spec.reference, text.scale, u, corr);
  const std::vector<Prop> props = heating_props(spec.output.props);
  const Format format = output_format(spec.output.format, spec.output.file);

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

  Sink sink(spec.output.file);
  const std::unique_ptr<RowWriter> writer = make_writer(format, headers, spec.output.digits);
  Block block;
  writer->start(sink);
  writer->row(cells, block);
  writer->take(block, sink);
  writer->finish(sink);
  std::string why;
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  return 0;
}

int run_states(const RunSpec& spec) {
  GasChoice gas = read_gas(spec.gas);
  gas.gas.reference = read_conditions(spec.reference);
  const model::Method method = choose_method(spec.method, gas);
  const Columns columns = read_columns(spec.output, method);
  if (given(spec.reference) && !columns.reference)
    fail(
        "--combustion-T, --metering-T and --metering-P belong to the reference properties "
        "(-p GCV ...)");
  const Format format = output_format(spec.output.format, spec.output.file);

  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  States in;
  read_run_states(spec.states, in, spec.threads > 0 ? spec.threads : cores);

  std::string why;
  const std::unique_ptr<model::Gas> g = model::Gas::set_up(method, gas.gas, why);
  if (!g) fail(why);
  if (columns.reference && !g->heating_outcome().ok()) fail(g->heating_outcome().message);
  if (!g->outside_inputs().empty())
    std::cerr << "gasz: note: every state is out of range: " << g->outside_inputs() << "\n";

  Sink sink(spec.output.file);
  model::Options opt;
  opt.extrapolate = spec.extrapolate;
  opt.properties = columns.helmholtz;
  // Each piece is one thread's whole batch: the threads are those of the pipeline.
  opt.threads = 1;
  const int workers = spec.threads > 0    ? spec.threads
                      : spec.threads == 0 ? cores
                      : in.count > 10000  ? cores
                                          : 1;

  const std::unique_ptr<RowWriter> writer =
      make_writer(format, row_headers(in.copied_names, columns.list), spec.output.digits);
  writer->start(sink);
  const bool failure = run_pipeline(in, *g, columns.list, opt, workers, *writer, sink);
  writer->finish(sink);
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  return failure ? 1 : 0;
}

int list_components() {
  for (const parse::Component& c : parse::kComponents)
    std::printf("%s\t%s\n", std::string(c.name).c_str(), std::string(c.formula).c_str());
  return 0;
}

}  // namespace gasz::cli
