// The fixed-width edits: exact field contents, rounding, signs and overflow.
#include "setupfile/edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace gasz::setupfile {
namespace {

struct EditCase {
  Edit e;
  double x;
  std::string_view want;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Edit, FixedPoint) {
  const EditCase cases[] = {
      {{Edit::F, 10, 4}, 1.5, "    1.5000"},
      {{Edit::F, 10, 6}, 0, "  0.000000"},
      {{Edit::F, 12, 6}, 100.0, "  100.000000"},
      {{Edit::F, 6, 2}, 123.456, "123.46"},  // width exactly filled
      {{Edit::F, 5, 2}, 123.456, "*****"},   // one digit too many
      {{Edit::F, 5, 2}, 123456.0, "*****"},
      // The zero before the point: kept when it fits, dropped when one short.
      {{Edit::F, 6, 3}, 0.5, " 0.500"},
      {{Edit::F, 5, 3}, 0.5, "0.500"},
      {{Edit::F, 4, 3}, 0.5, ".500"},
      {{Edit::F, 3, 3}, 0.5, "***"},
      {{Edit::F, 5, 3}, 0.9996, "1.000"},  // rounds up past 1: no zero to drop
      {{Edit::F, 4, 3}, 0.9996, "****"},
      // Negative values.
      {{Edit::F, 7, 2}, -12.345, " -12.35"},  // -12.3450000000000006...
      {{Edit::F, 6, 3}, -0.5, "-0.500"},
      {{Edit::F, 5, 3}, -0.5, "-.500"},
      {{Edit::F, 4, 3}, -0.5, "****"},
      {{Edit::F, 10, 6}, -5e-7, " -0.000000"},  // rounds to zero, keeps its sign
      {{Edit::F, 6, 3}, -0.0004, "-0.000"},
      // Correct rounding near the half, decided by the binary value.
      {{Edit::F, 5, 2}, 2.675, " 2.67"},            // 2.67499999...
      {{Edit::F, 5, 2}, 1.005, " 1.00"},            // 1.00499999...
      {{Edit::F, 4, 1}, 0.45, " 0.5"},              // 0.45000000000000001...
      {{Edit::F, 4, 1}, 0.35, " 0.3"},              // 0.34999999999999997...
      {{Edit::F, 10, 6}, 5e-7, "  0.000000"},       // 4.9999999999999998e-7
      {{Edit::F, 10, 6}, 0.9999996, "  1.000000"},  // carries into the units
      {{Edit::F, 10, 6}, 0.9999994, "  0.999999"},
      // Non-finite values never reach the field.
      {{Edit::F, 8, 3}, kNaN, "********"},
      {{Edit::F, 8, 3}, kInf, "********"},
      {{Edit::F, 8, 3}, -kInf, "********"},
      {{Edit::F, 10, 2}, 1e300, "**********"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(edit(c.x, c.e), c.want) << "x=" << c.x << " F" << c.e.w << "." << c.e.d;
}

TEST(Edit, Exponent) {
  const EditCase cases[] = {
      {{Edit::E, 10, 6}, 0.95, ".950000E+0"},
      {{Edit::E, 11, 6}, 0.95, "0.950000E+0"},
      {{Edit::E, 11, 6}, 10.0, "0.100000E+2"},
      {{Edit::E, 10, 6}, 5.0, ".500000E+1"},
      {{Edit::E, 14, 6}, 1.5, "   0.150000E+1"},
      {{Edit::E, 11, 6}, 0.0, "0.000000E+0"},
      {{Edit::E, 10, 6}, 0.0, ".000000E+0"},
      {{Edit::E, 9, 6}, 0.0, "*********"},
      {{Edit::E, 12, 6}, 123456789.0, " 0.123457E+9"},
      {{Edit::E, 11, 6}, 0.00123456, "0.123456E-2"},
      {{Edit::E, 11, 4}, 0.012345678, "  0.1235E-1"},
      // Rounding that carries moves the exponent.
      {{Edit::E, 10, 6}, 0.9999996, ".100000E+1"},
      {{Edit::E, 10, 6}, 0.9999994, ".999999E+0"},
      {{Edit::E, 10, 6}, 9.9999996e-11, ".100000E-9"},  // carries back into range
      // Negative values: the sign takes the place of the zero first.
      {{Edit::E, 12, 6}, -0.95, "-0.950000E+0"},
      {{Edit::E, 11, 6}, -0.95, "-.950000E+0"},
      {{Edit::E, 10, 6}, -0.95, "**********"},
      {{Edit::E, 12, 6}, -2.5e-5, "-0.250000E-4"},
      // One exponent digit only.
      {{Edit::E, 11, 6}, 999999400.0, "0.999999E+9"},
      {{Edit::E, 11, 6}, 1e9, "***********"},
      {{Edit::E, 11, 6}, 999999999.6, "***********"},  // rounds to 0.100000E+10
      {{Edit::E, 11, 6}, 1e-10, "0.100000E-9"},
      {{Edit::E, 11, 6}, 1e-11, "***********"},
      {{Edit::E, 11, 6}, kNaN, "***********"},
      {{Edit::E, 11, 6}, -kInf, "***********"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(edit(c.x, c.e), c.want) << "x=" << c.x << " E" << c.e.w << "." << c.e.d;
}

// Ties on the exact binary value go to the even digit; a value a hair off a
// tie goes to its side.
TEST(Edit, ExponentTies) {
  const EditCase cases[] = {
      {{Edit::E, 11, 6}, 123456.5, "0.123456E+6"},
      {{Edit::E, 11, 6}, 123457.5, "0.123458E+6"},
      {{Edit::E, 11, 6}, std::nextafter(123456.5, 1e9), "0.123457E+6"},
      {{Edit::E, 11, 6}, std::nextafter(123457.5, 0.0), "0.123457E+6"},
      {{Edit::E, 13, 8}, 154320.625, "0.15432062E+6"},
      {{Edit::E, 6, 1}, 0.25, "0.2E+0"},
      {{Edit::E, 6, 1}, 0.35, "0.3E+0"},  // 0.35 is below its decimal
  };
  for (const auto& c : cases)
    EXPECT_EQ(edit(c.x, c.e), c.want) << "x=" << c.x << " E" << c.e.w << "." << c.e.d;
}

// The digits against the C library's correctly rounded %.*e, over the decades
// a field can show, for every short precision.
TEST(Edit, ExponentDigitsAsPrintf) {
  std::uint64_t state = 88172645463325252u;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    const int d = 1 + static_cast<int>(next() % 9);
    const double x = std::ldexp(static_cast<double>(next() >> 11) * 0x1p-53 + 0.5,
                                static_cast<int>(next() % 66) - 36);
    char ref[64];
    std::snprintf(ref, sizeof ref, "%.*e", d - 1, x);
    std::string digits(1, ref[0]);
    if (d > 1) digits.append(ref + 2, d - 1);
    const int exponent = std::atoi(std::strchr(ref, 'e') + 1) + 1;
    std::string want;
    if (exponent < -9 || exponent > 9) {
      want.assign(d + 5, '*');
    } else {
      want = "0." + digits + (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
    }
    ASSERT_EQ(edit_e(x, d + 5, d), want) << "x=" << ref << " d=" << d;
  }
}

// In place: the same w characters, and nothing written around them, whether the
// field is filled, padded or starred.
TEST(Edit, ExponentInPlace) {
  const EditCase cases[] = {
      {{Edit::E, 14, 6}, 1.5, "   0.150000E+1"},
      {{Edit::E, 10, 6}, -0.95, "**********"},
      {{Edit::E, 11, 6}, 0.0, "0.000000E+0"},
      {{Edit::E, 11, 6}, kNaN, "***********"},
  };
  for (const auto& c : cases) {
    std::string buf(c.e.w + 2, '#');
    char* end = edit_e_to(buf.data() + 1, c.x, c.e.w, c.e.d);
    EXPECT_EQ(end, buf.data() + 1 + c.e.w);
    EXPECT_EQ(std::string_view(buf).substr(1, c.e.w), c.want) << "x=" << c.x;
    EXPECT_EQ(buf.front(), '#');
    EXPECT_EQ(buf.back(), '#');
  }
  char untouched = '#';
  EXPECT_EQ(edit_e_to(&untouched, 1.0, 0, 6), &untouched);
  EXPECT_EQ(untouched, '#');
}

TEST(Edit, Integer) {
  struct Case {
    long long x;
    int w;
    std::string_view want;
  };
  // clang-format off
  const Case cases[] = {
      {42,   5, "   42"},
      {-42,  5, "  -42"},
      {0,    1, "0"},
      {999,  3, "999"},
      {1000, 3, "***"},
      {-99,  3, "-99"},
      {-100, 3, "***"},
      {21,   2, "21"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(edit_i(c.x, c.w), c.want) << "x=" << c.x << " I" << c.w;
  EXPECT_EQ(edit(42.0, {Edit::I, 5}), "   42");
  EXPECT_EQ(edit(kNaN, {Edit::I, 4}), "****");
  EXPECT_EQ(edit(kInf, {Edit::I, 4}), "****");
}

}  // namespace
}  // namespace gasz::setupfile
