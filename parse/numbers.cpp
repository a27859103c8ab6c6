// number, value and values: the strict scanner, unit labels and START:END:STEP.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gasz/parse.h"
#include "parse/quoted.h"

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

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<double> number(std::string_view text) {
  if (text.empty() || scan_number(text) != text.size()) return std::nullopt;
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

std::optional<double> value(std::string_view text, Quantity q, Error& err) {
  const std::string_view t = trim(text);
  const std::size_t lead = static_cast<std::size_t>(t.data() - text.data());
  const std::size_t len = scan_number(t);
  if (len == 0) {
    err = {lead + 1, quoted(t) + " is not a number"};
    return std::nullopt;
  }
  const std::optional<double> x = number(t.substr(0, len));
  if (!x) {
    err = {lead + 1, quoted(t) + " is out of the range of a number"};
    return std::nullopt;
  }
  const std::string_view label = trim(t.substr(len));
  if (!is_unit(q, label)) {
    err = {lead + len + 1, "unknown " + std::string(q == Quantity::T ? "temperature" : "pressure") +
                               " unit " + quoted(label)};
    return std::nullopt;
  }
  const std::optional<double> si = to_internal(q, label, *x);
  if (!si || !std::isfinite(*si)) {
    err = {lead + 1, quoted(t) + " is out of the range of a number"};
    return std::nullopt;
  }
  return si;
}

bool values(std::string_view text, Quantity q, std::vector<double>& out, Error& err) {
  out.clear();
  const std::size_t c1 = text.find(':');
  if (c1 == std::string_view::npos) {
    const std::optional<double> v = value(text, q, err);
    if (!v) return false;
    out.push_back(*v);
    return true;
  }
  const std::size_t c2 = text.find(':', c1 + 1);
  if (c2 == std::string_view::npos || text.find(':', c2 + 1) != std::string_view::npos) {
    err = {0, quoted(text) + " is neither a value nor START:END:STEP"};
    return false;
  }
  const std::string_view part[3] = {text.substr(0, c1), text.substr(c1 + 1, c2 - c1 - 1),
                                    text.substr(c2 + 1)};
  const std::size_t offset[3] = {0, c1 + 1, c2 + 1};
  double x[3];
  std::string_view unit;
  for (int k = 0; k < 3; ++k) {
    const std::string_view t = trim(part[k]);
    const std::size_t len = scan_number(t);
    const std::optional<double> v = len ? number(t.substr(0, len)) : std::nullopt;
    if (!v) {
      err = {offset[k] + 1, quoted(t) + " is not a number"};
      return false;
    }
    const std::string_view label = trim(t.substr(len));
    if (!label.empty()) {
      if (!is_unit(q, label)) {
        err = {offset[k] + len + 1, "unknown unit " + quoted(label)};
        return false;
      }
      if (!unit.empty() && unit != label) {
        err = {offset[k] + 1, "the parts of a range must share one unit"};
        return false;
      }
      unit = label;
    }
    x[k] = *v;
  }
  const double start = x[0], end = x[1], step = x[2];
  if (step == 0 || (end - start) * step < 0) {
    err = {offset[2] + 1, "the step must be nonzero and lead from START to END"};
    return false;
  }
  const double quotient = (end - start) / step;
  if (!(quotient < static_cast<double>(kMaxRange))) {
    err = {0, "a range gives at most " + std::to_string(kMaxRange) + " values"};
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
  if (last + 1 > kMaxRange) {
    err = {0, "a range gives at most " + std::to_string(kMaxRange) + " values"};
    return false;
  }
  out.reserve(last + 1);
  for (std::size_t k = 0; k <= last; ++k) {
    const double v = hits_end && k == last ? end : start + static_cast<double>(k) * step;
    const std::optional<double> si = to_internal(q, unit, v);
    if (!si || !std::isfinite(*si)) {
      err = {0, "a value of the range is out of the range of a number"};
      return false;
    }
    out.push_back(*si);
  }
  return true;
}

}  // namespace gasz::parse
