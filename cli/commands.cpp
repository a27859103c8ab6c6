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
#include "cli/pipeline.h"
#include "gasz/parse.h"

namespace gasz::cli {

void read_run_states(const StatesSpec& spec, States& in, int threads) {
  if (!spec.input.empty()) {
    if (!spec.T.empty() || !spec.P.empty()) fail("give the states by -T and -P or by -i, not both");
    read_states(spec.input, in, threads);
  } else {
    if (spec.T.empty() || spec.P.empty()) fail("give the states: -T and -P, or -i FILE");
    grid_states(spec.T, spec.P, in);
  }
}

int run_states(const RunSpec& spec) {
  const GasChoice gas = read_gas(spec.gas);
  const model::Method method = choose_method(spec.method, gas);
  const Columns columns = read_columns(spec.output, method);
  const Format format = read_format(spec.output.format, ::isatty(1) && spec.output.file.empty());

  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  States in;
  read_run_states(spec.states, in, spec.threads > 0 ? spec.threads : cores);

  std::string why;
  const std::unique_ptr<model::Gas> g = model::Gas::set_up(method, gas.gas, why);
  if (!g) fail(why);
  if (!g->outside_inputs().empty())
    std::cerr << "gasz: note: every state is out of range: " << g->outside_inputs() << "\n";

  Sink sink(spec.output.file);
  model::Options opt;
  opt.extrapolate = spec.extrapolate;
  opt.phase_check = spec.phase_check;
  opt.properties = columns.helmholtz;
  // Each piece is one thread's whole batch: the threads are those of the pipeline.
  opt.threads = 1;
  const int workers = spec.threads > 0 ? spec.threads : in.count > 10000 ? cores : 1;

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
