// run_states and list_components.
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

void read_run_states(const StatesSpec& spec, States& in, int threads) {
  if (!spec.input.empty()) {
    StateDefaults given;
    given.T = one_value("-T", spec.T, parse::Quantity::T);
    given.P = one_value("-P", spec.P, parse::Quantity::P);
    read_states(spec.input, in, threads, given);
  } else {
    if (spec.T.empty() || spec.P.empty()) fail("give the states: -T and -P, or -i FILE");
    grid_states(spec.T, spec.P, in);
  }
}

bool gas_given(const GasSpec& g) {
  return !g.text.empty() || !g.file.empty() || !g.setup.empty() || !g.gross1.empty() ||
         !g.gross2.empty();
}

}  // namespace

int run_states(const RunSpec& spec) {
  // A states file without a gas given has a gas per row: its states come first.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int readers = spec.threads > 0 ? spec.threads : cores;
  const bool gas_first = gas_given(spec.gas) || spec.states.input.empty();
  States in;
  GasChoice gas;
  if (gas_first) {
    gas = read_gas(spec.gas);
  } else {
    read_run_states(spec.states, in, readers);
    if (!in.gas_per_row) read_gas(spec.gas);  // says that no gas is given
    // A composition, each row's own in its place.
    gas.gas = model::GasDescription{};
    if (!spec.gas.h2.empty() || !spec.gas.co.empty())
      fail("--h2 and --co belong to --gross1 and --gross2: a composition gives its own");
  }
  const std::vector<model::Method> methods = choose_methods(spec.method, gas);
  const bool gross =
      std::find(methods.begin(), methods.end(), model::Method::gross) != methods.end();
  GrossOfComposition of;
  if (gas.gas.has_composition && gross_options(spec.gas)) {
    if (!gross) fail("--gross-method and the reference conditions belong to the gross method");
    of.method = spec.gas.gross_method ? spec.gas.gross_method : 1;
    of.ref = gross_reference(spec.gas);
  }
  if (gas.gas.has_composition && gross) check_gross_reference(of.ref);
  const Columns columns = read_columns(spec.output, methods);
  const Format format = read_format(spec.output.format, ::isatty(1) && spec.output.file.empty());
  if (gas_first) {
    read_run_states(spec.states, in, readers);
    if (in.gas_per_row)
      fail(spec.states.input +
           ": its component columns give each row's gas: give no -g, "
           "--gas-file, --setup, --gross1 or --gross2");
  }

  Methods by;
  by.methods = methods;
  by.method_column = methods.size() > 1;
  std::vector<std::unique_ptr<model::Gas>> gases;
  if (in.gas_per_row) {
    by.set_up = [of](model::Method m, const model::GasDescription& d) {
      return set_up_for(m, d, of);
    };
    std::size_t normalized = 0;
    for (const Piece& p : in.pieces) normalized += p.normalized;
    if (normalized > 0)
      std::cerr << "gasz: note: the amounts of " << normalized
                << " rows do not add up to 100 (or 1): each is normalized to 100\n";
  } else {
    for (const model::Method m : methods) {
      SetUp su = set_up_for(m, gas.gas, of);
      // The gross method of a composition refusing the inputs computed from it leaves
      // its rows without a gas; any other refusal is the run's.
      if (!su.gas && !(m == model::Method::gross && gas.gas.has_composition)) fail(su.why);
      if (!su.gas)
        std::cerr << "gasz: note: gross: " << su.why << ": its rows are no gas\n";
      else if (!su.gas->outside_inputs().empty())
        std::cerr << "gasz: note: every " << (methods.size() > 1 ? "gross " : "")
                  << "state is out of range: " << su.gas->outside_inputs() << "\n";
      by.gases.push_back(su.gas.get());
      gases.push_back(std::move(su.gas));
    }
  }

  Sink sink(spec.output.file);
  model::Options opt;
  opt.extrapolate = spec.extrapolate;
  opt.properties = columns.helmholtz;
  // Each piece is one thread's whole batch: the threads are those of the pipeline.
  opt.threads = 1;
  const int workers = spec.threads > 0 ? spec.threads : in.count > 10000 ? cores : 1;

  const std::unique_ptr<RowWriter> writer = make_writer(
      format, row_headers(by.method_column, in.copied_names, columns.list), spec.output.digits);
  writer->start(sink);
  RowRefusals refused;
  const bool failure = run_pipeline(in, by, columns.list, opt, workers, *writer, sink, refused);
  writer->finish(sink);
  std::string why;
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  if (refused.count > 0)
    std::cerr << "gasz: note: " << spec.states.input << ":" << refused.line << ": "
              << model::method_info(refused.method).name << ": " << refused.why
              << (refused.count > 1
                      ? " (and " + std::to_string(refused.count - 1) + " more rows without a gas)"
                      : "")
              << "\n";
  return failure ? 1 : 0;
}

int list_components() {
  for (const parse::Component& c : parse::kComponents)
    std::printf("%s\t%s\n", std::string(c.name).c_str(), std::string(c.formula).c_str());
  return 0;
}

}  // namespace gasz::cli
