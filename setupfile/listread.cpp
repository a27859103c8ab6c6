// List-directed reading. The grammar is checked by hand first so that only the
// Fortran forms get through; the conversion itself is std::from_chars, which is
// locale-free and correctly rounded.
#include "setupfile/listread.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace gasz::setupfile {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at s[i].
std::size_t digit_run(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && is_digit(s[i + n])) ++n;
  return n;
}

// Decimal exponent of the leading nonzero digit of a number in from_chars form
// (digits, an optional point, an optional "e" exponent). Only its sign is used,
// so the exponent saturates instead of overflowing.
long long order_of_magnitude(std::string_view text) {
  std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    bool negative = text[e + 1] == '-';
    for (std::size_t i = e + (negative ? 2 : 1); i < text.size(); ++i)
      if (exponent < 1000000000LL) exponent = exponent * 10 + (text[i] - '0');
    if (negative) exponent = -exponent;
  }
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  long long position = 0;  // digits between the leading nonzero one and the point
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] < '1' || mantissa[i] > '9') continue;
    position =
        i < point ? static_cast<long long>(point - i - 1) : -static_cast<long long>(i - point);
    break;
  }
  return position + exponent;
}

}  // namespace

std::vector<std::string> list_items(std::string_view record) {
  // A separator is a run of blanks holding at most one comma. A comma with no
  // value before it (at the start, or right after another comma) stands for an
  // empty item, which no number parse accepts; a comma that ends the record
  // just ends it.
  std::vector<std::string> items;
  std::size_t i = 0;
  bool value_since_comma = false;
  while (i < record.size()) {
    char c = record[i];
    if (is_blank(c)) {
      ++i;
    } else if (c == ',') {
      if (!value_since_comma) items.emplace_back();
      value_since_comma = false;
      ++i;
    } else {
      std::size_t start = i;
      while (i < record.size() && !is_blank(record[i]) && record[i] != ',') ++i;
      items.emplace_back(record.substr(start, i - start));
      value_since_comma = true;
    }
  }
  return items;
}

std::optional<int> parse_int(std::string_view item) {
  std::size_t i = 0;
  bool negative = false;
  if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
    negative = item[0] == '-';
    i = 1;
  }
  if (i == item.size() || digit_run(item, i) != item.size() - i) return std::nullopt;
  long long value = 0;
  for (; i < item.size(); ++i) {
    value = value * 10 + (item[i] - '0');
    if (value > 2147483648LL) return std::nullopt;  // stop before any overflow
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> parse_real(std::string_view item) {
  // [sign] (digits [. [digits]] | . digits) [(E|e|D|d) [sign] digits]
  std::string text;  // the item in the form from_chars takes: no "+", "e" for the exponent
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    if (item[i] == '-') text += '-';
    ++i;
  }
  std::size_t whole = digit_run(item, i);
  text.append(item.substr(i, whole));
  i += whole;
  std::size_t fraction = 0;
  if (i < item.size() && item[i] == '.') {
    ++i;
    fraction = digit_run(item, i);
    // "5." must read as 5: from_chars wants a digit after the point.
    text += whole == 0 ? "0." : ".";
    text.append(item.substr(i, fraction));
    if (fraction == 0) text += '0';
    i += fraction;
  }
  if (whole == 0 && fraction == 0) return std::nullopt;
  if (i < item.size()) {
    char c = item[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return std::nullopt;
    text += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
      if (item[i] == '-') text += '-';
      ++i;
    }
    std::size_t exp_digits = digit_run(item, i);
    if (exp_digits == 0 || i + exp_digits != item.size()) return std::nullopt;
    text.append(item.substr(i, exp_digits));
  }
  double value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ptr != text.data() + text.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to represent reads as zero (a typed 1E-400 means "nothing");
    // too large has no value to give. Which of the two it is follows from the
    // decimal order of magnitude of the leading nonzero digit.
    if (order_of_magnitude(text) >= 0) return std::nullopt;
    return text[0] == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parse_i2(std::string_view answer) {
  std::string field(answer.substr(0, 2));
  field.resize(2, ' ');
  std::string digits;
  for (char c : field)
    if (c != ' ') digits += c;
  if (digits.empty()) return 0;
  return parse_int(digits);
}

}  // namespace gasz::setupfile
