// row_headers, run_pipeline: states in, computed on threads, rows out in the order of the input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/methods.h"
#include "cli/output.h"
#include "cli/row_writer.h"
#include "cli/states.h"
#include "gasz/model.h"

namespace gasz::cli {

// The headings of the rows: the method (with several), the copied input columns, the
// properties, the status.
std::vector<Header> row_headers(bool method_column, const std::vector<std::string>& copied,
                                const std::vector<Column>& columns);

// What the states are computed by: every method's rows follow each state in the order
// of `methods`. With one gas for the whole run, gases[k] is the gas of methods[k]
// (nullptr: its rows are "no gas"); with a gas per row, `set_up` makes each row's.
struct Methods {
  std::vector<model::Method> methods;
  std::vector<const model::Gas*> gases;
  std::function<SetUp(model::Method, const model::GasDescription&)> set_up;
  bool method_column = false;
};

// The first gas of a file of one gas per row that a method could not set up, and how
// many there were.
struct RowRefusals {
  std::size_t count = 0;
  std::size_t line = 0;
  model::Method method = model::Method::detailed;
  std::string why;
};

// Computes every state of `in` on up to `workers` threads and writes its rows through
// `writer` to `out`, in the order of the input, releasing each piece once written. True
// if some row failed; `refused` gets the gases per row that could not be set up.
bool run_pipeline(States& in, const Methods& by, const std::vector<Column>& columns,
                  const model::Options& opt, int workers, RowWriter& writer, Sink& out,
                  RowRefusals& refused);

}  // namespace gasz::cli
