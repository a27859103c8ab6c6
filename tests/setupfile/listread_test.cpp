// List-directed items and the number forms a keyboard entry may take.
#include "setupfile/listread.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gasz::setupfile {
namespace {

// Runs of blanks and tabs separate items, and a comma absorbs the blanks around it, so "1 , 2"
// gives two items, not three. A comma before the first item does leave an empty one: ",1" gives ""
// and "1".
TEST(ListRead, Items) {
  struct Case {
    std::string_view record;
    // An empty string here is an item that was left out; an empty vector means the record held no
    // items.
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"1 2", {"1", "2"}},
      {"  1.5\t-2  ", {"1.5", "-2"}},
      {"1,2", {"1", "2"}},
      {"1 , 2", {"1", "2"}},
      {"1,\t2,", {"1", "2"}},    // a comma that ends the record ends it
      {"1,,2", {"1", "", "2"}},  // two commas hold an empty item between them
      {",1", {"", "1"}},
      {"X", {"X"}},
      {"1a b", {"1a", "b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list_items(c.record), c.want) << "record '" << c.record << "'";
}

// The whole item must be an integer that fits an int: "1." and "1e3" are refused although their
// values are whole.
TEST(ListRead, Integers) {
  struct Case {
    std::string_view item;
    std::optional<int> want;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  const Case cases[] = {
      {"1", 1},
      {"-1", -1},
      {"+7", 7},
      {"0012", 12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.5", std::nullopt},
      {"1.", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"--1", std::nullopt},
      {"1a", std::nullopt},
      {"X", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_int(c.item), c.want) << "item '" << c.item << "'";
}

// D marks an exponent just as E does. Words and hex forms that strtod would take are refused, and
// so is overflow: 1.8E308 lies just above the largest double, about 1.7977E308, and gives no value
// rather than infinity.
TEST(ListRead, Reals) {
  struct Case {
    std::string_view item;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"1", 1.0},
      {"-1", -1.0},
      {"1.", 1.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+2.5", 2.5},
      {"1.5E3", 1500.0},
      {"1.5e-3", 0.0015},
      {"1.5D3", 1500.0},
      {"1.5d3", 1500.0},
      {"1E+2", 100.0},
      {"2.d0", 2.0},
      {"0.1", 0.1},  // correctly rounded: the same double as the literal
      {"1.7976931348623157E308", 1.7976931348623157e308},
      // Everything else is unreadable.
      {"NaN", std::nullopt},
      {"nan", std::nullopt},
      {"Inf", std::nullopt},
      {"-inf", std::nullopt},
      {"Infinity", std::nullopt},
      {"INFINITY", std::nullopt},
      {"0x1p3", std::nullopt},
      {"0X1.8", std::nullopt},
      {"1e400", std::nullopt},
      {"-1E999", std::nullopt},
      {"1.8E308", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"-.", std::nullopt},
      {"E5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.5.3", std::nullopt},
      {"1.5E3.0", std::nullopt},
      {"++1", std::nullopt},
      {"1x", std::nullopt},
      {"abc", std::nullopt},
      {"X", std::nullopt},
  };
  // The comparison is exact, with no tolerance, so a result one bit off fails.
  for (const auto& c : cases) EXPECT_EQ(parse_real(c.item), c.want) << "item '" << c.item << "'";
}

// The expected values fit a field of two characters: "10abc" reads as 10 and "1 2" as 1, while the
// letter in "1a" falls inside the field and is refused. A blank answer is 0, where parse_int
// refuses an empty item.
TEST(ListRead, MainMenuAnswer) {
  struct Case {
    std::string_view answer;
    std::optional<int> want;
  };
  const Case cases[] = {
      {"1", 1},
      {" 1", 1},
      {"1 ", 1},
      {"01", 1},
      {"", 0},
      {"  ", 0},
      {"10", 10},
      {"10abc", 10},
      {"11", 11},
      {"-1", -1},
      {"1 2", 1},
      {"X", std::nullopt},
      {"x", std::nullopt},
      {" X", std::nullopt},
      {"1a", std::nullopt},
      {"a1", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_i2(c.answer), c.want) << "answer '" << c.answer << "'";
}

}  // namespace
}  // namespace gasz::setupfile
