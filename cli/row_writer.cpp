// read_format, output_format, make_writer, the CSV, JSON-lines and table writers, and the
// end of a run's rows.
#include "cli/row_writer.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/input.h"

namespace gasz::cli {
namespace {

constexpr int kTableDigits = 8;

// Turns numbers into text in its own buffer. The view returned is overwritten by the next call and
// ends with the object, so it must be copied at once. Each row() makes its own Number, which lets
// workers format at the same time.
class Number {
 public:
  explicit Number(int digits) : digits_(digits) {}
  // The shortest text that reads back as x, or x to `digits` significant digits.
  std::string_view operator()(double x) {
    // With 4 digits 0.1234567 becomes 0.1235; with 0 digits 0.1 stays 0.1.
    const auto r = digits_ > 0 ? std::to_chars(buf_, buf_ + sizeof buf_, x,
                                               std::chars_format::general, digits_)
                               : std::to_chars(buf_, buf_ + sizeof buf_, x);
    return {buf_, static_cast<std::size_t>(r.ptr - buf_)};
  }

 private:
  int digits_;
  char buf_[64];
};

// A text as a CSV field: quoted only when it must be.
void append_csv(std::string& out, std::string_view s) {
  // A comma, quote or line break would split the field or the record. The text a,b becomes "a,b",
  // and a quote inside a quoted field is doubled.
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(s);
    return;
  }
  out.push_back('"');
  for (char ch : s) {
    out.push_back(ch);
    if (ch == '"') out.push_back('"');
  }
  out.push_back('"');
}

// Adds the surrounding quotes and the escapes. dump() throws on text that is not valid UTF-8.
std::string json_string(std::string_view s) { return nlohmann::json(std::string(s)).dump(); }

// Rows formatted as text, a line each, written as each block is taken.
class LineWriter : public RowWriter {
 public:
  // An estimate, not a limit: nine columns reserve 232 bytes a row, and longer text still grows.
  void reserve(Block& block, std::size_t rows) const override {
    block.text.reserve(rows * (16 + 24 * columns_));
  }
  // The block is not emptied here; a caller that uses it again must clear it first.
  void take(Block& block, Sink& out) override { out.write(block.text); }
  void finish(Sink&) override {}

 protected:
  LineWriter(std::size_t columns, int digits) : columns_(columns), digits_(digits) {}
  std::size_t columns_;
  int digits_;
};

class CsvWriter final : public LineWriter {
 public:
  // The base class is initialised before headers_, so the size is read before the vector is moved
  // from.
  CsvWriter(std::vector<Header> headers, int digits)
      : LineWriter(headers.size(), digits), headers_(std::move(headers)) {}
  void start(Sink& out) override {
    std::string text;
    for (std::size_t c = 0; c < headers_.size(); ++c) {
      if (c) text.push_back(',');
      append_csv(text, headers_[c].label);
    }
    out.write(text.append("\n"));
  }
  // Changes only the block, so several threads may call it on one writer, each with its own block.
  void row(std::span<const Cell> cells, Block& block) const override {
    Number num(digits_);
    std::string& text = block.text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) text.push_back(',');
      const Cell& x = cells[c];
      // An absent value, an infinity or a NaN matches none of these cases and leaves the field
      // empty between its commas.
      if (x.kind == Cell::Kind::number && std::isfinite(x.number)) text.append(num(x.number));
      if (x.kind == Cell::Kind::text) append_csv(text, x.text);
      // A copied input field goes out in its raw form, without append_csv, which would quote it a
      // second time. The JSON and table writers take its unquoted text instead.
      if (x.kind == Cell::Kind::field) text.append(x.field->raw);
    }
    text.push_back('\n');
  }

 private:
  std::vector<Header> headers_;
};

// Writes one object per line with no enclosing array, so blocks can be written one after another
// and a run without rows gives no output.
class JsonWriter final : public LineWriter {
 public:
  JsonWriter(const std::vector<Header>& headers, int digits) : LineWriter(headers.size(), digits) {
    // The keys, quoted once.
    for (const Header& h : headers) keys_.push_back(json_string(h.key) + ":");
  }
  void start(Sink&) override {}
  void row(std::span<const Cell> cells, Block& block) const override {
    Number num(digits_);
    std::string& text = block.text;
    text.push_back('{');
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) text.push_back(',');
      // Keys are matched to cells by position, so a row must not have more cells than there were
      // headers.
      text.append(keys_[c]);
      const Cell& x = cells[c];
      // JSON has no token for an infinity or a NaN.
      const bool value = x.kind == Cell::Kind::number && std::isfinite(x.number);
      if (value) text.append(num(x.number));
      if (x.kind == Cell::Kind::none || (x.kind == Cell::Kind::number && !value))
        text.append("null");
      if (x.kind == Cell::Kind::text) text.append(json_string(x.text));
      if (x.kind == Cell::Kind::field) text.append(json_string(unquoted(*x.field)));
    }
    text.append("}\n");
  }

 private:
  std::vector<std::string> keys_;
};

// The whole table is held until the widths of its columns are known: right-aligned,
// but for the last column, two blanks apart.
class TableWriter final : public RowWriter {
 public:
  TableWriter(const std::vector<Header>& headers, int digits)
      : columns_(headers.size()), digits_(digits) {
    // The headings become the first row, so finish() measures and aligns them like any other.
    for (const Header& h : headers) cells_.push_back(h.label);
  }
  void start(Sink&) override {}
  // Each cell must add exactly one string, an empty one for a missing or non-finite value. One too
  // few or too many would shift every later cell into the wrong column.
  void row(std::span<const Cell> cells, Block& block) const override {
    Number num(digits_);
    for (const Cell& x : cells) {
      const bool value = x.kind == Cell::Kind::number && std::isfinite(x.number);
      if (value) block.cells.emplace_back(num(x.number));
      if (x.kind == Cell::Kind::none || (x.kind == Cell::Kind::number && !value))
        block.cells.emplace_back();
      if (x.kind == Cell::Kind::text) block.cells.emplace_back(x.text);
      if (x.kind == Cell::Kind::field) block.cells.push_back(unquoted(*x.field));
    }
  }
  void reserve(Block& block, std::size_t rows) const override {
    block.cells.reserve(rows * columns_);
  }
  void take(Block& block, Sink&) override {
    std::move(block.cells.begin(), block.cells.end(), std::back_inserter(cells_));
    block.cells.clear();
  }
  void finish(Sink& out) override;

 private:
  std::size_t columns_;
  int digits_;
  std::vector<std::string> cells_;  // the headings, then every row's cells
};

// The cells lie row after row in one list: with 3 columns, cell 7 is in row 2, column 1, counted
// from 0 with the headings as row 0. The first pass finds the widths, the second writes the lines.
void TableWriter::finish(Sink& out) {
  std::vector<std::size_t> width(columns_, 0);
  for (std::size_t k = 0; k < cells_.size(); ++k)
    width[k % columns_] = std::max(width[k % columns_], cells_[k].size());
  std::string line;
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    const std::size_t c = k % columns_;
    if (c) line += "  ";
    // Blanks go before the text: T[K] in a column 8 wide gets four. The last column gets none and
    // starts at the same place in each line.
    if (c + 1 < columns_) line.append(width[c] - cells_[k].size(), ' ');
    line += cells_[k];
    if (c + 1 == columns_) {
      out.write(line.append("\n"));
      line.clear();
    }
  }
}

}  // namespace

// A format typed by the user wins, then the ending of the file name, then the kind of output. Case
// doesn't matter: run.JSON selects JSON.
Format read_format(const std::string& text, const std::string& file, bool to_terminal) {
  const std::string name = lower(text);
  if (name == "csv") return Format::csv;
  if (name == "json") return Format::json;
  if (name == "table") return Format::table;
  if (!text.empty()) fail("--format: \"" + text + "\" is not csv, json or table");
  auto ends_with = [&](std::string_view tail) {
    // The size test comes first so that the subtraction can't wrap below zero for a short name. A
    // name that is only the ending, such as .csv, doesn't count.
    return file.size() > tail.size() && lower(file.substr(file.size() - tail.size())) == tail;
  };
  if (ends_with(".json")) return Format::json;
  if (ends_with(".csv")) return Format::csv;
  return to_terminal ? Format::table : Format::csv;
}

Format output_format(const std::string& text, const std::string& file) {
  const bool to_stdout = file.empty() || file == "-";
  // The terminal is asked about only when the rows go to stdout; a file with another ending gets
  // CSV.
  return read_format(text, to_stdout ? "" : file, to_stdout && ::isatty(1));
}

std::unique_ptr<RowWriter> make_writer(Format format, std::vector<Header> headers, int digits) {
  switch (format) {
    case Format::json:
      return std::make_unique<JsonWriter>(headers, digits);
    case Format::table:
      // A table is read by eye: the shortest exact text would make its columns ragged.
      return std::make_unique<TableWriter>(headers, digits > 0 ? digits : kTableDigits);
    case Format::csv:
      break;
  }
  return std::make_unique<CsvWriter>(std::move(headers), digits);
}

// The writer must finish before the sink, because a table writes all its text only then. A failed
// write returns 2 even if rows failed too; otherwise failed rows give 1 and a full success 0.
int finish_rows(RowWriter& writer, Sink& sink, bool failure) {
  writer.finish(sink);
  std::string why;
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  return failure ? 1 : 0;
}

// For small results made on the calling thread: the callback puts all rows into one block through
// writer.row(). No row counts as failed, so the result is 0, or 2 if writing fails.
int write_table(const std::string& file, Format format, std::vector<Header> headers, int digits,
                const std::function<void(const RowWriter&, Block&)>& rows) {
  Sink sink(file);
  const std::unique_ptr<RowWriter> writer = make_writer(format, std::move(headers), digits);
  writer->start(sink);
  Block block;
  rows(*writer, block);
  writer->take(block, sink);
  return finish_rows(*writer, sink, false);
}

}  // namespace gasz::cli
