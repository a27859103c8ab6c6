// CONFIG: the file name prompt, the setup file save and load.
#include "menus/setup_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/edit.h"
#include "console/listread.h"
#include "menus/routines.h"

namespace gasz::frontend {
namespace {

// A setup file is 42 lines at most; anything this large is not one, and
// reading a device without end must not hang the program.
constexpr std::size_t kMaxSetupBytes = std::size_t{1} << 20;

// Labels fill columns 40 to 64.
constexpr std::size_t kValueColumns = 39;

// ---- reading --------------------------------------------------------------

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  // The next line without its terminator; false at the end of the text. A last
  // line without a line feed still counts.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Columns first..last (1-based) of line; what lies beyond a short line is absent.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// Blanks inside a numeric field count for nothing.
std::string without_blanks(std::string_view field) {
  std::string out;
  for (char c : field)
    if (c != ' ') out += c;
  return out;
}

std::optional<int> int_field(std::string_view field) {
  const std::string s = without_blanks(field);
  if (s.empty()) return 0;
  return console::parse_int(s);
}

// A field without a decimal point has d implied decimals: its last d digits
// are the fraction. The point is put in as text, so the conversion stays a
// single correctly rounded one.
std::optional<double> real_field(std::string_view field, int d) {
  std::string s = without_blanks(field);
  if (s.empty()) return 0.0;
  if (s.find('.') != std::string::npos) return console::parse_real(s);
  std::size_t exp = s.find_first_of("EeDd");
  std::string mantissa = s.substr(0, exp);
  const std::string exponent = exp == std::string::npos ? std::string() : s.substr(exp);
  std::string sign;
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) {
    sign = mantissa.substr(0, 1);
    mantissa.erase(0, 1);
  }
  if (mantissa.empty() || mantissa.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t decimals = static_cast<std::size_t>(d);
  const std::size_t whole = mantissa.size() > decimals ? mantissa.size() - decimals : 0;
  std::string number = sign;
  number.append(whole == 0 ? std::string_view("0") : std::string_view(mantissa).substr(0, whole));
  number.push_back('.');
  number.append(decimals - (mantissa.size() - whole), '0');
  number.append(std::string_view(mantissa).substr(whole));
  number.append(exponent);
  return console::parse_real(number);
}

// ---- writing --------------------------------------------------------------

// A number in w columns with d decimals, or as many as fit: a save must never
// write a field its own load cannot read, so a value too large for the field
// loses decimals, and one too large even without them goes to exponent form.
std::string fixed_field(double x, int w, int d) {
  if (!std::isfinite(x)) x = 0;  // no field can hold it; the menus never produce one
  for (int dd = d; dd >= 0; --dd) {
    std::string text = console::edit_f(x, w, dd);
    if (text.find('*') == std::string::npos) return text;
  }
  const auto width = static_cast<std::size_t>(w);
  char buf[64];
  std::string text;
  for (int digits = 15; digits >= 0; --digits) {
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits);
    text.clear();
    for (const char* c = buf; c != r.ptr; ++c) {
      // The point tells the load that no decimals are implied.
      if (*c == 'e' && digits == 0) text.push_back('.');
      text.push_back(*c);
    }
    if (text.size() > width) continue;
    if (console::parse_real(text)) return std::string(width - text.size(), ' ') + text;
    break;  // rounded up past the largest double: cut the digits instead
  }
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 16);
  text.assign(buf, r.ptr);
  const std::size_t e = text.find('e');
  const std::string exponent = text.substr(e);
  text.resize(width - exponent.size());
  text += exponent;
  return text;
}

std::string labelled(std::string value, std::string_view label) {
  value.resize(kValueColumns, ' ');
  return value.append(label);
}

// ---- the file system ----------------------------------------------------

bool read_file(const std::string& name, std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "rbe");
  if (!f) return false;
  text.clear();
  char buf[8192];
  std::size_t n;
  while (text.size() < kMaxSetupBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
  }
  const bool ok = !std::ferror(f);  // a folder opens but cannot be read
  std::fclose(f);
  return ok;
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes text to a new file beside name and renames it into place, so the old
// file survives a failed save and no half-written file ever carries the name.
bool replace_file(const std::string& name, const std::string& text, std::string* err) {
  namespace fs = std::filesystem;
  const fs::path target(name);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string stem(".");
  stem.append(target.filename().string()).append(".").append(std::to_string(getpid()));
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder / (stem + "." + std::to_string(attempt) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *err = std::strerror(errno);
    return false;
  }
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  int e = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    *err = std::strerror(e);
  }
  return ok;
}

// ---- the two options ------------------------------------------------------

// Two writers on one file would corrupt both.
bool is_report_file(Session& s, const std::string& name) {
  if (!s.report.is_file(name)) return false;
  s.con.pause(" Error:  " + name + " receives the report output; choose another file name");
  return true;
}

void save(Session& s, const std::string& name, int UNITSEL, const FixedText<80>& OUTFILE,
          int GROSSMTH) {
  if (is_report_file(s, name)) return;
  SETUPREC st = s.setup;
  st.UNITSEL = UNITSEL;
  st.OUTFILE = OUTFILE;
  st.GROSSMTH = GROSSMTH;
  std::string err;
  if (!replace_file(name, format_setup_file(st), &err)) {
    s.con.pause(" Error:  Cannot save the setup to " + name + ": " + err);
  }
}

}  // namespace

SetupFileError parse_setup_file(std::string_view text, SetupFile& out) {
  using E = SetupFileError;
  LineReader lines(text);
  std::string_view line;

  // The first line is read in free format: blank lines before the value are
  // passed over, and anything after the first value is the label.
  for (;;) {
    if (!lines.next(line)) return E::premature_end;
    const std::vector<std::string> items = console::list_items(line);
    if (items.empty()) continue;
    const std::optional<int> m = console::parse_int(items[0]);
    // Any other value would unlock the calculations with no method behind them.
    if (!m || *m < 0 || *m > 2) return E::invalid_input;
    out.METHSEL = *m;
    break;
  }

  if (!lines.next(line)) return E::premature_end;
  const std::string_view name = columns(line, 1, kValueColumns);
  if (name.find('\0') != std::string_view::npos)
    return E::invalid_input;  // no file has such a name
  out.OUTFILE = name;

  if (!lines.next(line)) return E::premature_end;
  const std::optional<int> units = int_field(columns(line, 1, 1));
  if (!units) return E::invalid_input;
  out.UNITSEL = *units == 0 ? 1 : *units;
  if (out.UNITSEL == 5) {
    for (Label* label : {&out.PUNIT, &out.TUNIT, &out.DUNIT, &out.HUNIT}) {
      if (!lines.next(line)) return E::premature_end;
      *label = columns(line, 1, 10);
    }
  }

  for (int skip = 0; skip < 3; ++skip)
    if (!lines.next(line)) return E::premature_end;
  for (double& x : out.XCOMP) {
    if (!lines.next(line)) return E::premature_end;
    const std::optional<double> v = real_field(columns(line, 30, 39), 6);
    if (!v) return E::invalid_input;
    x = *v;
  }
  if (!lines.next(line)) return E::premature_end;

  if (!lines.next(line)) return E::premature_end;
  const std::optional<int> method = int_field(columns(line, 1, 5));
  if (!method) return E::invalid_input;
  out.GROSSMTH = *method;

  struct Field {
    double* value;
    int decimals;
  };
  const Field reals[] = {{&out.TREFHV, 6},    {&out.TREFDR, 6},    {&out.PREF, 8},
                         {&out.HVGROSS, 6},   {&out.RELDEN, 6},    {&out.XGROSS[0], 8},
                         {&out.XGROSS[1], 8}, {&out.XGROSS[2], 8}, {&out.XGROSS[3], 8}};
  for (const Field& f : reals) {
    if (!lines.next(line)) return E::premature_end;
    const std::optional<double> v = real_field(columns(line, 1, 12), f.decimals);
    if (!v) return E::invalid_input;
    *f.value = *v;
  }
  for (double& x : out.XGROSS) x = x / 100;  // percent to fraction
  return E::none;
}

std::string format_setup_file(const SETUPREC& st) {
  std::string out;
  auto put = [&out](std::string_view line) { out.append(line).append("\r\n"); };
  using console::edit_i;

  put(labelled(edit_i(st.METHSEL, 1), "Program selection        "));
  put(labelled(std::string(st.OUTFILE.view().substr(0, kValueColumns)),
               "Output file              "));
  // A number left at the units menu that selects no system is stored as the
  // one that selected none, so the file stays readable.
  const int units = st.UNITSEL >= 0 && st.UNITSEL <= 9 ? st.UNITSEL : 0;
  put(labelled(edit_i(units, 1), "Units selection          "));
  if (st.UNITSEL == 5) {
    put(labelled(st.PUNIT.str(), "Pressure units           "));
    put(labelled(st.TUNIT.str(), "Temperature units        "));
    put(labelled(st.DUNIT.str(), "Density units            "));
    put(labelled(st.HUNIT.str(), "Heating value units      "));
  }
  put("");
  const std::vector<std::string> table = COMPST_lines(st);
  put(table[0]);
  put(table[1]);
  for (int id = 0; id < 21; ++id) {
    // The display shows asterisks for an entry of 1000 or more; the file may not.
    put(table[2 + id].substr(0, 29) + fixed_field(st.XCOMP[id], 10, 6));
  }
  put("");
  put(labelled(edit_i(st.GROSSMTH, 5), "GROSS method             "));
  put(labelled(fixed_field(st.TREFHV, 12, 6), "Ref. temperature (HV)    "));
  put(labelled(fixed_field(st.TREFDR, 12, 6), "Ref. temperature (DR)    "));
  put(labelled(fixed_field(st.PREF, 12, 8), "Ref. pressure            "));
  put(labelled(fixed_field(st.HVGROSS, 12, 6), "Volumetric Heating Value "));
  put(labelled(fixed_field(st.RELDEN, 12, 8), "Relative Density         "));
  // Under gross input method 1 nitrogen is computed, not entered.
  const double n2 = st.METHSEL == 2 && st.GROSSMTH == 2 ? 100 * st.XGROSS[1] : 0.0;
  put(labelled(fixed_field(n2, 12, 8), "Mole percent of nitrogen "));
  put(labelled(fixed_field(100 * st.XGROSS[2], 12, 8), "Mole percent of CO2      "));
  put(labelled(fixed_field(100 * st.XGROSS[3], 12, 8), "Mole percent of hydrogen "));
  put(labelled(fixed_field(100 * st.XGROSS[4], 12, 8), "Mole percent of CO       "));
  return out;
}

void take_over_setup(Session& s, const SetupFile& f, int& UNITSEL, FixedText<80>& OUTFILE,
                     int& GROSSMTH) {
  SETUPREC& st = s.setup;
  st.METHSEL = f.METHSEL;
  st.XCOMP = f.XCOMP;
  GROSSMTH = f.GROSSMTH;
  st.TREFHV = f.TREFHV;
  st.TREFDR = f.TREFDR;
  st.PREF = f.PREF;
  st.HVGROSS = f.HVGROSS;
  st.RELDEN = f.RELDEN;
  for (int k = 0; k < 4; ++k) st.XGROSS[k + 1] = f.XGROSS[k];

  OUTFILE = f.OUTFILE;
  int DEVSEL = 2;
  if (OUTFILE == "NUL" || OUTFILE == "nul") DEVSEL = 1;
  if (OUTFILE == "PRN" || OUTFILE == "prn") DEVSEL = 3;
  OUTPUT(s, DEVSEL, OUTFILE);

  UNITSEL = f.UNITSEL;
  if (UNITSEL == 5) {
    st.PUNIT = f.PUNIT;
    st.TUNIT = f.TUNIT;
    st.DUNIT = f.DUNIT;
    st.HUNIT = f.HUNIT;
  }
  UNITSG(s, UNITSEL);

  int IERR = 0;
  SETUP(s, GROSSMTH, IERR);
  if (IERR != 0) setup_failed(s, GROSSMTH, IERR);
}

void CONFIG(Session& s, int option, int& UNITSEL, FixedText<80>& OUTFILE, int& GROSSMTH) {
  for (;;) {
    s.con.clear(3);
    s.con.line("    Configuration Filename <conf.sav> : ");
    FixedText<80> CONFFILE(s.con.read_line(80));
    if (CONFFILE == "NUL" || CONFFILE == "nul") return;
    if (CONFFILE.blank()) CONFFILE = "CONF.SAV";
    const std::string name(CONFFILE.trimmed());

    if (option == 9) {
      save(s, name, UNITSEL, OUTFILE, GROSSMTH);
      return;
    }
    if (option != 10) return;

    if (is_report_file(s, name)) return;
    std::string text;
    if (!read_file(name, text)) continue;  // the prompt again, until a file opens
    SetupFile f;
    switch (parse_setup_file(text, f)) {
      case SetupFileError::none:
        take_over_setup(s, f, UNITSEL, OUTFILE, GROSSMTH);
        break;
      case SetupFileError::premature_end:
        s.con.pause(" Error:  Premature end of file in configuration file");
        break;
      case SetupFileError::invalid_input:
        s.con.pause(" Error:  Invalid input in configuration file");
        break;
    }
    return;
  }
}

}  // namespace gasz::frontend
