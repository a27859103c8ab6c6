// read_states and grid_states, with the CSV header's units and a piece's records.
#include "cli/states.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "cli/input.h"
#include "gasz/parse.h"
#include "parse/columns.h"

namespace gasz::cli {
namespace {

// About this many bytes of CSV, or states of a grid, make a piece: small enough for
// the threads to share the work evenly, large enough to make a thread's hand-over rare.
constexpr std::size_t kPieceBytes = 1 << 18;
constexpr std::size_t kPieceStates = 1 << 12;

// The header's columns: which hold T and P, in which units, which hold the amounts of
// components (a gas per row), and which are copied. A state without a column takes
// the value given for every row.
struct Header {
  std::vector<std::string> names;
  int tcol = -1, pcol = -1;
  std::string tunit, punit;
  std::vector<int> copied;
  std::vector<int> component_cols, component_ids;  // a column and its screen ID
  StateDefaults given;
};

// What reading one piece found: its lines and its first error.
struct PieceRead {
  std::size_t lines = 0;     // lines passed over
  std::size_t error_at = 0;  // the line of the error, from the piece's start
  std::string error;         // the message after "file:line: "; empty: none
};

// The unit of a column of the quantity whose letter is q, or none when it is not one;
// an InputError for a unit the quantity does not know.
std::optional<std::string> column_unit(std::string_view name, char q, parse::Quantity quantity,
                                       const std::string& file) {
  std::optional<std::string> unit = parse::column_unit(name, q);
  if (unit && !parse::is_unit(quantity, *unit))
    fail(file + ":1: column " + std::string(name) + ": unknown unit \"" + *unit +
         "\" (accepted: " + parse::accepted_units(quantity) + ")");
  return unit;
}

// The offset of the first byte of s that is not part of UTF-8 text (no overlong
// forms, no surrogates, nothing beyond U+10FFFF), or npos.
std::size_t first_non_utf8(std::string_view s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c == 0xE0)
      len = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC)
      len = 3;
    else if (c == 0xED)
      len = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF)
      len = 3;
    else if (c == 0xF0)
      len = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
      len = 4;
    else if (c == 0xF4)
      len = 4, hi = 0x8F;
    else
      return i;
    if (i + 1 >= n || b[i + 1] < lo || b[i + 1] > hi) return i;
    for (std::size_t k = 2; k < len; ++k)
      if (i + k >= n || b[i + k] < 0x80 || b[i + k] > 0xBF) return i;
    i += len;
  }
  return std::string_view::npos;
}

void read_input(const std::string& name, const std::string& file, Text& text, int threads) {
  const int fd = name == "-" ? 0 : open_input(name);
  const bool read_ok = text.read(fd, threads);
  const int e = errno;
  if (fd != 0) ::close(fd);
  if (!read_ok) fail(file + ": cannot read: " + std::strerror(e));
}

// The header record, from pos on; pos and line move past it.
Header read_header(std::string_view text, const std::string& file, std::size_t& pos,
                   std::size_t& line, const StateDefaults& given) {
  std::size_t first = 1;
  std::vector<Field> f;
  std::string err;
  if (!next_record(text, pos, line, first, f, err)) {
    if (!err.empty()) fail(file + ":" + std::to_string(first) + ": " + err);
    fail(file + ": no header line");
  }
  // A spreadsheet saved for another locale separates by ';' or a tab.
  if (f.size() == 1 && !f[0].quoted) {
    const std::size_t sep = f[0].raw.find_first_of(";\t");
    if (sep != std::string_view::npos)
      fail(file + ":" + std::to_string(first) + ": expected a comma-separated file (found " +
           (f[0].raw[sep] == ';' ? "';'" : "a tab") + " in the header)");
  }
  Header h;
  for (const Field& x : f) h.names.push_back(std::string(trim(unquoted(x))));
  // Two columns of one quantity leave the state ambiguous.
  auto take = [&](int c, int& col, std::string& unit, const std::string& u) {
    if (col >= 0)
      fail(file + ":" + std::to_string(first) + ": columns " + h.names[col] + " and " + h.names[c] +
           " both give " + (&col == &h.tcol ? "the temperature" : "the pressure"));
    col = c;
    unit = u;
  };
  for (int c = 0; c < static_cast<int>(h.names.size()); ++c) {
    if (auto u = column_unit(h.names[c], 'T', parse::Quantity::T, file)) {
      take(c, h.tcol, h.tunit, *u);
    } else if (auto u2 = column_unit(h.names[c], 'P', parse::Quantity::P, file)) {
      take(c, h.pcol, h.punit, *u2);
    } else if (const std::optional<int> id = parse::component(h.names[c])) {
      for (std::size_t k = 0; k < h.component_ids.size(); ++k)
        if (h.component_ids[k] == *id)
          fail(file + ":" + std::to_string(first) + ": columns " + h.names[h.component_cols[k]] +
               " and " + h.names[c] + " both give " + std::string(parse::kComponents[*id].name));
      h.component_cols.push_back(c);
      h.component_ids.push_back(*id);
    } else {
      const std::size_t bad = first_non_utf8(h.names[c]);
      if (bad != std::string::npos)
        fail(file + ":" + std::to_string(first) + ": column " + std::to_string(c + 1) +
             ": the name of a copied column is not UTF-8 text (byte " + std::to_string(bad + 1) +
             ")");
      h.copied.push_back(c);
    }
  }
  const std::string where = file + ":" + std::to_string(first) + ": ";
  if (h.component_cols.empty() && (given.T || given.P))
    fail("give the states by -T and -P or by -i, not both");
  if (h.tcol >= 0 && given.T) fail(where + "-T and the column " + h.names[h.tcol] + " both give T");
  if (h.pcol >= 0 && given.P) fail(where + "-P and the column " + h.names[h.pcol] + " both give P");
  if ((h.tcol < 0 && !given.T) || (h.pcol < 0 && !given.P))
    fail(where + "the header names no " + (h.tcol < 0 && !given.T ? "temperature" : "pressure") +
         " column (e.g. T_K,P_MPa or T[F],P[psig])" +
         (h.component_cols.empty() ? "" : "; or give -T and -P for every row"));
  h.given = given;
  return h;
}

// The value of field f in internal units, or none with `error` set.
std::optional<double> state_value(const Field& f, const std::string& column, parse::Quantity q,
                                  const std::string& unit, std::string& error) {
  const std::string s = f.quoted ? unquoted(f) : std::string();
  const std::string_view v = trim(f.quoted ? std::string_view(s) : f.raw);
  const std::optional<double> x = parse::number(v);
  if (!x) {
    error = "column " + column + ": \"" + std::string(v) + "\" is not a number";
    return std::nullopt;
  }
  const std::optional<double> si = parse::to_internal(q, unit, *x);
  if (!si || !std::isfinite(*si)) {
    error = "column " + column + ": \"" + std::string(v) + "\" is out of range";
    return std::nullopt;
  }
  return si;
}

// The gas of a record's component columns into piece, by the rules of -g; false with
// the error otherwise.
bool row_gas(const std::vector<Field>& f, const Header& h, Piece& piece, std::string& error) {
  std::array<double, 21> amounts{};
  for (std::size_t k = 0; k < h.component_cols.size(); ++k) {
    const int c = h.component_cols[k];
    const std::string s = f[c].quoted ? unquoted(f[c]) : std::string();
    const std::string_view v = trim(f[c].quoted ? std::string_view(s) : f[c].raw);
    const std::optional<double> x = parse::number(v);
    if (!x) {
      error = "column " + h.names[c] + ": \"" + std::string(v) + "\" is not a number";
      return false;
    }
    amounts[h.component_ids[k]] = *x;
  }
  parse::GasText g;
  parse::Error err;
  if (!parse::gas(amounts, g, err)) {
    std::string column;
    for (std::size_t k = 0; k < h.component_cols.size(); ++k)
      if (err.column && h.component_ids[k] + 1 == static_cast<int>(err.column))
        column = "column " + h.names[h.component_cols[k]] + ": ";
    error = column + err.message;
    return false;
  }
  if (!h.given.normalize && !parse::plausible_sum(g.sum)) {
    error = parse::implausible_sum(g.sum, "--normalize");
    return false;
  }
  piece.normalized += !g.note.empty();
  piece.gases.push_back(g.percent);
  return true;
}

// The records of text[begin, end) into piece, up to the first bad one. Lines count
// from 0 at begin.
PieceRead read_piece(std::string_view text, std::size_t begin, std::size_t end, const Header& h,
                     Piece& piece) {
  const std::string_view upto = text.substr(0, end);
  PieceRead r;
  std::size_t at = begin, line = 0, first = 0;
  // One allocation for the piece: it has no more records than newlines, plus one.
  const std::size_t records =
      static_cast<std::size_t>(std::count(upto.begin() + begin, upto.end(), '\n')) + 1;
  const bool per_row = !h.component_cols.empty();
  piece.states.reserve(records);
  piece.copied.reserve(records * h.copied.size());
  if (per_row) {
    piece.gases.reserve(records);
    piece.lines.reserve(records);
  }
  std::vector<Field> f;
  std::string err;
  std::optional<std::size_t> bad_line;  // the line of a bad byte, inside its record
  const auto tq = parse::Quantity::T, pq = parse::Quantity::P;
  while (next_record(upto, at, line, first, f, err)) {
    if (f.size() != h.names.size()) {
      r.error = std::to_string(f.size()) + " columns where the header has " +
                std::to_string(h.names.size());
      break;
    }
    const std::optional<double> T =
        h.tcol < 0 ? h.given.T : state_value(f[h.tcol], h.names[h.tcol], tq, h.tunit, r.error);
    const std::optional<double> P =
        !T           ? std::nullopt
        : h.pcol < 0 ? h.given.P
                     : state_value(f[h.pcol], h.names[h.pcol], pq, h.punit, r.error);
    if (!P) break;
    if (per_row && !row_gas(f, h, piece, r.error)) break;
    if (per_row) piece.lines.push_back(first);
    piece.states.push_back({*T, *P});
    for (int c : h.copied) {
      // Copied fields reach JSON strings, which hold UTF-8 text only.
      const std::size_t bad = first_non_utf8(f[c].raw);
      if (bad != std::string_view::npos) {
        const char* record = f[0].raw.data();
        const char* at_byte = f[c].raw.data() + bad;
        const std::string_view before(record, static_cast<std::size_t>(at_byte - record));
        const std::size_t newlines =
            static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t nl =
            std::string_view(text.data(), static_cast<std::size_t>(at_byte - text.data()))
                .rfind('\n');
        const std::size_t line_start = nl == std::string_view::npos ? 0 : nl + 1;
        r.error = "column " +
                  std::to_string(static_cast<std::size_t>(at_byte - text.data()) - line_start + 1) +
                  ": a byte that is not UTF-8 text in column " + h.names[c];
        bad_line = first + newlines;
        break;
      }
      piece.copied.push_back(f[c]);
    }
    if (!r.error.empty()) break;
  }
  if (r.error.empty() && !err.empty()) r.error = err;
  r.error_at = bad_line ? *bad_line : first;
  r.lines = line;
  return r;
}

}  // namespace

void read_states(const std::string& name, States& in, int threads, const StateDefaults& given) {
  const std::string file = name == "-" ? "<stdin>" : name;
  read_input(name, file, in.file, threads);
  const std::string_view text = in.file.view();
  std::size_t pos = 0, line = 1;
  const Header h = read_header(text, file, pos, line, given);
  for (int c : h.copied) in.copied_names.push_back(h.names[c]);
  in.gas_per_row = !h.component_cols.empty();
  // The records after the header, read in pieces on several threads. A piece counts
  // its lines from 0 and keeps its first error; the lines of the pieces before it
  // turn that into the line of the file.
  const std::vector<std::size_t> cuts = record_cuts(text, pos, kPieceBytes);
  const std::size_t n = cuts.size() - 1;
  std::vector<PieceRead> read(n);
  in.pieces.assign(n, {});
  for_each_piece(n, threads, [&](std::size_t k) {
    // Built here and moved into place at the end: the slots of neighbouring pieces
    // share cache lines, and a row at a time written into them would stall every thread.
    Piece piece;
    PieceRead r = read_piece(text, cuts[k], cuts[k + 1], h, piece);
    in.pieces[k] = std::move(piece);
    read[k] = std::move(r);
  });
  for (std::size_t k = 0; k < n; ++k) {
    if (!read[k].error.empty())
      fail(file + ":" + std::to_string(line + read[k].error_at) + ": " + read[k].error);
    for (std::size_t& l : in.pieces[k].lines) l += line;
    line += read[k].lines;
    in.count += in.pieces[k].states.size();
  }
}

void grid_states(const std::string& T_text, const std::string& P_text, States& in) {
  auto axis = [](const std::string& opt, const std::string& text, parse::Quantity q) {
    std::vector<double> v;
    parse::Error err;
    if (!parse::values(text, q, v, err)) fail(opt + " " + text + ": " + refusal(err));
    return v;
  };
  const std::vector<double> Ts = axis("-T", T_text, parse::Quantity::T);
  const std::vector<double> Ps = axis("-P", P_text, parse::Quantity::P);
  if (Ts.size() * Ps.size() > 100000000) fail("-T and -P: too many states");
  for (double T : Ts)
    for (double P : Ps) {
      if (in.pieces.empty() || in.pieces.back().states.size() == kPieceStates) {
        in.pieces.emplace_back();
        in.pieces.back().states.reserve(kPieceStates);
      }
      in.pieces.back().states.push_back({T, P});
    }
  in.count = Ts.size() * Ps.size();
}

}  // namespace gasz::cli
