// Fortran-like output edits on top of std::to_chars, which is locale-free and
// correctly rounded, so the last printed digit never depends on the C library.
#include "console/edit.h"

#include <charconv>
#include <cmath>
#include <string>

namespace gasz::console {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string right_aligned(const std::string& text, int w) {
  if (static_cast<int>(text.size()) > w) return stars(w);
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

std::string edit_f(double x, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(x) || d < 0) return stars(w);
  // An exact zero prints unsigned; a negative value that rounds to zero keeps
  // its "-" so the reader sees which side of zero it came from.
  if (x == 0) x = 0;
  // Room for 309 integer digits of the largest double, the sign and the point.
  std::string buf(static_cast<std::size_t>(d) + 320, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, d);
  std::string text(buf.data(), r.ptr);
  if (d == 0) text += '.';  // Fw.0 still shows the point
  // The zero before the point is optional: it goes when it alone would overflow.
  if (static_cast<int>(text.size()) == w + 1) {
    std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  }
  return right_aligned(text, w);
}

std::string edit_e(double x, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(x) || d < 1) return stars(w);
  std::string digits;
  int exponent = 0;
  bool negative = false;
  if (x == 0) {
    digits.assign(d, '0');
  } else {
    negative = x < 0;
    // d significant digits as d.ddd...e+XX; rounding that carries (9.99 -> 10.0)
    // is already folded into the exponent by to_chars.
    char buf[64 + 400];
    if (d > 400) return stars(w);
    auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, d - 1);
    std::string s(buf, r.ptr);
    std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
      if (s[i] != '.') digits += s[i];
    int parsed = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), parsed);
    exponent = parsed + 1;  // mantissa in [0.1, 1) instead of [1, 10)
  }
  if (exponent < -9 || exponent > 9) return stars(w);
  std::string body = "." + digits + "E" + (exponent < 0 ? '-' : '+') +
                     static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
  std::string sign = negative ? "-" : "";
  if (static_cast<int>(sign.size() + 1 + body.size()) <= w)
    return right_aligned(sign + "0" + body, w);
  return right_aligned(sign + body, w);
}

std::string edit_i(long long x, int w) {
  if (w <= 0) return {};
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return right_aligned(std::string(buf, r.ptr), w);
}

std::string edit(double x, Edit e) {
  switch (e.kind) {
    case Edit::F:
      return edit_f(x, e.w, e.d);
    case Edit::E:
      return edit_e(x, e.w, e.d);
    case Edit::I:
      // A real shown in an integer field is truncated toward zero, as the
      // conversion to an integer does; beyond 64 bits it cannot fit anyway.
      if (!std::isfinite(x) || std::fabs(x) >= 9.0e18) return stars(e.w);
      return edit_i(static_cast<long long>(x), e.w);
  }
  return stars(e.w);
}

}  // namespace gasz::console
