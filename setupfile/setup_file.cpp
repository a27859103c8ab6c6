// parse_setup_file, format_setup_file, store_setup_file: the setup file as
// text, read and written without the file system or the console.
#include "setupfile/setup_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "setupfile/edit.h"
#include "setupfile/listread.h"

namespace gasz::setupfile {
namespace {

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
  return parse_int(s);
}

// A field without a decimal point has d implied decimals: its last d digits
// are the fraction. The point is put in as text, so the conversion stays a
// single correctly rounded one.
std::optional<double> real_field(std::string_view field, int d) {
  std::string s = without_blanks(field);
  if (s.empty()) return 0.0;
  if (s.find('.') != std::string::npos) return parse_real(s);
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
  return parse_real(number);
}

// ---- writing --------------------------------------------------------------

// A number in w columns with d decimals, or as many as fit: a save must never
// write a field its own load cannot read, so a value too large for the field
// loses decimals, and one too large even without them goes to exponent form.
std::string fixed_field(double x, int w, int d) {
  if (!std::isfinite(x)) x = 0;  // no field can hold it; the menus never produce one
  for (int dd = d; dd >= 0; --dd) {
    std::string text = edit_f(x, w, dd);
    if (text.find('*') != std::string::npos) continue;
    // A value that rounds to zero is read back as +0: written "-0.000000" it
    // would make save, load, save give two different files.
    if (text.find_first_of("123456789") == std::string::npos) {
      const std::size_t minus = text.find('-');
      if (minus != std::string::npos) text[minus] = ' ';
    }
    return text;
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
    if (parse_real(text)) return std::string(width - text.size(), ' ') + text;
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

// The program selection, the report file's name and the units: the lines before the
// composition table.
SetupFileError parse_head(LineReader& lines, SetupFile& out) {
  using E = SetupFileError;
  std::string_view line;
  // The first line is read in free format: blank lines before the value are
  // passed over, and anything after the first value is the label.
  for (;;) {
    if (!lines.next(line)) return E::premature_end;
    const std::vector<std::string> items = list_items(line);
    if (items.empty()) continue;
    const std::optional<int> m = parse_int(items[0]);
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
  return E::none;
}

}  // namespace

SetupFileError parse_setup_file(std::string_view text, SetupFile& out) {
  using E = SetupFileError;
  LineReader lines(text);
  if (const E e = parse_head(lines, out); e != E::none) return e;
  std::string_view line;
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
  for (std::string_view heading : kCompositionHeading) put(heading);
  for (int id = 0; id < 21; ++id) {
    // The display shows asterisks for an entry of 1000 or more; the file may not.
    put(std::string(kCompositionRows[id]) + fixed_field(st.XCOMP[id], 10, 6));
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

void store_setup_file(const SetupFile& f, SETUPREC& st) {
  st.METHSEL = f.METHSEL;
  st.OUTFILE = f.OUTFILE;
  st.UNITSEL = f.UNITSEL;
  if (f.UNITSEL == 5) {
    st.PUNIT = f.PUNIT;
    st.TUNIT = f.TUNIT;
    st.DUNIT = f.DUNIT;
    st.HUNIT = f.HUNIT;
  }
  st.XCOMP = f.XCOMP;
  st.GROSSMTH = f.GROSSMTH;
  st.TREFHV = f.TREFHV;
  st.TREFDR = f.TREFDR;
  st.PREF = f.PREF;
  st.HVGROSS = f.HVGROSS;
  st.RELDEN = f.RELDEN;
  for (int k = 0; k < 4; ++k) st.XGROSS[k + 1] = f.XGROSS[k];
}

}  // namespace gasz::setupfile
