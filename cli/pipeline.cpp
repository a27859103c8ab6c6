// row_headers and run_pipeline, with a piece's rows made on a worker and taken in order.
#include "cli/pipeline.h"

#include <mutex>

#include "cli/parallel.h"

namespace gasz::cli {
namespace {

struct PieceRows {
  Block block;
  bool failure = false;
  Refusal refusal;  // row counted within the piece
};

class Pipeline {
 public:
  Pipeline(States& in, const model::Gas& gas, const std::vector<Column>& columns,
           const model::Options& opt, RowWriter& writer, Sink& out)
      : in_(in),
        gas_(gas),
        columns_(columns),
        opt_(opt),
        writer_(writer),
        out_(out),
        rows_(in.pieces.size()),
        progress_(in.count) {}
  void make(std::size_t k);
  void take(std::size_t k);
  bool failed() const { return failure_; }
  const Refusal& refusal() const { return refusal_; }

 private:
  States& in_;
  const model::Gas& gas_;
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
  Refusal refusal_;
  std::size_t done_ = 0;
  Progress progress_;
};

void Pipeline::make(std::size_t k) {
  const Piece& piece = in_.pieces[k];
  const std::size_t n = piece.states.size(), ncopied = in_.copied_names.size();
  thread_local std::vector<model::Result> results;
  results.resize(n);
  model::compute_batch(gas_, piece.states, std::span(results).first(n), opt_);
  PieceRows out;  // moved into rows_[k] at the end, as a piece is read
  {
    const std::lock_guard<std::mutex> l(pool_lock_);
    if (!pool_.empty()) {
      out.block.text = std::move(pool_.back());
      pool_.pop_back();
    }
  }
  writer_.reserve(out.block, n);
  std::vector<Cell> cells(ncopied + columns_.size() + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const model::State& s = piece.states[i];
    const model::Result& r = results[i];
    const Field* copied = piece.copied.data() + i * ncopied;
    out.failure = out.failure || is_failure(r.status);
    if (is_failure(r.status) && !r.note.empty() && out.refusal.why.empty())
      out.refusal = {i + 1, s, r.note};
    Cell* cell = cells.data();
    for (std::size_t c = 0; c < ncopied; ++c) *cell++ = Cell::of(copied[c]);
    for (const Column& c : columns_) {
      const std::optional<double> v = column_value(c, s, r, gas_);
      *cell++ = v ? Cell::of(*v) : Cell::absent();
    }
    *cell = Cell::of(status_text(r.status));
    writer_.row(cells, out.block);
  }
  rows_[k] = std::move(out);
}

void Pipeline::take(std::size_t k) {
  PieceRows& out = rows_[k];
  failure_ = failure_ || out.failure;
  if (refusal_.why.empty() && !out.refusal.why.empty()) {
    refusal_ = out.refusal;
    refusal_.row += done_;
  }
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

std::vector<Header> row_headers(const std::vector<std::string>& copied,
                                const std::vector<Column>& columns) {
  std::vector<Header> h;
  for (const std::string& n : copied) h.push_back({n, n});
  for (const Column& c : columns) {
    const std::string name(prop_info(c.prop).name);
    h.push_back({name, name + "[" + c.unit + "]"});
  }
  h.push_back({"status", "status"});
  return h;
}

bool run_pipeline(States& in, const model::Gas& gas, const std::vector<Column>& columns,
                  const model::Options& opt, int workers, RowWriter& writer, Sink& out,
                  Refusal* first) {
  Pipeline p(in, gas, columns, opt, writer, out);
  in_order(
      in.pieces.size(), workers, [&](std::size_t k) { p.make(k); },
      [&](std::size_t k) { p.take(k); });
  if (first) *first = p.refusal();
  return p.failed();
}

}  // namespace gasz::cli
