// gasz envelope end to end: the ternary's special points, the columns and formats, the
// incipient phase, the output file, and the inputs it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tool.h"

namespace {

namespace fs = std::filesystem;

using gasz::testing::csv;
using gasz::testing::gasz;
using gasz::testing::Outcome;

// The percentages add up to 100. The molar mass and the special points expected below belong to
// this feed, so a change here means new numbers there.
const std::string kTernary = "-g 'methane=90,ethane=7,propane=3'";

TEST(CliEnvelope, TernaryRowsAndSpecialPoints) {
  const Outcome r = gasz("envelope " + kTernary + " -f csv --compositions");
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto rows = csv(r.out);
  // Row 0 is the header, so this asks for at least 20 points. It is an ASSERT because rows[1] and
  // rows.back() are read next.
  ASSERT_GT(rows.size(), 20u);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "kind,T[K],P[MPa],D_vap[mol/dm^3],D_liq[mol/dm^3],w.methane[-],w.ethane[-],"
            "w.propane[-]");
  // The rows follow the curve from the first dew point to the last bubble point. The pressures are
  // compared as text, so both ends must print as exactly 0.05.
  EXPECT_EQ(rows[1][0], "dew");
  EXPECT_EQ(rows[1][2], "0.05");
  EXPECT_EQ(rows.back()[0], "bubble");
  EXPECT_EQ(rows.back()[2], "0.05");
  // tol is relative: 1e-7 of 230.49 K is about 0.00002 K, while 1e-4 leaves the critical point
  // about 0.02 K.
  struct Expected {
    const char* kind;
    double T, P, tol;
  };
  for (const Expected& x : {Expected{"cricondentherm", 230.4934827, 5.179561408, 1e-7},
                            Expected{"cricondenbar", 222.3424641, 6.764846544, 1e-7},
                            Expected{"critical", 215.6584294, 6.493720274, 1e-4}}) {
    SCOPED_TRACE(x.kind);
    // Without the count a kind that has no row would pass, since no comparison would run for it. A
    // kind printed twice fails too.
    int found = 0;
    for (const auto& row : rows) {
      if (row[0] != x.kind) continue;
      ++found;
      EXPECT_NEAR(std::stod(row[1]), x.T, x.tol * x.T);
      EXPECT_NEAR(std::stod(row[2]), x.P, x.tol * x.P);
    }
    EXPECT_EQ(found, 1);
  }
  for (std::size_t k = 1; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 8u);
    EXPECT_NEAR(std::stod(rows[k][5]) + std::stod(rows[k][6]) + std::stod(rows[k][7]), 1, 1e-13);
  }
}

TEST(CliEnvelope, FormatsUnitsAndOutputFile) {
  const Outcome si = gasz("envelope " + kTernary + " -f csv");
  ASSERT_EQ(si.rc, 0) << si.err;
  const auto rows = csv(si.out);
  // The same rows in JSON lines, and into a file written whole.
  const Outcome json = gasz("envelope " + kTernary + " -f json");
  ASSERT_EQ(json.rc, 0);
  // Each JSON line ends in a line break and there is no header line, hence one less than the CSV
  // rows.
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), long(rows.size() - 1));
  EXPECT_EQ(json.out.rfind("{\"kind\":\"dew\",\"T\":", 0), 0u);
  // The process id keeps test processes that run at the same time out of each other's file.
  const fs::path file = fs::temp_directory_path() / ("gasz_envelope_" + std::to_string(getpid()));
  ASSERT_EQ(gasz(kTernary + " envelope -f csv -o '" + file.string() + "'").rc, 0);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), si.out);
  fs::remove(file);
  // Other units, digits: T in degrees Fahrenheit, P in bar, densities as mass densities.
  const Outcome eng =
      gasz("envelope " + kTernary + " -f csv --digits 6 --units T=F,P=bar,D=kg/m^3");
  ASSERT_EQ(eng.rc, 0) << eng.err;
  const auto erows = csv(eng.out);
  ASSERT_EQ(erows.size(), rows.size());
  EXPECT_EQ(erows[0][1], "T[F]");
  const double T = std::stod(rows[1][1]), P = std::stod(rows[1][2]);
  // Rounding to six digits is off by at most 5e-6 of the value, so 1e-5 covers it.
  EXPECT_NEAR(std::stod(erows[1][1]), T * 1.8 - 459.67, 1e-5 * std::abs(T * 1.8 - 459.67));
  EXPECT_NEAR(std::stod(erows[1][2]), P * 10, 1e-5 * P * 10);
  // The vapour at the first dew point is the feed, converted by its own molar mass.
  const double M = 0.90 * 16.04246 + 0.07 * 30.06904 + 0.03 * 44.09562;
  // mol/dm^3 times g/mol is g/dm^3, which is the same number in kg/m^3, so no further factor is
  // needed.
  EXPECT_NEAR(std::stod(erows[1][3]), std::stod(rows[1][3]) * M, 1e-5 * std::stod(rows[1][3]) * M);
}

TEST(CliEnvelope, RefusedInputs) {
  struct Case {
    const char* args;
    int rc;
  };
  for (const Case& c :
       {Case{"envelope --gross2 0.6,1,1", 2}, Case{"envelope -g 'methane=90,ethane=10' -T 300", 2},
        Case{"envelope -g 'methane=90,ethane=10' -m detailed", 2},
        Case{"envelope -g 'methane=90,ethane=10' -f xml", 2}, Case{"envelope", 2},
        Case{"envelope -g methane=100", 1}}) {
    SCOPED_TRACE(c.args);
    const Outcome r = gasz(c.args);
    EXPECT_EQ(r.rc, c.rc);
    EXPECT_FALSE(r.err.empty());
    // Status 2 must leave standard output empty. For status 1, the single component, only the
    // message is demanded.
    if (c.rc == 2) {
      EXPECT_TRUE(r.out.empty());
    }
  }
}

}  // namespace
