// Fortran-like output edits on top of std::to_chars, which is locale-free and
// correctly rounded, so the last printed digit never depends on the C library.
#include "setupfile/edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace gasz::setupfile {
namespace {

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

std::string right_aligned(const std::string& text, int w) {
  if (static_cast<int>(text.size()) > w) return stars(w);
  return std::string(w - text.size(), ' ') + text;
}

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The d significant digits of a > 0 (d <= 9) as the integer n, 10^(d-1) <= n
// < 10^d, with a ~ n 10^(E-d+1); false where this cannot prove it is the
// correctly rounded result std::to_chars gives. y = a 10^k is one rounded
// product or quotient by an exact power of ten, so it is within 2^-23 of
// the exact value; away from a rounding tie by 1e-6 it rounds as that does.
bool significant_digits(double a, int d, long& n, int& E) {
  // The binary exponent from the bits (a subnormal reads as -1023 and is
  // refused below); floor(log10 a) is floor(be log10 2) or one more, and
  // 78913 / 2^18 is log10 2 closely enough for that floor over every be.
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int be = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  E = (be * 78913) >> 18;
  if (E < -12 || E > 10) return false;
  const double low = kPow10[d - 1], high = kPow10[d];
  auto scaled = [&](int k) { return k >= 0 ? a * kPow10[k] : a / kPow10[-k]; };
  double y = scaled(d - 1 - E);
  if (y >= high) y = scaled(d - 1 - ++E);
  // 0 < y < 10^9: truncation is the floor, and y - whole is exact.
  const long whole = static_cast<long>(y);
  const double frac = y - static_cast<double>(whole);
  if (std::fabs(frac - 0.5) <= 1e-6) return false;
  n = whole + (frac > 0.5 ? 1 : 0);
  if (n == static_cast<long>(high)) {  // 9.99..95 and up: the carry
    n = static_cast<long>(low);
    ++E;
  }
  return n >= static_cast<long>(low) && n < static_cast<long>(high);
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

char* edit_e_to(char* out, double x, int w, int d) {
  if (w <= 0) return out;
  auto overflow = [&] { return std::fill_n(out, w, '*'); };
  if (!std::isfinite(x) || d < 1) return overflow();
  // The mantissa's d digits, then the exponent for a mantissa in [0.1, 1).
  char buf[64 + 400];
  const char* digits = buf;
  int exponent = 0;
  const bool negative = x < 0;
  long n = 0;
  int E = 0;
  if (x != 0 && d <= 9 && significant_digits(std::fabs(x), d, n, E)) {
    // The common table field: the digits without a general conversion.
    for (int i = d - 1; i >= 0; --i, n /= 10) buf[i] = static_cast<char>('0' + n % 10);
    exponent = E + 1;
  } else if (x != 0) {
    if (d > 400) return overflow();
    // d significant digits as d.ddd...e+XX; rounding that carries (9.99 -> 10.0)
    // is already folded into the exponent by to_chars.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, d - 1);
    const char* e = d > 1 ? buf + d + 1 : buf + 1;
    if (d > 1) buf[1] = buf[0];  // the first digit next to the others, over the point
    digits = d > 1 ? buf + 1 : buf;
    int parsed = 0;
    for (const char* p = e + 2; p < r.ptr; ++p) parsed = 10 * parsed + (*p - '0');
    exponent = (e[1] == '-' ? -parsed : parsed) + 1;
  }
  if (exponent < -9 || exponent > 9) return overflow();
  // [-][0].ddddddE+e, the zero only when it fits.
  const int body = d + 4;
  const bool zero = negative + 1 + body <= w;
  const int length = negative + zero + body;
  if (length > w) return overflow();
  char* p = std::fill_n(out, w - length, ' ');
  if (negative) *p++ = '-';
  if (zero) *p++ = '0';
  *p++ = '.';
  p = x == 0 ? std::fill_n(p, d, '0') : std::copy(digits, digits + d, p);
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  *p++ = static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
  return p;
}

std::string edit_e(double x, int w, int d) {
  if (w <= 0) return {};
  std::string text(static_cast<std::size_t>(w), ' ');
  edit_e_to(text.data(), x, w, d);
  return text;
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

}  // namespace gasz::setupfile
