// gasz on analyses: the gross method from a composition, the methods side by side, and
// a states file of one gas per row, each row the bits of its gas alone.
#include <gtest/gtest.h>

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
using gasz::testing::TempDir;

// The percentages add up to 100. The gross inputs written out in the first test repeat the 0.6 of
// CO2 and the 0.3 of N2, so they change together.
const std::string kLean =
    "methane=96.4,ethane=1.9,propane=0.45,isobutane=0.1,n-butane=0.11,isopentane=0.05,"
    "n-pentane=0.03,n-hexane=0.06,CO2=0.6,N2=0.3";

TEST(Log, GrossOfACompositionIsTheGrossMethodOnThePrintedInputs) {
  TempDir dir;
  const std::string state = " -T 300 -P 6 -f csv";
  for (const char* method : {"1", "2"}) {
    SCOPED_TRACE(method);
    // Seventeen significant digits identify a double exactly, so the HV and RD printed here can go
    // back in as arguments without losing a bit.
    const Outcome of = gasz(
        "-g " + kLean + " -m gross --gross-method " + method + state + " -p Z,D,HV,RD --digits 17",
        dir.path());
    ASSERT_EQ(of.rc, 0) << of.err;
    const std::vector<std::string> row = csv(of.out).at(1);
    // The columns are Z, D, HV, RD and the status. Method 1 is given HV, RD and CO2, method 2 RD,
    // N2 and CO2.
    const std::string given = method[0] == '1' ? "--gross1 " + row[2] + "," + row[3] + ",0.6"
                                               : "--gross2 " + row[3] + ",0.3,0.6";
    EXPECT_EQ(row[2].empty(), method[0] == '2');  // HV is method 1's input only
    const Outcome by_hand = gasz(given + state + " -p Z,D,HV,RD --digits 17", dir.path());
    ASSERT_EQ(by_hand.rc, 0) << by_hand.err;
    // The rows are compared as text with all 17 digits, so a difference in the last bit of Z or D
    // fails.
    EXPECT_EQ(csv(by_hand.out).at(1), row);
  }
  // The lean gas of the check table: the gross and the detailed Z within 0.1 %.
  const auto z = [&](const std::string& m) {
    return std::stod(csv(gasz("-g " + kLean + " -m " + m + state + " -p Z", dir.path()).out)[1][0]);
  };
  EXPECT_NEAR(z("gross") / z("detailed"), 1, 1e-3);
}

TEST(Log, GrossRefusalsOfAComposition) {
  TempDir dir;
  // A reference temperature the summation method has no table for: the run is refused.
  const Outcome ref = gasz("-g " + kLean + " -m gross --ref-T-hv 300 -T 300 -P 6", dir.path());
  EXPECT_EQ(ref.rc, 2);
  EXPECT_NE(ref.err.find("--ref-T-hv: the combustion reference temperature 300 K"),
            std::string::npos)
      << ref.err;
  // Choosing a gross method without -m gross is refused too, not ignored.
  EXPECT_EQ(gasz("-g " + kLean + " --gross-method 2 -T 300 -P 6", dir.path()).rc, 2);
  // Methane and ethane alone: method 1 refuses the inputs; its rows are no gas, the
  // others computed, and method 2 not put in its place.
  const Outcome r = gasz("-g methane=90,ethane=10 -m all -T 300 -P 6 -f csv -p Z", dir.path());
  // Status 1 goes with a complete table here: one method had no result, but the rows of all three
  // are still written.
  EXPECT_EQ(r.rc, 1);
  const auto rows = csv(r.out);
  ASSERT_EQ(rows.size(), 4u);
  // The refused method keeps its place between the other two, with an empty Z, so the number of
  // rows does not depend on the outcome.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"gross", "", "no gas"}));
  EXPECT_EQ(rows[1].back(), "ok");
  EXPECT_NE(r.err.find("contradict each other"), std::string::npos) << r.err;
}

TEST(Log, MethodsSideBySideAreEachMethodsOwnRun) {
  TempDir dir;
  // Two temperatures and two pressures make four states. W has to stay the last property, because
  // the gross method's own run below is made by cutting the last two characters, \",W\", off this
  // string.
  const std::string run = "-g " + kLean + " -T 280,300 -P 3,9 -f csv -p T,P,Z,D,HV,W";
  const Outcome all = gasz(run + " -m all", dir.path());
  ASSERT_EQ(all.rc, 0) << all.err;
  const auto rows = csv(all.out);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"method", "T[K]", "P[MPa]", "Z[-]", "D[mol/dm^3]",
                                               "HV[MJ/m^3]", "W[m/s]", "status"}));
  ASSERT_EQ(rows.size(), 1u + 4 * 3);
  // Each state has a block of three rows, one per method, so state s starts at row 1 + 3 * s; for
  // s = 2 that is row 7.
  for (std::size_t s = 0; s < 4; ++s)
    EXPECT_EQ(
        (std::vector<std::string>{rows[1 + 3 * s][0], rows[2 + 3 * s][0], rows[3 + 3 * s][0]}),
        (std::vector<std::string>{"detailed", "gross", "gerg2008"}));
  // This order differs from that of -m all, so the comparison also shows that the rows follow the
  // order in which the methods are listed.
  const std::vector<std::string> order = {"gerg2008", "detailed", "gross"};
  const auto listed = csv(gasz(run + " -m gerg2008,detailed,gross", dir.path()).out);
  ASSERT_EQ(listed.size(), 1u + 4 * 3);
  for (std::size_t m = 0; m < order.size(); ++m) {
    SCOPED_TRACE(order[m]);
    // The gross method does not give W: its own run leaves it out.
    const bool gross = order[m] == "gross";
    // For gross the property list becomes T,P,Z,D,HV; the other two keep W. A run of one method
    // has no method column, which is why the name is put in front below.
    const auto own =
        csv(gasz(run.substr(0, run.size() - (gross ? 2 : 0)) + " -m " + order[m], dir.path()).out);
    ASSERT_EQ(own.size(), 5u);
    for (std::size_t s = 0; s < 4; ++s) {
      std::vector<std::string> expected = {order[m]};
      expected.insert(expected.end(), own[1 + s].begin(), own[1 + s].end());
      // The status is the last cell, so the empty W goes in just before it, between HV and the
      // status.
      if (gross) expected.insert(expected.end() - 1, "");
      // With s = 2 and m = 1 this is row 8, the detailed method at the third state.
      EXPECT_EQ(listed[1 + 3 * s + m], expected);
    }
  }
  // The gross method's rows have HV and no speed of sound; the others the reverse.
  EXPECT_TRUE(listed[3][6].empty() && !listed[3][5].empty());
  // Column 5 is HV and column 6 is W. Row 1 belongs to gerg2008 and row 3 to gross, the first and
  // the last method of the list.
  EXPECT_TRUE(!listed[1][6].empty() && listed[1][5].empty());
  // Gross inputs carry no full composition, so they cannot be combined with all methods.
  EXPECT_EQ(gasz("--gross1 40,0.6,1 -m all -T 300 -P 6", dir.path()).rc, 2);
}

// Five analyses, each row to the bit its gas alone, on one thread and on eight (the
// file repeated past the size where it is cut into pieces).
TEST(Log, EachRowIsItsGasAlone) {
  TempDir dir;
  // Formulas and names are mixed on purpose of the comparison: the same words head the columns
  // here and name the components in the -g runs below.
  const std::vector<std::string> header = {"CH4", "ethane", "propane", "CO2", "nitrogen", "H2"};
  // The amounts stand in the order of the header. The second gas is in fractions adding up to 1,
  // the others in percent, and the last two add up to 99.5 and 101, which is accepted without
  // --normalize.
  const std::vector<std::vector<std::string>> gases = {
      {"96.4", "1.9", "0.45", "0.6", "0.3", "0.35"},
      {"0.85", "0.1", "0", "0.02", "0.03", "0"},
      {"80", "5", "1", "8", "6", "0"},
      {"90", "3", "1", "1", "4", "0.5"},
      {"70", "10", "5", "5", "10", "1"}};
  // Temperatures and pressures are kept as text so that the file and the command line get the same
  // characters.
  const std::vector<std::string> T = {"300", "280", "310.5", "290", "320"},
                                 P = {"6", "8", "3.5", "10", "1"};
  std::ofstream f(dir.path() / "log.csv");
  f << "id,T_K,P_MPa";
  for (const std::string& h : header) f << "," << h;
  f << "\n";
  // 4000 repetitions of five gases give 20000 rows.
  for (int rep = 0; rep < 4000; ++rep)
    for (std::size_t k = 0; k < gases.size(); ++k) {
      f << "g" << k << "," << T[k] << "," << P[k];
      for (const std::string& x : gases[k]) f << "," << x;
      f << "\n";
    }
  // The tool reads the file next, so the buffered text has to be written out first.
  f.close();
  // The -m option must come last: the runs of a single gas take this string only up to \" -m\" and
  // name their own method.
  const std::string props = " -f csv -p D,Z,Fpv,M,HV -m detailed,gross";
  const Outcome one = gasz("-i log.csv -j 1" + props, dir.path());
  ASSERT_EQ(one.rc, 0) << one.err;
  const Outcome eight = gasz("-i log.csv -j 8" + props, dir.path());
  // The whole output is compared, so the order of the rows must not depend on the number of
  // threads either.
  EXPECT_EQ(eight.out, one.out);
  const auto rows = csv(one.out);
  ASSERT_EQ(rows.size(), 1u + 2 * 20000);
  EXPECT_EQ(rows[0][1], "id");  // the component columns consumed, the others copied
  // The eight columns are the method, id, the five properties and the status. T_K and P_MPa are
  // consumed like the components and not copied.
  EXPECT_EQ(rows[0].size(), 8u);
  for (std::size_t k = 0; k < gases.size(); ++k) {
    // This builds the -g argument from the same cells, for example CH4=96.4,ethane=1.9 and so on,
    // with components of amount 0 included.
    std::string g;
    for (std::size_t c = 0; c < header.size(); ++c)
      g.append(c ? "," : "").append(header[c]).append("=").append(gases[k][c]);
    for (const std::string m : {"detailed", "gross"}) {
      const Outcome alone = gasz("-g " + g + " -m " + m + " -T " + T[k] + " -P " + P[k] +
                                     props.substr(0, props.find(" -m")),
                                 dir.path());
      ASSERT_EQ(alone.rc, 0) << alone.err;
      std::vector<std::string> expected = {m, std::string("g").append(std::to_string(k))};
      const auto a = csv(alone.out)[1];
      expected.insert(expected.end(), a.begin(), a.end());
      // Each gas has two rows, detailed before gross, so gas 3 with gross is row 8. Only the first
      // repetition is compared with single runs.
      EXPECT_EQ(rows[1 + 2 * k + (m == "gross")], expected) << k;
    }
  }
  // -T and -P for a file without state columns.
  std::ofstream(dir.path() / "gases.csv") << "methane,ethane\n90,10\n95,5\n";
  const Outcome given = gasz("-i gases.csv -T 300 -P 6 -f csv -p T,P,Z", dir.path());
  ASSERT_EQ(given.rc, 0) << given.err;
  const Outcome alone = gasz("-g methane=95,ethane=5 -T 300 -P 6 -f csv -p T,P,Z", dir.path());
  // Row 2 of the file's output is its second gas, 95 and 5. The options supply the state for every
  // row.
  EXPECT_EQ(csv(given.out)[2], csv(alone.out)[1]);
}

// The calorific values of a row are those of its composition, whatever the method of the
// row, at the reference conditions of the run.
TEST(Log, CalorificValuesAreEachRowsOwn) {
  TempDir dir;
  // The components must keep the order of the header written below, because only the amounts are
  // copied into the file. The second gas is in fractions, the others in percent.
  const std::vector<std::string> gases = {"methane=94.1,ethane=3.2,propane=0.7,CO2=0.8,N2=1.2",
                                          "methane=0.85,ethane=0.1,propane=0,CO2=0.02,N2=0.03",
                                          "methane=80,ethane=5,propane=1,CO2=8,N2=6"};
  std::ofstream f(dir.path() / "log.csv");
  f << "T_K,P_MPa,methane,ethane,propane,CO2,N2,method\n";
  for (const std::string& g : gases) {
    f << "300,6";
    // Each turn cuts out one amount. In \"methane=94.1,\" eq is 7 and end is 12, which leaves the
    // four characters 94.1. After the last component find gives npos, min turns it into the
    // length, and at moves past the end.
    for (std::size_t at = 0; at < g.size();) {
      const std::size_t eq = g.find('=', at), end = std::min(g.find(',', eq), g.size());
      f << "," << g.substr(eq + 1, end - eq - 1);
      at = end + 1;
    }
    f << ",m\n";
  }
  f.close();
  // The empty string runs the default reference conditions, and the second entry changes both
  // temperatures.
  for (const std::string ref : {"", " --combustion-T 25C --metering-T 0C"}) {
    SCOPED_TRACE(ref);
    const Outcome log = gasz("-i log.csv -m all -p GCV,Z -f csv --digits 17" + ref, dir.path());
    ASSERT_EQ(log.rc, 0) << log.err;
    const auto rows = csv(log.out);
    // The copied column named like the method column is told apart.
    EXPECT_EQ(rows[0][0], "method");
    EXPECT_EQ(rows[0][1], "in.method");
    // The number of methods is derived from the output, not fixed here. The division drops a
    // remainder, so the next check is what catches an incomplete block: 11 rows would give 3
    // methods and 10 expected rows.
    const std::size_t methods = (rows.size() - 1) / gases.size();
    ASSERT_EQ(rows.size(), 1 + methods * gases.size());
    // With a single method the claim that the value does not depend on the method would go
    // untested.
    ASSERT_GE(methods, 2u);
    for (std::size_t k = 0; k < gases.size(); ++k) {
      const Outcome alone =
          gasz("heating -g " + gases[k] + " -p GCV -f csv --digits 17" + ref, dir.path());
      ASSERT_EQ(alone.rc, 0) << alone.err;
      // Column 2 is GCV, after method and in.method. Each method's row must show the text that
      // gasz heating prints for the gas alone.
      for (std::size_t j = 0; j < methods; ++j)
        EXPECT_EQ(rows[1 + k * methods + j][2], csv(alone.out)[1][0])
            << k << " " << rows[1 + k * methods + j][0];
    }
  }
}

TEST(Log, ABadRowIsReportedAtItsLineAndColumn) {
  TempDir dir;
  // Each of these temporary streams closes at the end of its statement, so the files are complete
  // before the tool runs.
  std::ofstream(dir.path() / "bad.csv") << "T_K,P_MPa,methane,ethane\n300,6,90,10\n300,6,95,x5\n";
  std::ofstream(dir.path() / "negative.csv") << "T_K,P_MPa,methane,ethane\n300,6,90,-10\n";
  std::ofstream(dir.path() / "twice.csv") << "T_K,P_MPa,methane,CH4\n300,6,90,10\n";
  std::ofstream(dir.path() / "states.csv") << "T_K,methane\n300,100\n";
  std::ofstream(dir.path() / "short.csv") << "T_K,P_MPa,methane,ethane\n300,6,90,10\n300,6,50,3\n";
  const std::vector<gasz::testing::Refusal> cases = {
      {"-i bad.csv", "bad.csv:3: column ethane: \"x5\" is not a number"},
      {"-i negative.csv", "negative.csv:2: column ethane: the amount of \"ethane\" must be"},
      {"-i twice.csv", "twice.csv:1: columns methane and CH4 both give methane"},
      {"-i states.csv", "the header names no pressure column"},
      {"-i short.csv", "short.csv:3: the amounts of the gas add up to 53, far from 100 %"},
      {"-i states.csv -P 6 -T 300", "-T and the column T_K both give T"},
      {"-i bad.csv -g methane=100", "bad.csv:3:"},
      {"-i twice.csv -g methane=100", "twice.csv:1:"},
  };
  gasz::testing::expect_refused(cases, dir.path());
  // The same file that was refused for its sum of 53 is accepted once --normalize is given, and
  // must match the gas normalized alone.
  const Outcome normalized = gasz("-i short.csv --normalize -f csv -p Z", dir.path());
  EXPECT_EQ(normalized.rc, 0) << normalized.err;
  const Outcome alone =
      gasz("-g methane=50,ethane=3 --normalize -T 300 -P 6 -f csv -p Z", dir.path());
  EXPECT_EQ(csv(normalized.out)[2], csv(alone.out)[1]);
  std::ofstream(dir.path() / "good.csv") << "T_K,P_MPa,methane,ethane\n300,6,90,10\n";
  // The file has no fault this time, so the clash between -i and -g is itself what gets reported.
  const Outcome r = gasz("-i good.csv -g methane=100 -o out.csv", dir.path());
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("give no -g"), std::string::npos) << r.err;
}

// gasz heating -i: each row the bits of `gasz heating -g` of its gas with its u.NAME
// uncertainties (in the unit of its amounts), a gas the method refuses a row of no
// values, and a column named as a property told apart.
TEST(Log, HeatingOfAFileIsEachAnalysisAlone) {
  TempDir dir;
  std::ofstream(dir.path() / "analyses.csv") << "GCV,methane,ethane,N2,CO2,u.methane,u.CO2\n"
                                             << "a,94,3,2,1,0.03,0.01\n"
                                             << "b,0.9,0.05,0.03,0.02,0.0003,0\n"
                                             << "c,96,2,1,1,0,0.02\n";
  const std::vector<std::string> gases = {"methane=94,ethane=3,N2=2,CO2=1",
                                          "methane=0.9,ethane=0.05,N2=0.03,CO2=0.02",
                                          "methane=96,ethane=2,N2=1,CO2=1"};
  // The zero uncertainties of the file, u.CO2 in row b and u.methane in row c, are left out here:
  // a zero must act like none given. Row b is in fractions, so its 0.0003 is a fraction as well.
  const std::vector<std::string> u = {"methane=0.03,CO2=0.01", "methane=0.0003", "CO2=0.02"};
  const std::string ref = " --combustion-T 25C --metering-T 0C -f csv --digits 17";
  const Outcome file = gasz("heating -i analyses.csv" + ref, dir.path());
  ASSERT_EQ(file.rc, 0) << file.err;
  const auto rows = csv(file.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].front(), "in.GCV");
  EXPECT_EQ(rows[0].back(), "status");
  for (std::size_t k = 0; k < gases.size(); ++k) {
    const Outcome alone = gasz("heating -g " + gases[k] + " --u-gas " + u[k] + ref, dir.path());
    ASSERT_EQ(alone.rc, 0) << alone.err;
    const auto one = csv(alone.out);
    // The first column is the copied in.GCV and the last the status. A run of a single gas prints
    // neither, so both are cut off before comparing.
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 1, rows[0].end() - 1), one[0]);
    EXPECT_EQ(std::vector<std::string>(rows[1 + k].begin() + 1, rows[1 + k].end() - 1), one[1])
        << k;
    EXPECT_EQ(rows[1 + k].back(), "ok");
  }
  std::ofstream(dir.path() / "heavy.csv") << "methane,n-heptane\n100,0\n0,100\n";
  const Outcome heavy = gasz("heating -i heavy.csv -p GCV -f csv", dir.path());
  // One refused gas makes the status 1, but the table is still written, with an empty value and
  // \"no gas\" in its row.
  EXPECT_EQ(heavy.rc, 1);
  EXPECT_EQ(csv(heavy.out).at(2), (std::vector<std::string>{"", "no gas"}));
  EXPECT_NE(heavy.err.find("heavy.csv:3: the compression factor"), std::string::npos) << heavy.err;
}

TEST(Log, HeatingOfAFileRefusesABadCellAtItsLineAndColumn) {
  TempDir dir;
  std::ofstream(dir.path() / "bad.csv") << "methane,ethane\n90,10\n95,x5\n";
  std::ofstream(dir.path() / "badu.csv") << "methane,ethane,u.ethane\n90,10,0.1\n90,10,-1\n";
  std::ofstream(dir.path() / "twice.csv") << "methane,ethane,u.C2H6,u.ethane\n90,10,0,0\n";
  // The two uncertainty columns clash by naming one component, though both hold 0. In the last
  // case the message is about -g even though bad.csv has a bad cell, the reverse of the order in
  // the runs without heating.
  const std::vector<gasz::testing::Refusal> cases = {
      {"heating -i bad.csv", "bad.csv:3: column ethane: \"x5\" is not a number"},
      {"heating -i badu.csv", "badu.csv:3: column u.ethane: \"-1\" is not a number of 0"},
      {"heating -i twice.csv", "twice.csv:1: columns u.C2H6 and u.ethane both give"},
      {"heating -i bad.csv -g methane=100", "give no -g"},
  };
  gasz::testing::expect_refused(cases, dir.path());
}

}  // namespace
