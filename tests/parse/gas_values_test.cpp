// parse::gas and parse::values by tables: what each accepts and gives, and what each
// refuses with where and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gasz/parse.h"

namespace {

using gasz::parse::Quantity;

struct GasCase {
  const char* text;
  std::vector<std::pair<int, double>> percent;  // screen index, mole percent
  bool note;                                    // a normalization is announced
};

TEST(ParseGas, AcceptedDescriptions) {
  const GasCase cases[] = {
      {"methane=90, ethane=10", {{0, 90}, {1, 10}}, false},
      {"CH4: 90; C2H6: 10", {{0, 90}, {1, 10}}, false},
      {"Carbon dioxide=50, n_butane=50", {{12, 50}, {4, 50}}, false},
      {"nC4H10=100", {{4, 100}}, false},
      {"methane=0.75, nitrogen=0.25", {{0, 75}, {13, 25}}, false},  // fractions
      {"methane=45, ethane=45", {{0, 45}, {1, 45}}, true},          // sum 90
      {"co=1, h2=2, he=97", {{20, 1}, {19, 2}, {15, 97}}, false},
  };
  for (const GasCase& c : cases) {
    SCOPED_TRACE(c.text);
    gasz::parse::GasText g;
    gasz::parse::Error err;
    ASSERT_TRUE(gasz::parse::gas(c.text, g, err)) << err.message;
    std::array<double, 21> want{};
    for (const auto& [id, x] : c.percent) want[id] = x;
    for (int i = 0; i < 21; ++i) EXPECT_DOUBLE_EQ(g.percent[i], want[i]) << "index " << i;
    EXPECT_EQ(!g.note.empty(), c.note) << g.note;
  }
}

TEST(ParseGas, RefusedDescriptionsSayWhy) {
  struct Refused {
    const char* text;
    const char* says;  // a part of the message
  };
  const Refused cases[] = {
      {"methane=90, unobtainium=10", "unknown component"},
      {"methane=50, CH4=50", "twice"},
      {"methane=-5, ethane=105", "0 or more"},
      {"methane=abc", "\"abc\" is not a number"},
      {"methane=0, ethane=0", "add up to 0"},
      {"", "no component given"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    gasz::parse::GasText g;
    gasz::parse::Error err;
    EXPECT_FALSE(gasz::parse::gas(c.text, g, err));
    EXPECT_NE(err.message.find(c.says), std::string::npos) << err.message;
  }
  // The column of a value that is not a number is the value's own.
  gasz::parse::GasText g0;
  gasz::parse::Error at;
  ASSERT_FALSE(gasz::parse::gas("methane=abc", g0, at));
  EXPECT_EQ(at.column, 9u);
  // The front end with its own list of names puts its pointer in place of the tool's.
  gasz::parse::GasText g;
  gasz::parse::Error err;
  ASSERT_FALSE(gasz::parse::gas("unobtainium=1", g, err));
  EXPECT_EQ(gasz::parse::with_component_hint(err.message, "").find("--list-components"),
            std::string::npos);
}

struct ValuesCase {
  const char* text;
  Quantity q;
  std::vector<double> want;  // K or MPa
};

TEST(ParseValues, ValuesAndRangesInInternalUnits) {
  const ValuesCase cases[] = {
      {"300", Quantity::T, {300}},
      {"280:300:10", Quantity::T, {280, 290, 300}},
      {"300:280:-10", Quantity::T, {300, 290, 280}},
      {"0:20:10C", Quantity::T, {273.15, 283.15, 293.15}},
      {"32F", Quantity::T, {273.15}},
      {"1:2:0.5 MPa", Quantity::P, {1, 1.5, 2}},
      {"100kPa", Quantity::P, {0.1}},
      {"10bar", Quantity::P, {1}},
      // END reached within a relative 1e-9 by a step that does not divide exactly.
      {"0.1:0.3:0.1", Quantity::P, {0.1, 0.2, 0.3}},
  };
  for (const ValuesCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> out;
    gasz::parse::Error err;
    ASSERT_TRUE(gasz::parse::values(c.text, c.q, out, err)) << err.message;
    ASSERT_EQ(out.size(), c.want.size());
    for (std::size_t k = 0; k < out.size(); ++k) EXPECT_NEAR(out[k], c.want[k], 1e-12 * c.want[k]);
  }
}

TEST(ParseValues, RefusedTextsSayWhereAndWhy) {
  struct Refused {
    const char* text;
    std::size_t column;
    const char* says;
  };
  const Refused cases[] = {
      // A fault of the whole item is reported where the item starts.
      {"1:2", 1, "neither a value nor START:END:STEP"},
      {"1:2:3:4", 1, "neither"},
      {"1:2:0", 5, "step must be nonzero"},
      {"2:1:1", 5, "lead from START to END"},
      {"1:x:1", 3, "not a number"},
      {"1:2:1 furlong", 7, "unit \"furlong\""},
      {"0:10:1C", 0, ""},  // one unit for the three parts is fine: the next case is not
      {"0C:10F:1", 4, "one unit for the whole list"},
      {"0:2000000:1", 1, "at most"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> out;
    gasz::parse::Error err;
    const bool ok = gasz::parse::values(c.text, Quantity::T, out, err);
    if (std::string(c.says).empty()) {
      EXPECT_TRUE(ok) << err.message;
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(err.column, c.column) << err.message;
    EXPECT_NE(err.message.find(c.says), std::string::npos) << err.message;
  }
}

}  // namespace
