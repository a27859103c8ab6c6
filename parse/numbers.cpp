// number, value and values: the strict scanner, unit labels, lists and START:END:STEP.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "gasz/parse.h"
#include "parse/quoted.h"
#include "record/text.h"

namespace gasz::parse {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest prefix of s that is a number of the strict form, or 0.
std::size_t scan_number(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && digit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t e = 0;
    while (j < n && digit(s[j])) ++j, ++e;
    if (e > 0) i = j;
  }
  return i;
}

// The text of the strict form as +-m * 10^e, when m has at most 19 significant digits
// and |e| stays small; false for the rest, which strtod reads.
bool decimal(std::string_view s, bool& negative, std::uint64_t& m, int& e) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  m = 0;
  e = 0;
  int significant = 0;
  auto digits = [&](bool fraction) {
    for (; i < n && digit(s[i]); ++i) {
      if (m != 0 || s[i] != '0') ++significant;
      m = m * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (fraction) --e;
    }
  };
  digits(false);
  if (i < n && s[i] == '.') {
    ++i;
    digits(true);
  }
  if (significant > 19) return false;
  if (i < n) {
    ++i;  // e or E: the scan let only a complete exponent through
    bool minus = false;
    if (s[i] == '+' || s[i] == '-') minus = s[i++] == '-';
    int x = 0;
    for (; i < n; ++i) {
      if (x > 1000) return false;
      x = x * 10 + (s[i] - '0');
    }
    e += minus ? -x : x;
  }
  return e >= -60 && e <= 60;
}

// +-m * 10^e correctly rounded with one or two floating-point operations, or none
// when that cannot be sure of the last bit.
std::optional<double> quick(bool negative, std::uint64_t m, int e) {
  if (m == 0) return negative ? -0.0 : 0.0;
  // m and 10^|e| exact as doubles: one operation rounds once, correctly.
  static constexpr double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
#if FLT_EVAL_METHOD == 0
  if (m <= (std::uint64_t{1} << 53) && e >= -22 && e <= 22) {
    double x = static_cast<double>(m);
    x = e < 0 ? x / p10[-e] : x * p10[e];
    return negative ? -x : x;
  }
#endif
  // Up to 19 digits: m (64 bits) and 10^|e| (up to 10^27) are exact in the x87
  // format; its one rounding to 64 bits and the second one to 53 give the correctly
  // rounded double unless the first landed exactly half-way between two doubles.
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::radix == 2) {
    static const bool extended = [] {
      volatile long double one = 1, tiny = 0x1p-63L;
      return one + tiny != one;  // the precision control gives all 64 bits
    }();
    static constexpr long double q10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                          1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                          1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                          1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    if (extended && e >= -27 && e <= 27) {
      long double x = static_cast<long double>(m);
      x = e < 0 ? x / q10[-e] : x * q10[e];
      std::uint64_t significand;
      std::memcpy(&significand, &x, sizeof significand);
      if ((significand & 0x7FF) == 0x400) return std::nullopt;
      const double d = static_cast<double>(x);
      return negative ? -d : d;
    }
  }
  return std::nullopt;
}

std::string_view trim(std::string_view s) { return gasz::trim(s, " \t"); }

}  // namespace

std::optional<double> number(std::string_view text) {
  if (text.empty() || scan_number(text) != text.size()) return std::nullopt;
  bool negative;
  std::uint64_t m;
  int e;
  if (decimal(text, negative, m, e))
    if (const std::optional<double> x = quick(negative, m, e)) return x;
  // strtod reads the decimal point of the current locale; a caller's locale must
  // not change what "6.5" means.
  std::string buf(text);
  const char point = *std::localeconv()->decimal_point;
  for (char& c : buf)
    if (c == '.') c = point;
  char* end = nullptr;
  const double x = std::strtod(buf.c_str(), &end);
  if (end != buf.c_str() + buf.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

namespace {

std::string_view quantity_name(Quantity q) {
  switch (q) {
    case Quantity::T:
      return "temperature";
    case Quantity::P:
      return "pressure";
    case Quantity::HV:
      break;
  }
  return "heating value";
}

// A number and the unit label after it, from a part of a text that starts at column
// `offset` + 1; the label is not converted yet.
bool number_and_label(std::string_view text, std::size_t offset, Quantity q, double& x,
                      std::string_view& label, Error& err) {
  const std::string_view t = trim(text);
  const std::size_t lead = offset + static_cast<std::size_t>(t.data() - text.data());
  const std::size_t len = scan_number(t);
  if (len == 0) {
    err = {lead + 1, quoted(t) + " is not a number"};
    return false;
  }
  const std::optional<double> v = number(t.substr(0, len));
  if (!v) {
    err = {lead + 1, quoted(t) + " is out of the range of a number"};
    return false;
  }
  label = trim(t.substr(len));
  if (!is_unit(q, label)) {
    const std::size_t at = lead + len + (label.empty() ? 0 : label.data() - t.data() - len);
    err = {at + 1, "unknown " + std::string(quantity_name(q)) + " unit " + quoted(label) +
                       " (accepted: " + accepted_units(q) + ")"};
    return false;
  }
  x = *v;
  return true;
}

}  // namespace

std::optional<double> value(std::string_view text, Quantity q, Error& err) {
  double x;
  std::string_view label;
  if (!number_and_label(text, 0, q, x, label, err)) return std::nullopt;
  const std::optional<double> si = to_internal(q, label, x);
  if (!si || !std::isfinite(*si)) {
    const std::string_view t = trim(text);
    err = {static_cast<std::size_t>(t.data() - text.data()) + 1,
           quoted(t) + " is out of the range of a number"};
    return std::nullopt;
  }
  return si;
}

namespace {

// One item of a list: a value, or START:END:STEP in the list's unit.
struct Item {
  double x[3];
  bool range;
  std::size_t column;  // where the item starts, 1-based
};

// The values of a range item, in the unit written, appended to out.
bool expand(const Item& it, std::size_t step_column, std::size_t room, std::vector<double>& out,
            Error& err) {
  const double start = it.x[0], end = it.x[1], step = it.x[2];
  if (step == 0 || (end - start) * step < 0) {
    err = {step_column, "the step must be nonzero and lead from START to END"};
    return false;
  }
  const std::string too_many = "a list gives at most " + std::to_string(kMaxRange) + " values";
  const double quotient = (end - start) / step;
  if (!(quotient < static_cast<double>(room))) {
    err = {it.column, too_many};
    return false;
  }
  // Each value from START directly, so no error accumulates along the range.
  std::size_t last = static_cast<std::size_t>(std::floor(quotient));
  bool hits_end = false;
  const double nearest = std::round(quotient);
  if (std::fabs(start + nearest * step - end) <= 1e-9 * std::max(std::fabs(end), std::fabs(step))) {
    last = static_cast<std::size_t>(nearest);
    hits_end = true;
  }
  if (last + 1 > room) {
    err = {it.column, too_many};
    return false;
  }
  for (std::size_t k = 0; k <= last; ++k)
    out.push_back(hits_end && k == last ? end : start + static_cast<double>(k) * step);
  return true;
}

}  // namespace

bool values(std::string_view text, Quantity q, std::vector<double>& out, Error& err) {
  out.clear();
  if (text.find_first_of(",:") == std::string_view::npos) {
    const std::optional<double> v = value(text, q, err);
    if (!v) return false;
    out.push_back(*v);
    return true;
  }
  std::vector<Item> items;
  std::vector<std::size_t> step_columns;
  std::string_view unit;
  std::size_t unit_column = 0;
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t stop = text.find(',', pos);
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view piece = text.substr(pos, stop - pos);
    Item it{{0, 0, 0}, false, pos + 1};
    const std::size_t c1 = piece.find(':');
    std::size_t parts = 1, offset[3] = {pos, 0, 0};
    std::string_view part[3] = {piece};
    if (c1 != std::string_view::npos) {
      const std::size_t c2 = piece.find(':', c1 + 1);
      if (c2 == std::string_view::npos || piece.find(':', c2 + 1) != std::string_view::npos) {
        err = {pos + 1, quoted(trim(piece)) + " is neither a value nor START:END:STEP"};
        return false;
      }
      parts = 3;
      it.range = true;
      part[0] = piece.substr(0, c1);
      part[1] = piece.substr(c1 + 1, c2 - c1 - 1);
      part[2] = piece.substr(c2 + 1);
      offset[1] = pos + c1 + 1;
      offset[2] = pos + c2 + 1;
    }
    for (std::size_t k = 0; k < parts; ++k) {
      std::string_view label;
      if (!number_and_label(part[k], offset[k], q, it.x[k], label, err)) return false;
      if (label.empty()) continue;
      if (!unit.empty() && unit != label) {
        err = {offset[k] + 1, "one unit for the whole list: " + quoted(unit) + " and " +
                                  quoted(label) + " (column " + std::to_string(unit_column) + ")"};
        return false;
      }
      if (unit.empty()) unit_column = offset[k] + 1;
      unit = label;
    }
    items.push_back(it);
    step_columns.push_back(offset[2] + 1);
    pos = stop + 1;
  }
  std::vector<double> written;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (written.size() >= kMaxRange) {
      err = {items[k].column, "a list gives at most " + std::to_string(kMaxRange) + " values"};
      return false;
    }
    if (!items[k].range)
      written.push_back(items[k].x[0]);
    else if (!expand(items[k], step_columns[k], kMaxRange - written.size(), written, err))
      return false;
  }
  out.reserve(written.size());
  for (std::size_t k = 0; k < written.size(); ++k) {
    const std::optional<double> si = to_internal(q, unit, written[k]);
    if (!si || !std::isfinite(*si)) {
      err = {0, "a value of the list is out of the range of a number"};
      out.clear();
      return false;
    }
    out.push_back(*si);
  }
  return true;
}

}  // namespace gasz::parse
