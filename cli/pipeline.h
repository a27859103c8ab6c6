// row_headers, run_pipeline: states in, computed on threads, rows out in the order of the input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/columns.h"
#include "cli/output.h"
#include "cli/row_writer.h"
#include "cli/states.h"
#include "gasz/model.h"

namespace gasz::cli {

// The headings of the rows: the copied input columns, the properties, the status.
std::vector<Header> row_headers(const std::vector<std::string>& copied,
                                const std::vector<Column>& columns);

// The first state in the input's order that failed with a reason (a refused root).
struct Refusal {
  std::size_t row = 0;  // 1 for the first state
  model::State state;
  std::string_view why;  // empty: none
};

// Computes every state of `in` for `gas` on up to `workers` threads and writes one row
// per state through `writer` to `out`, in the order of the input, releasing each piece
// once written. True if some row failed; *first, when given, the first refusal.
bool run_pipeline(States& in, const model::Gas& gas, const std::vector<Column>& columns,
                  const model::Options& opt, int workers, RowWriter& writer, Sink& out,
                  Refusal* first = nullptr);

}  // namespace gasz::cli
