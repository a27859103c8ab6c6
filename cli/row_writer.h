// Cell, Header, Block, RowWriter, read_format, make_writer, finish_rows, write_table: rows
// of cells written as CSV, JSON lines or an aligned table.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"
#include "cli/output.h"

namespace gasz::cli {

// One value of a row: a number, a number that is absent, a text, or a field copied
// from the input CSV (written as it was there where the format allows).
struct Cell {
  enum class Kind : char { number, none, text, field };
  Kind kind = Kind::none;
  double number = 0;
  std::string_view text;
  const Field* field = nullptr;

  static Cell of(double x) { return {Kind::number, x, {}, nullptr}; }
  static Cell absent() { return {}; }
  static Cell of(std::string_view s) { return {Kind::text, 0, s, nullptr}; }
  static Cell of(const Field& f) { return {Kind::field, 0, {}, &f}; }
};

// A column of the output: its JSON key and its CSV and table heading.
struct Header {
  std::string key, label;
};

// The rows of one piece, formatted on a worker thread and written in order.
struct Block {
  std::string text;                // csv, json
  std::vector<std::string> cells;  // table: the cells of its rows, one after the other
};

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Before the first row.
  virtual void start(Sink& out) = 0;
  // Appends a row of cells (one per header) to `block`; safe on several threads at once.
  virtual void row(std::span<const Cell> cells, Block& block) const = 0;
  // Room for `rows` more rows in `block`.
  virtual void reserve(Block& block, std::size_t rows) const = 0;
  // Takes the rows of `block` over, in the order of the input.
  virtual void take(Block& block, Sink& out) = 0;
  // After the last row.
  virtual void finish(Sink& out) = 0;
};

enum class Format { csv, json, table };

// The format of --format (any case); empty: JSON or CSV for an output `file` named
// *.json or *.csv, else a table to a terminal, else CSV.
Format read_format(const std::string& text, const std::string& file, bool to_terminal);
// The format of a run's output: --format, else by the -o name, else table on a terminal.
Format output_format(const std::string& text, const std::string& file);

// A writer of `format` for rows of `headers`, numbers to `digits` significant digits
// (0: 8 in a table, else the shortest text that reads back exactly). A number that is
// not finite is written as an absent one.
std::unique_ptr<RowWriter> make_writer(Format format, std::vector<Header> headers, int digits);

// Ends the rows and the output: 2, with the reason on stderr, where the output could not
// be put in place; else 1 after a failed row, 0 without.
int finish_rows(RowWriter& writer, Sink& sink, bool failure);

// A table computed whole before it is written: `rows` appends every row to one block,
// then the output ends as finish_rows ends it.
int write_table(const std::string& file, Format format, std::vector<Header> headers, int digits,
                const std::function<void(const RowWriter&, Block&)>& rows);

}  // namespace gasz::cli
