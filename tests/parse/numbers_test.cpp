// parse::number against the C library's strtod, which rounds correctly: the same
// double, bit for bit, for the texts a batch file holds and for the hard ones, where
// a quick conversion could round twice.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "gasz/parse.h"

namespace {

// Every text must read as strtod reads it, to the bit (the sign of zero included).
void expect_as_strtod(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) {
    const std::optional<double> x = gasz::parse::number(t);
    ASSERT_TRUE(x.has_value()) << t;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*x),
              std::bit_cast<std::uint64_t>(std::strtod(t.c_str(), nullptr)))
        << t;
  }
}

TEST(Number, ReadsPrintedDoublesAsStrtod) {
  std::mt19937_64 rng(20261);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<std::string> texts;
  char buf[64];
  for (int k = 0; k < 200000; ++k) {
    const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    for (const char* f : {"%.17g", "%.16g", "%.15g", "%.19g", "%.6f", "%.12e"}) {
      std::snprintf(buf, sizeof buf, f, k % 2 ? -x : x);
      texts.emplace_back(buf);
    }
  }
  // The batch benchmark's states: 17 digits, a few before the point.
  for (int k = 0; k < 100000; ++k) {
    std::snprintf(buf, sizeof buf, "%.17g", 270 + 60 * mantissa(rng) / 10);
    texts.emplace_back(buf);
  }
  expect_as_strtod(texts);
}

TEST(Number, ReadsRandomDigitStringsAsStrtod) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> length(1, 21), digit(0, 9), exponent(-40, 40), coin(0, 3);
  std::vector<std::string> texts;
  for (int k = 0; k < 300000; ++k) {
    std::string t = coin(rng) == 0 ? "-" : coin(rng) == 0 ? "+" : "";
    const int n = length(rng);
    const int point = std::uniform_int_distribution<int>(0, n)(rng);
    for (int i = 0; i < n; ++i) {
      if (i == point) t += '.';
      t += static_cast<char>('0' + digit(rng));
    }
    if (coin(rng) != 0) {
      t += coin(rng) ? 'e' : 'E';
      t += std::to_string(exponent(rng));
    }
    texts.push_back(t);
  }
  expect_as_strtod(texts);
}

// Integers half-way between two doubles, and their neighbours, with the point moved:
// where a conversion that rounds to 64 bits first and to 53 then goes wrong.
TEST(Number, ReadsHalfWayCasesAsStrtod) {
  std::mt19937_64 rng(11);
  std::vector<std::string> texts = {"9007199254740993",
                                    "9007199254740995",
                                    "9007199254740994",
                                    "18014398509481986",
                                    "1844674407370955161",
                                    "18446744073709551615",
                                    "1e22",
                                    "1e23",
                                    "8.589973e9",
                                    "0",
                                    "-0",
                                    "-0.0e7",
                                    "0.000000000000000000000000000001"};
  for (int k = 0; k < 100000; ++k) {
    const std::uint64_t low = std::uint64_t{1} << 53;
    const std::uint64_t d = low + rng() % ((std::uint64_t{1} << 63) - low);
    const double x = static_cast<double>(d);
    const auto mid = static_cast<std::uint64_t>(x) +
                     static_cast<std::uint64_t>((std::nextafter(x, INFINITY) - x) / 2);
    for (std::uint64_t m : {mid - 1, mid, mid + 1}) {
      const std::string s = std::to_string(m);
      texts.push_back(s);
      texts.push_back(s + "e-7");
      texts.push_back(s.substr(0, 5) + "." + s.substr(5));
    }
  }
  expect_as_strtod(texts);
}

}  // namespace
