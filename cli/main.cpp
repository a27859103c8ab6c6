// gasz: a gas and a list of states in, a row of numbers per state out (CSV, JSON lines
// or a table). Usage errors and bad input exit with 2 and write nothing to -o; a state
// that cannot be computed keeps its row, with its status, and makes the exit status 1.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/csv.h"
#include "cli/pipeline.h"
#include "cli/setup_file.h"
#include "console/files.h"
#include "gasz/model.h"
#include "gasz/parse.h"
#include "gasz/version.h"

namespace gasz::cli {
namespace {

// A usage error or bad input: the message goes to stderr, the exit status is 2.
struct InputError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw InputError{std::move(message)}; }

std::string read_file(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(name + ": cannot open: " + std::strerror(errno));
  Text text;
  const bool ok = text.read(fd, 1);
  const int e = errno;
  ::close(fd);
  if (!ok) fail(name + ": cannot read: " + std::strerror(e));
  return std::string(text.view());
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A parser's refusal, with the column it names (none for the whole text).
std::string refusal(const parse::Error& err) {
  return (err.column ? "column " + std::to_string(err.column) + ": " : "") + err.message;
}

// ---- the gas -----------------------------------------------------------------

model::GasDescription composition(const parse::GasText& g) {
  if (!g.note.empty()) std::cerr << "gasz: note: " << g.note << "\n";
  model::GasDescription d;
  d.percent = g.percent;
  return d;
}

model::GasDescription gas_from_text(const std::string& text) {
  parse::GasText g;
  parse::Error err;
  if (!parse::gas(text, g, err)) fail("--gas: " + refusal(err));
  return composition(g);
}

model::GasDescription gas_from_file(const std::string& name) {
  const std::string text = read_file(name);
  std::vector<std::pair<std::string, double>> items;
  std::vector<std::size_t> lines;
  const std::string_view t = trim(text);
  if (!t.empty() && t.front() == '{') {
    nlohmann::ordered_json j;
    try {
      j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      fail(name + ": not a JSON object: " + e.what());
    }
    if (!j.is_object()) fail(name + ": not a JSON object of components and amounts");
    for (auto& [key, v] : j.items()) {
      if (!v.is_number()) fail(name + ": \"" + key + "\": the amount is not a number");
      items.emplace_back(key, v.get<double>());
    }
  } else {
    std::size_t line = 0, pos = 0;
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      ++line;
      std::string_view l = trim(std::string_view(text).substr(pos, end - pos));
      pos = end + 1;
      if (line == 1 && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
      if (l.empty() || l.front() == '#') continue;
      const std::size_t sp = l.find_last_of(" \t=:,");
      if (sp == std::string_view::npos)
        fail(name + ":" + std::to_string(line) + ": \"" + std::string(l) + "\" is not name value");
      const std::string_view v = trim(l.substr(sp + 1));
      const std::optional<double> x = parse::number(v);
      if (!x)
        fail(name + ":" + std::to_string(line) + ": column " + std::to_string(sp + 2) + ": \"" +
             std::string(v) + "\" is not a number");
      std::string_view n = trim(l.substr(0, sp));
      while (!n.empty() && (n.back() == '=' || n.back() == ':' || n.back() == ','))
        n = trim(n.substr(0, n.size() - 1));
      items.emplace_back(std::string(n), *x);
      lines.push_back(line);
    }
  }
  parse::GasText g;
  parse::Error err;
  if (!parse::gas(items, g, err)) {
    std::string where = name;
    if (err.column && !lines.empty()) where += ":" + std::to_string(lines[err.column - 1]);
    fail(where + ": " + err.message);
  }
  return composition(g);
}

model::GasDescription gas_from_gross(int method, const std::string& text, const std::string& h2,
                                     const std::string& co, const std::string& thv,
                                     const std::string& tdr, const std::string& pref) {
  const std::string opt = method == 1 ? "--gross1" : "--gross2";
  std::vector<double> v;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = trim(std::string_view(text).substr(pos, end - pos));
    // The heating value may carry its unit ("1030 Btu/ft3"); it scales, the reference
    // conditions stay those of --ref-T-hv.
    parse::Error err;
    const std::optional<double> x = method == 1 && v.empty()
                                        ? parse::value(part, parse::Quantity::HV, err)
                                        : parse::number(part);
    if (!x && !err.message.empty())
      fail(opt + ": column " + std::to_string(pos + 1) + ": " + err.message);
    if (!x || *x < 0)
      fail(opt + ": column " + std::to_string(pos + 1) + ": \"" + std::string(part) +
           "\" is not a number of 0 or more");
    v.push_back(*x);
    pos = end + 1;
  }
  if (v.size() != 3)
    fail(opt + ": three values expected, " + std::string(method == 1 ? "HV,RD,CO2" : "RD,N2,CO2"));
  auto percent = [](const std::string& o, const std::string& s) {
    if (s.empty()) return 0.0;
    const std::optional<double> x = parse::number(trim(s));
    if (!x || *x < 0) fail(o + ": \"" + s + "\" is not a number of 0 or more");
    return *x;
  };
  auto reference = [](const std::string& o, const std::string& s, parse::Quantity q, double dflt) {
    if (s.empty()) return dflt;
    parse::Error err;
    const std::optional<double> x = parse::value(s, q, err);
    if (!x || !(*x > 0)) fail(o + ": " + (x ? "\"" + s + "\" must be above 0" : err.message));
    return *x;
  };
  model::GasDescription d;
  d.has_composition = false;
  model::GrossDescription& g = d.gross;
  g.method = method;
  // Percents to fractions as the gross menu turns them.
  if (method == 1) {
    g.HV = v[0];
    g.RELDEN = v[1];
    g.CO2 = v[2] / 100;
  } else {
    g.RELDEN = v[0];
    g.N2 = v[1] / 100;
    g.CO2 = v[2] / 100;
  }
  g.H2 = percent("--h2", h2) / 100;
  g.CO = percent("--co", co) / 100;
  g.TREFHV = reference("--ref-T-hv", thv, parse::Quantity::T, g.TREFHV);
  g.TREFDR = reference("--ref-T-rd", tdr, parse::Quantity::T, g.TREFDR);
  g.PREF = reference("--ref-P", pref, parse::Quantity::P, g.PREF);
  return d;
}

// ---- the states ----------------------------------------------------------------

std::vector<double> axis(const std::string& opt, const std::string& text, parse::Quantity q) {
  std::vector<double> v;
  parse::Error err;
  if (!parse::values(text, q, v, err)) fail(opt + " " + text + ": " + refusal(err));
  return v;
}

// A run of consecutive states, worked on by one thread at a time.
struct Piece {
  std::vector<model::State> states;
  std::vector<Field> copied;  // copied_names.size() fields per state (views into text)
};

struct Input {
  std::vector<Piece> pieces;              // the states, in order
  std::size_t count = 0;                  // states in all pieces
  std::vector<std::string> copied_names;  // input columns other than T and P
  Text file;                              // the CSV, which the fields view
};

// About this many bytes of CSV, or states of a grid, make a piece: small enough for
// the threads to share the work evenly, large enough to make a thread's hand-over rare.
constexpr std::size_t kPieceBytes = 1 << 18;
constexpr std::size_t kPieceStates = 1 << 12;

// "T_K", "T[F]", "T": the unit of a column named `q`, or none when it is not one.
std::optional<std::string> column_unit(std::string_view name, char q, parse::Quantity quantity,
                                       const std::string& file) {
  if (name.empty() || name[0] != q) return std::nullopt;
  std::string unit;
  if (name.size() == 1) {
    unit = "";
  } else if (name[1] == '_') {
    unit = std::string(name.substr(2));
  } else if (name[1] == '[' && name.back() == ']') {
    unit = std::string(name.substr(2, name.size() - 3));
  } else {
    return std::nullopt;
  }
  if (!parse::is_unit(quantity, unit))
    fail(file + ":1: column " + std::string(name) + ": unknown unit \"" + unit +
         "\" (accepted: " + parse::accepted_units(quantity) + ")");
  return unit;
}

void read_states(const std::string& name, Input& in, int threads) {
  const std::string file = name == "-" ? "<stdin>" : name;
  const int fd = name == "-" ? 0 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(name + ": cannot open: " + std::strerror(errno));
  const bool read_ok = in.file.read(fd, threads);
  const int e = errno;
  if (fd != 0) ::close(fd);
  if (!read_ok) fail(file + ": cannot read: " + std::strerror(e));
  const std::string_view text = in.file.view();
  std::size_t pos = 0, line = 1, first = 1;
  std::vector<Field> f;
  std::string err;
  if (!next_record(text, pos, line, first, f, err)) {
    if (!err.empty()) fail(file + ":" + std::to_string(first) + ": " + err);
    fail(file + ": no header line");
  }
  std::vector<std::string> header;
  for (const Field& x : f) header.push_back(std::string(trim(unquoted(x))));
  int tcol = -1, pcol = -1;
  std::string tunit, punit;
  std::vector<int> copy_cols;
  for (int c = 0; c < static_cast<int>(header.size()); ++c) {
    if (auto u = column_unit(header[c], 'T', parse::Quantity::T, file); u && tcol < 0) {
      tcol = c;
      tunit = *u;
    } else if (auto u2 = column_unit(header[c], 'P', parse::Quantity::P, file); u2 && pcol < 0) {
      pcol = c;
      punit = *u2;
    } else {
      copy_cols.push_back(c);
      in.copied_names.push_back(header[c]);
    }
  }
  if (tcol < 0 || pcol < 0)
    fail(file + ":" + std::to_string(first) + ": the header names no " +
         (tcol < 0 ? "temperature" : "pressure") + " column (e.g. T_K,P_MPa or T[F],P[psig])");
  // The records after the header, read in pieces on several threads. A piece counts
  // its lines from 0 and keeps its first error; the lines of the pieces before it
  // turn that into the line of the file.
  const std::vector<std::size_t> cuts = record_cuts(text, pos, kPieceBytes);
  const std::size_t n = cuts.size() - 1;
  struct Read {
    std::size_t lines = 0;     // lines passed over
    std::size_t error_at = 0;  // the line of the error, from the piece's start
    std::string error;         // the message after "file:line: "; empty: none
  };
  std::vector<Read> read(n);
  in.pieces.assign(n, {});
  const auto tq = parse::Quantity::T, pq = parse::Quantity::P;
  const std::size_t columns = header.size();
  for_each_piece(n, threads, [&](std::size_t k) {
    const std::string_view upto = text.substr(0, cuts[k + 1]);
    // Built here and moved into place at the end: the slots of neighbouring pieces
    // share cache lines, and a row at a time written into them would stall every thread.
    Piece piece;
    Read r;
    std::size_t at = cuts[k], line = 0, first = 0;
    // One allocation for the piece: it has no more records than newlines, plus one.
    const std::size_t records =
        static_cast<std::size_t>(std::count(upto.begin() + cuts[k], upto.end(), '\n')) + 1;
    piece.states.reserve(records);
    piece.copied.reserve(records * copy_cols.size());
    std::vector<Field> f;
    std::string err;
    // The value of field c in internal units, or none with r.error set.
    auto get = [&](int c, parse::Quantity q, const std::string& unit) -> std::optional<double> {
      const std::string s = f[c].quoted ? unquoted(f[c]) : std::string();
      const std::string_view v = trim(f[c].quoted ? std::string_view(s) : f[c].raw);
      const std::optional<double> x = parse::number(v);
      if (!x) {
        r.error = "column " + header[c] + ": \"" + std::string(v) + "\" is not a number";
        return std::nullopt;
      }
      const std::optional<double> si = parse::to_internal(q, unit, *x);
      if (!si || !std::isfinite(*si)) {
        r.error = "column " + header[c] + ": \"" + std::string(v) + "\" is out of range";
        return std::nullopt;
      }
      return si;
    };
    while (next_record(upto, at, line, first, f, err)) {
      if (f.size() != columns) {
        r.error =
            std::to_string(f.size()) + " columns where the header has " + std::to_string(columns);
        break;
      }
      const std::optional<double> T = get(tcol, tq, tunit);
      const std::optional<double> P = T ? get(pcol, pq, punit) : std::nullopt;
      if (!P) break;
      piece.states.push_back({*T, *P});
      for (int c : copy_cols) piece.copied.push_back(f[c]);
    }
    if (r.error.empty() && !err.empty()) r.error = err;
    r.error_at = first;
    r.lines = line;
    in.pieces[k] = std::move(piece);
    read[k] = std::move(r);
  });
  for (std::size_t k = 0; k < n; ++k) {
    if (!read[k].error.empty())
      fail(file + ":" + std::to_string(line + read[k].error_at) + ": " + read[k].error);
    line += read[k].lines;
    in.count += in.pieces[k].states.size();
  }
}

// ---- the output ----------------------------------------------------------------

enum class Format { csv, json, table };

class Number {
 public:
  explicit Number(int digits) : digits_(digits) {}
  // The shortest text that reads back as x, or x to `digits` significant digits.
  std::string_view operator()(double x) {
    const auto r = digits_ > 0 ? std::to_chars(buf_, buf_ + sizeof buf_, x,
                                               std::chars_format::general, digits_)
                               : std::to_chars(buf_, buf_ + sizeof buf_, x);
    return {buf_, static_cast<std::size_t>(r.ptr - buf_)};
  }

 private:
  int digits_;
  char buf_[64];
};

struct Column {
  Prop prop;
  std::string unit;  // the output unit's label
};

// The value of column c for a state, in the output unit; none for a failed row. The
// gas's own facts and the state as asked have values in every row.
std::optional<double> cell(const Column& c, const model::State& s, const model::Result& r,
                           const model::Gas& g) {
  const double M = g.M();
  switch (c.prop) {
    case Prop::T:
      return parse::from_internal("T", c.unit, s.T, M);
    case Prop::P:
      return parse::from_internal("P", c.unit, s.P, M);
    case Prop::DB:
      return parse::from_internal("D", c.unit, g.DB(), M);
    case Prop::ZB:
    case Prop::M:
      return model::prop_value(c.prop, s, r, g);
    default:
      break;
  }
  if (is_failure(r.status)) return std::nullopt;
  // Both densities from D, so a mass density in any unit is one conversion.
  if (c.prop == Prop::D || c.prop == Prop::rho) return parse::from_internal("D", c.unit, r.D, M);
  const double v = model::prop_value(c.prop, s, r, g);
  if (c.unit == prop_info(c.prop).unit) return v;
  return parse::from_internal(prop_info(c.prop).name, c.unit, v, M);
}

std::string csv_quoted(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
  std::string out = "\"";
  for (char ch : s) {
    out += ch;
    if (ch == '"') out += '"';
  }
  return out + "\"";
}

// Where the rows go: stdout ("-" or no -o), a character device written as it is,
// or a regular file replaced by the same rules as the menu program's setup save
// (a temporary file beside the target, renamed into place only when everything
// is written; no device, FIFO or folder replaced, links followed, the user's
// write permission and the old file's mode kept).
class Sink {
 public:
  explicit Sink(const std::string& target) : target_(target) {
    if (target.empty() || target == "-") {
      fd_ = 1;
      return;
    }
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
      fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0) fail(target + ": cannot write: " + std::strerror(errno));
      own_fd_ = true;
      return;
    }
    std::string why;
    if (!file_.open(target, why)) fail(target + ": cannot write: " + why);
    to_file_ = true;
  }
  ~Sink() {
    if (own_fd_) ::close(fd_);
  }
  void write(std::string_view s) {
    if (to_file_) {
      file_.write(s);
    } else {
      pending_.append(s);
      if (pending_.size() >= (std::size_t{1} << 16)) flush();
    }
  }
  // Renames the finished file into place; false (with the reason) if that failed.
  bool finish(std::string& why) {
    if (to_file_) {
      if (file_.commit(why)) return true;
      why = target_ + ": cannot write: " + why;
      return false;
    }
    flush();
    if (error_ != 0) {
      why = "cannot write the output: " + std::string(std::strerror(error_));
      return false;
    }
    return true;
  }

 private:
  void flush() {
    if (error_ == 0) error_ = console::write_fully(fd_, pending_);
    pending_.clear();
  }
  std::string target_, pending_;
  console::SafeFile file_;
  bool to_file_ = false, own_fd_ = false;
  int fd_ = -1;
  int error_ = 0;
};

class Progress {
 public:
  explicit Progress(std::size_t total)
      : total_(total), on_(::isatty(2) != 0), start_(std::chrono::steady_clock::now()) {}
  void update(std::size_t done) {
    if (!on_) return;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (s < 1) return;
    const int width = 40,
              filled = static_cast<int>(width * done / std::max<std::size_t>(total_, 1));
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(filled, '#').c_str(),
                 std::string(width - filled, ' ').c_str(), done, total_);
    shown_ = true;
  }
  ~Progress() {
    if (shown_) std::fputs("\n", stderr);
  }

 private:
  std::size_t total_;
  bool on_, shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

int run(int argc, char** argv) {
  CLI::App app{
      "gasz: the compressibility factor, density and supercompressibility of a natural gas "
      "at given pressures and temperatures, by the detailed or the gross characterization "
      "method or by GERG-2008, and for the detailed method and GERG-2008 every "
      "thermodynamic property. Values may carry a unit: 290K 16.85C 62.3F 522R; 6MPa 6000kPa 60bar "
      "870.2psia "
      "855.5psig; a bare number is K or MPa.",
      "gasz"};
  std::string gas, gas_file, setup_file, gross1, gross2, h2, co, ref_thv, ref_tdr, ref_p;
  std::string method_name, T_text, P_text, input, props_text, format_text, output;
  std::string units_text = "si";
  int digits = 0, threads = -1;
  bool extrapolate = false, list_components = false;
  app.add_option("-g,--gas", gas, "components by name or formula with mole percents or fractions");
  app.add_option("--gas-file", gas_file,
                 "the gas from a file: a JSON object or \"name value\" lines");
  app.add_option("--setup", setup_file, "a setup file saved by gasz32/gasz16 (option 9)");
  app.add_option("--gross1", gross1,
                 "gross method 1: HV (MJ/m^3 or with a unit),relative density,CO2 (mol %)");
  app.add_option("--gross2", gross2, "gross method 2: relative density,N2 (mol %),CO2 (mol %)");
  app.add_option("--h2", h2, "gross methods: hydrogen, mol %");
  app.add_option("--co", co, "gross methods: carbon monoxide, mol %");
  app.add_option("--ref-T-hv", ref_thv,
                 "gross methods: combustion reference temperature (298.15 K)");
  app.add_option("--ref-T-rd", ref_tdr, "gross methods: flow reference temperature (273.15 K)");
  app.add_option("--ref-P", ref_p, "gross methods: flow reference pressure (0.101325 MPa)");
  std::string methods;
  for (const model::MethodInfo& m : model::kMethods)
    if (m.available) methods += (methods.empty() ? "" : "|") + std::string(m.name);
  app.add_option("-m,--method", method_name,
                 methods + "; default: detailed for a composition, gross for gross inputs");
  app.add_option("-T", T_text, "temperature: VALUE or START:END:STEP");
  app.add_option("-P", P_text, "pressure: VALUE or START:END:STEP (P varies fastest)");
  app.add_option("-i,--input", input, "CSV of states (header e.g. T_K,P_MPa), or - for stdin");
  std::string prop_names;
  for (const PropInfo& p : kProps)
    prop_names += (prop_names.empty() ? "" : ",") + std::string(p.name);
  app.add_option("-p,--props", props_text, "properties, default T,P,D,Z,Fpv; of " + prop_names);
  app.add_option("-f,--format", format_text,
                 "csv|json|table; default table on a terminal, else csv");
  app.add_option("-o,--output", output, "output file, written atomically");
  app.add_option("--digits", digits, "significant digits (default: shortest exact)")
      ->check(CLI::Range(1, 17));
  app.add_option("--units", units_text,
                 "si|engineering[,PROP=LABEL...]: output units (e.g. engineering,P=bar)");
  app.add_option("-j,--threads", threads, "threads (default: all cores beyond 10000 states)")
      ->check(CLI::Range(1, 1024));
  app.add_flag("--extrapolate", extrapolate, "compute outside the range of validity");
  app.add_flag("--list-components", list_components, "list the component names and formulas");
  app.set_version_flag("--version", std::string("gasz ") + GASZ_VERSION);
  std::string footer = "Properties:\n";
  for (const PropInfo& p : kProps)
    footer += "  " + std::string(p.name) + " [" + std::string(p.unit) + "] " +
              std::string(p.description) + (p.helmholtz ? " (Helmholtz methods)" : "") + "\n";
  footer += "Exit status: 0 every state computed, 1 some rows failed, 2 usage error or bad input.";
  app.footer(footer);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  if (list_components) {
    for (const parse::Component& c : parse::kComponents)
      std::printf("%s\t%s\n", std::string(c.name).c_str(), std::string(c.formula).c_str());
    return 0;
  }

  // The gas.
  const int given =
      !gas.empty() + !gas_file.empty() + !setup_file.empty() + !gross1.empty() + !gross2.empty();
  if (given != 1) fail("give one gas: -g, --gas-file, --setup, --gross1 or --gross2");
  model::GasDescription desc;
  std::optional<model::Method> method;
  if (!gas.empty()) desc = gas_from_text(gas);
  if (!gas_file.empty()) desc = gas_from_file(gas_file);
  if (!gross1.empty()) desc = gas_from_gross(1, gross1, h2, co, ref_thv, ref_tdr, ref_p);
  if (!gross2.empty()) desc = gas_from_gross(2, gross2, h2, co, ref_thv, ref_tdr, ref_p);
  if (!setup_file.empty()) {
    std::string why;
    const std::optional<SetupGas> s = read_setup(read_file(setup_file), why);
    if (!s) fail(setup_file + ": " + why);
    desc = s->gas;
    method = s->method;
  }
  if (desc.has_composition &&
      (!h2.empty() || !co.empty() || !ref_thv.empty() || !ref_tdr.empty() || !ref_p.empty()))
    fail("--h2, --co and the reference conditions belong to --gross1 and --gross2");
  if (!method_name.empty()) {
    method = model::find_method(method_name);
    if (!method) fail("--method: unknown method \"" + method_name + "\" (" + methods + ")");
    if (!model::method_info(*method).available)
      fail("--method: " + method_name + " is not in this build (" + methods + ")");
    if (model::method_info(*method).composition != desc.has_composition)
      fail("--method: " + method_name + " takes " +
           (model::method_info(*method).composition ? "a composition" : "gross inputs"));
  }
  if (!method) method = desc.has_composition ? model::Method::detailed : model::Method::gross;

  // The columns.
  parse::OutputUnits us;
  if (parse::Error err; !parse::output_units(units_text, us, err))
    fail("--units " + units_text + ": " + refusal(err));
  std::vector<Column> columns;
  bool want_props = false;
  {
    const std::string list = props_text.empty() ? "T,P,D,Z,Fpv" : props_text;
    std::size_t pos = 0;
    while (pos <= list.size()) {
      std::size_t end = list.find(',', pos);
      if (end == std::string::npos) end = list.size();
      const std::string name(trim(std::string_view(list).substr(pos, end - pos)));
      pos = end + 1;
      const std::optional<Prop> p = find_prop(name);
      if (!p) fail("--props: unknown property \"" + name + "\" (" + prop_names + ")");
      if (!model::offers(*method, *p))
        fail("--props: the " + std::string(model::method_info(*method).name) +
             " method does not give " + name + " in this build");
      want_props = want_props || prop_info(*p).helmholtz;
      std::string unit(prop_info(*p).unit);
      if (const std::string_view u = us.of(prop_info(*p).name); !u.empty()) unit = u;
      columns.push_back({*p, unit});
    }
  }
  Format format = ::isatty(1) && output.empty() ? Format::table : Format::csv;
  if (format_text == "csv")
    format = Format::csv;
  else if (format_text == "json")
    format = Format::json;
  else if (format_text == "table")
    format = Format::table;
  else if (!format_text.empty())
    fail("--format: \"" + format_text + "\" is not csv, json or table");

  // The states.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  Input in;
  if (!input.empty()) {
    if (!T_text.empty() || !P_text.empty()) fail("give the states by -T and -P or by -i, not both");
    read_states(input, in, threads > 0 ? threads : static_cast<int>(cores));
  } else {
    if (T_text.empty() || P_text.empty()) fail("give the states: -T and -P, or -i FILE");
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

  std::string why;
  std::unique_ptr<model::Gas> g = model::Gas::set_up(*method, desc, why);
  if (!g) fail(why);

  Sink sink(output);
  model::Options opt;
  opt.extrapolate = extrapolate;
  opt.properties = want_props;
  // Each piece is one thread's whole batch: the threads are those of the pipeline.
  opt.threads = 1;
  const int workers = threads > 0 ? threads : in.count > 10000 ? static_cast<int>(cores) : 1;

  std::vector<std::vector<std::string>> table;
  auto header_of = [&](const Column& c) {
    return std::string(prop_info(c.prop).name) + "[" + c.unit + "]";
  };
  if (format == Format::csv) {
    std::string text;
    for (const std::string& n : in.copied_names) text += csv_quoted(n) + ",";
    for (const Column& c : columns) text += header_of(c) + ",";
    text += "status\n";
    sink.write(text);
  } else if (format == Format::table) {
    std::vector<std::string> h = in.copied_names;
    for (const Column& c : columns) h.push_back(header_of(c));
    h.push_back("status");
    table.push_back(std::move(h));
  }
  // JSON keys, quoted once.
  std::vector<std::string> copied_keys, column_keys;
  for (const std::string& n : in.copied_names)
    copied_keys.push_back(nlohmann::json(n).dump() + ":");
  for (const Column& c : columns)
    column_keys.push_back(nlohmann::json(std::string(prop_info(c.prop).name)).dump() + ":");

  // A piece's rows are computed and formatted on a worker thread, and written on this
  // one in the order of the input.
  struct Rows {
    std::string text;                             // csv, json
    std::vector<std::vector<std::string>> cells;  // table
    bool failure = false;
  };
  std::vector<Rows> rows(in.pieces.size());
  const std::size_t ncopied = in.copied_names.size();
  // The texts written go back to a pool for the next pieces: fresh memory for every
  // piece would cost a page fault every few rows.
  std::mutex pool_lock;
  std::vector<std::string> pool;
  auto make = [&](std::size_t k) {
    const Piece& piece = in.pieces[k];
    const std::size_t n = piece.states.size();
    thread_local std::vector<model::Result> results;
    results.resize(n);
    model::compute_batch(*g, piece.states, std::span(results).first(n), opt);
    Number num(digits);
    Rows out;  // moved into rows[k] at the end, as a piece read above
    {
      const std::lock_guard<std::mutex> l(pool_lock);
      if (!pool.empty()) {
        out.text = std::move(pool.back());
        pool.pop_back();
      }
    }
    std::string& text = out.text;
    if (format != Format::table) text.reserve(n * (16 + 24 * columns.size() + 16 * ncopied));
    for (std::size_t i = 0; i < n; ++i) {
      const model::State& s = piece.states[i];
      const model::Result& r = results[i];
      const Field* copied = piece.copied.data() + i * ncopied;
      out.failure = out.failure || is_failure(r.status);
      const std::string_view status = status_text(r.status);
      if (format == Format::csv) {
        for (std::size_t c = 0; c < ncopied; ++c) text.append(copied[c].raw).push_back(',');
        for (const Column& c : columns) {
          if (const std::optional<double> v = cell(c, s, r, *g)) text.append(num(*v));
          text.push_back(',');
        }
        text.append(status).push_back('\n');
      } else if (format == Format::json) {
        text.push_back('{');
        for (std::size_t c = 0; c < ncopied; ++c)
          text.append(copied_keys[c])
              .append(nlohmann::json(unquoted(copied[c])).dump())
              .push_back(',');
        for (std::size_t c = 0; c < columns.size(); ++c) {
          text.append(column_keys[c]);
          if (const std::optional<double> v = cell(columns[c], s, r, *g))
            text.append(num(*v));
          else
            text.append("null");
          text.push_back(',');
        }
        text.append("\"status\":").append(nlohmann::json(std::string(status)).dump()).append("}\n");
      } else {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < ncopied; ++c) row.push_back(unquoted(copied[c]));
        for (const Column& c : columns) {
          const std::optional<double> v = cell(c, s, r, *g);
          row.push_back(v ? std::string(num(*v)) : std::string());
        }
        row.emplace_back(status);
        out.cells.push_back(std::move(row));
      }
    }
    rows[k] = std::move(out);
  };
  bool any_failure = false;
  Progress progress(in.count);
  std::size_t done = 0;
  auto take = [&](std::size_t k) {
    Rows& out = rows[k];
    any_failure = any_failure || out.failure;
    if (format == Format::table) {
      for (auto& row : out.cells) table.push_back(std::move(row));
    } else {
      sink.write(out.text);
      out.text.clear();
      const std::lock_guard<std::mutex> l(pool_lock);
      pool.push_back(std::move(out.text));
    }
    done += in.pieces[k].states.size();
    out = Rows{};
    in.pieces[k] = Piece{};
    progress.update(done);
  };
  in_order(in.pieces.size(), workers, make, take);
  if (format == Format::table) {
    std::vector<std::size_t> width;
    for (const auto& row : table) {
      width.resize(std::max(width.size(), row.size()));
      for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    }
    for (const auto& row : table) {
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (c) line += "  ";
        const bool last = c + 1 == row.size();
        if (!last) line += std::string(width[c] - row[c].size(), ' ');
        line += row[c];
      }
      sink.write(line + "\n");
    }
  }
  if (!sink.finish(why)) {
    std::cerr << "gasz: " << why << "\n";
    return 2;
  }
  return any_failure ? 1 : 0;
}

}  // namespace
}  // namespace gasz::cli

int main(int argc, char** argv) {
  try {
    return gasz::cli::run(argc, argv);
  } catch (const gasz::cli::InputError& e) {
    std::cerr << "gasz: " << e.message << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "gasz: " << e.what() << "\n";
    return 2;
  }
}
