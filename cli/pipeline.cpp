// row_headers and run_pipeline, with a piece's rows made on a worker and taken in order.
#include "cli/pipeline.h"

#include <algorithm>
#include <mutex>

#include "cli/parallel.h"
#include "gasz/parse.h"

namespace gasz::cli {
namespace {

struct PieceRows {
  Block block;
  bool failure = false;
  RowRefusals refused;
  std::size_t rows = 0;
};

// The value of column c in a row of method m whose gas is g (nullptr: none was set up).
std::optional<double> cell_value(const Column& c, model::Method m, const model::State& s,
                                 const model::Result& r, const model::Gas* g) {
  if (!g) {
    if (c.prop == Prop::T) return parse::from_internal("T", c.unit, s.T, 0);
    if (c.prop == Prop::P) return parse::from_internal("P", c.unit, s.P, 0);
    return std::nullopt;
  }
  // The gross method's gas computed from a composition keeps its reference properties.
  if (!model::offers(m, c.prop) && !(prop_info(c.prop).reference && g->heating_outcome().ok()))
    return std::nullopt;
  return column_value(c, s, r, *g);
}

class Pipeline {
 public:
  Pipeline(States& in, const Methods& by, const std::vector<Column>& columns,
           const model::Options& opt, RowWriter& writer, Sink& out)
      : in_(in),
        by_(by),
        columns_(columns),
        opt_(opt),
        writer_(writer),
        out_(out),
        rows_(in.pieces.size()),
        progress_(in.count) {}
  void make(std::size_t k);
  void take(std::size_t k);
  bool failed() const { return failure_; }
  const RowRefusals& refused() const { return refused_; }

 private:
  void row(model::Method m, const model::State& s, const model::Result& r, const model::Gas* g,
           const Field* copied, std::vector<Cell>& cells, PieceRows& out);
  States& in_;
  const Methods& by_;
  const std::vector<Column>& columns_;
  const model::Options& opt_;
  RowWriter& writer_;
  Sink& out_;
  std::vector<PieceRows> rows_;
  // The texts written go back to a pool for the next pieces: fresh memory for every
  // piece would cost a page fault every few rows.
  std::mutex pool_lock_;
  std::vector<std::string> pool_;
  bool failure_ = false;
  RowRefusals refused_;
  std::size_t done_ = 0;
  std::size_t rows_done_ = 0;  // rows written, of every method
  Progress progress_;
};

void Pipeline::row(model::Method m, const model::State& s, const model::Result& r,
                   const model::Gas* g, const Field* copied, std::vector<Cell>& cells,
                   PieceRows& out) {
  out.failure = out.failure || is_failure(r.status);
  ++out.rows;
  if (is_failure(r.status) && !r.note.empty() && out.refused.failed_row == 0) {
    out.refused.failed_row = out.rows;
    out.refused.failed_state = s;
    out.refused.failed_status = r.status;
    out.refused.failed_why = r.note;
  }
  Cell* cell = cells.data();
  if (by_.method_column) *cell++ = Cell::of(model::method_info(m).name);
  for (std::size_t c = 0; c < in_.copied_names.size(); ++c) *cell++ = Cell::of(copied[c]);
  for (const Column& c : columns_) {
    const std::optional<double> v = cell_value(c, m, s, r, g);
    *cell++ = v ? Cell::of(*v) : Cell::absent();
  }
  *cell = Cell::of(status_text(r.status));
  writer_.row(cells, out.block);
}

void Pipeline::make(std::size_t k) {
  const Piece& piece = in_.pieces[k];
  const std::size_t n = piece.states.size(), ncopied = in_.copied_names.size();
  const std::size_t nm = by_.methods.size();
  PieceRows out;  // moved into rows_[k] at the end, as a piece is read
  {
    const std::lock_guard<std::mutex> l(pool_lock_);
    if (!pool_.empty()) {
      out.block.text = std::move(pool_.back());
      pool_.pop_back();
    }
  }
  writer_.reserve(out.block, n * nm);
  std::vector<Cell> cells(by_.method_column + ncopied + columns_.size() + 1);
  if (piece.gases.empty()) {
    thread_local std::vector<std::vector<model::Result>> results;
    results.resize(nm);
    for (std::size_t j = 0; j < nm; ++j) {
      results[j].resize(n);
      if (by_.gases[j])
        model::compute_batch(*by_.gases[j], piece.states, std::span(results[j]).first(n), opt_);
      else
        std::fill_n(results[j].begin(), n, model::Result{});
    }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < nm; ++j)
        row(by_.methods[j], piece.states[i], results[j][i], by_.gases[j],
            piece.copied.data() + i * ncopied, cells, out);
  } else {
    // Each row's gas set up as if it were the run's only one. Its one state is tested
    // directly: tracing its envelope for the fast path would cost more than the test,
    // and the verdict is the same.
    model::Options one = opt_;
    one.phase_fast_path = false;
    model::GasDescription d;
    for (std::size_t i = 0; i < n; ++i) {
      d.percent = piece.gases[i];
      for (const model::Method m : by_.methods) {
        const SetUp su = by_.set_up(m, d);
        model::Result r;
        if (su.gas) {
          r = su.gas->compute(piece.states[i], one);
        } else if (out.refused.count++ == 0) {
          out.refused.line = piece.lines[i];
          out.refused.method = m;
          out.refused.why = su.why;
        }
        row(m, piece.states[i], r, su.gas.get(), piece.copied.data() + i * ncopied, cells, out);
      }
    }
  }
  rows_[k] = std::move(out);
}

void Pipeline::take(std::size_t k) {
  PieceRows& out = rows_[k];
  failure_ = failure_ || out.failure;
  if (out.refused.count > 0) {
    if (refused_.count == 0) {
      refused_.count = out.refused.count;
      refused_.line = out.refused.line;
      refused_.method = out.refused.method;
      refused_.why = out.refused.why;
    } else {
      refused_.count += out.refused.count;
    }
  }
  if (refused_.failed_row == 0 && out.refused.failed_row != 0) {
    refused_.failed_row = rows_done_ + out.refused.failed_row;
    refused_.failed_state = out.refused.failed_state;
    refused_.failed_status = out.refused.failed_status;
    refused_.failed_why = out.refused.failed_why;
  }
  rows_done_ += out.rows;
  writer_.take(out.block, out_);
  out.block.text.clear();
  {
    const std::lock_guard<std::mutex> l(pool_lock_);
    pool_.push_back(std::move(out.block.text));
  }
  done_ += in_.pieces[k].states.size();
  out = PieceRows{};
  in_.pieces[k] = Piece{};
  progress_.update(done_);
}

}  // namespace

std::vector<Header> row_headers(bool method_column, const std::vector<std::string>& copied,
                                const std::vector<Column>& columns) {
  std::vector<Header> h;
  if (method_column) h.push_back({"method", "method"});
  // A copied column named as an output column (status, method, Z[-]) would give a row
  // two keys of one name in JSON and two look-alike headings in CSV.
  auto output_name = [&](std::string_view name) {
    const std::size_t cut = name.find_first_of("_[");
    const std::string_view base = cut == std::string_view::npos ? name : name.substr(0, cut);
    if (base == "status" || (method_column && base == "method")) return true;
    return std::any_of(columns.begin(), columns.end(),
                       [&](const Column& c) { return prop_info(c.prop).name == base; });
  };
  for (const std::string& n : copied) {
    const std::string name = output_name(n) ? "in." + n : n;
    h.push_back({name, name});
  }
  for (const Column& c : columns) {
    const std::string name(prop_info(c.prop).name);
    h.push_back({name, name + "[" + c.unit + "]"});
  }
  h.push_back({"status", "status"});
  return h;
}

bool run_pipeline(States& in, const Methods& by, const std::vector<Column>& columns,
                  const model::Options& opt, int workers, RowWriter& writer, Sink& out,
                  RowRefusals& refused) {
  Pipeline p(in, by, columns, opt, writer, out);
  in_order(
      in.pieces.size(), workers, [&](std::size_t k) { p.make(k); },
      [&](std::size_t k) { p.take(k); });
  refused = p.refused();
  return p.failed();
}

}  // namespace gasz::cli
