// gasz end to end: command lines against expected numbers, bad inputs, threads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gasz/detail.h"
#include "gasz/gross.h"
#include "tests/support/tool.h"

namespace {

namespace fs = std::filesystem;

const std::string kLean =
    "methane=96.4, ethane=1.9, propane=0.45, isobutane=0.1, n-butane=0.11, isopentane=0.05, "
    "n-pentane=0.03, n-hexane=0.06, CO2=0.6, N2=0.3";

using gasz::testing::csv;
using gasz::testing::gasz;
using gasz::testing::Outcome;
using gasz::testing::TempDir;

// Setup files as gasz32 saves them.
std::string corpus() {
  const char* src = std::getenv("GASZ_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/fuzz/corpus/";
}

// The density right after the set-up, straight from the library.
double detailed_D(const gasz::detail::ScreenPercents& x, double P, double T) {
  gasz::DetailedGas g;
  EXPECT_TRUE(g.set_composition(x));
  return g.DDETAIL(P, T).D;
}

gasz::detail::ScreenPercents lean() {
  gasz::detail::ScreenPercents x{};
  x[0] = 96.4, x[1] = 1.9, x[2] = 0.45, x[3] = 0.1, x[4] = 0.11, x[5] = 0.05, x[6] = 0.03,
  x[7] = 0.06, x[12] = 0.6, x[13] = 0.3;
  return x;
}

// Each gas form and method against the check values (1e-9) and, for the bits, the
// library called directly right after the set-up.
TEST(Cli, GasFormsAndMethodsGiveTheCheckValues) {
  struct Case {
    std::string args;
    double D, Z;
  };
  const std::string fractions =
      "methane=0.964, ethane=0.019, propane=0.0045, isobutane=0.001, n-butane=0.0011, "
      "isopentane=0.0005, n-pentane=0.0003, n-hexane=0.0006, CO2=0.006, N2=0.003";
  const std::vector<Case> cases = {
      {"-g 'Methane = 100' -T 300 -P 10", 4.686538787, 0.855440622},
      {"-g CH4:100 -T 26.85C -P 100bar", 4.686538787, 0.855440622},
      {"-g '" + kLean + "' -T 288.15 -P 6", 2.856539327, 0.8767095935},
      {"-g '" + fractions + "' -T 288.15 -P 6000kPa", 2.856539327, 0.8767095935},
      {"-g 'CH4=80;C2H6=5;C3H8=1;carbon_dioxide=8;nitrogen=6' -m detailed -T 273.15 -P 9",
       5.218996138, 0.7593074642},
      {"--setup " + corpus() + "detailed.sav -T 288.15 -P 6", 2.856539327, 0.8767095935},
      {"--gross1 40,0.6,1 -T 288.15 -P 6", 2.857409407, 0.8764426361},
      {"--setup " + corpus() + "gross1_engineering.sav -T 288.15 -P 6", 2.857409407, 0.8764426361},
      {"--gross2 0.66,13,1 -m gross -T 300 -P 10", 4.707590144, 0.8516152708},
  };
  for (const Case& c : cases) {
    if (c.D == 0) continue;
    SCOPED_TRACE(c.args);
    const Outcome r = gasz(c.args + " -f csv");
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto rows = csv(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"T[K]", "P[MPa]", "D[mol/dm^3]", "Z[-]", "Fpv[-]",
                                                 "status"}));
    EXPECT_NEAR(std::stod(rows[1][2]), c.D, 1e-9 * c.D);
    EXPECT_NEAR(std::stod(rows[1][3]), c.Z, 1e-9 * c.Z);
    EXPECT_EQ(rows[1][5], "ok");
  }
  // The fractions, the lean gas and its setup file give the same bits as the library.
  const double D = detailed_D(lean(), 6, 288.15);
  for (const std::string& a :
       {"-g '" + kLean + "'", "-g '" + fractions + "'", "--setup " + corpus() + "detailed.sav"}) {
    const auto rows = csv(gasz(a + " -T 288.15 -P 6 -f csv -p D").out);
    ASSERT_EQ(rows.size(), 2u) << a;
    EXPECT_EQ(std::stod(rows[1][0]), D) << a;
  }
  gasz::GrossGas g;
  gasz::GrossInputs in;
  in.HV = 40, in.RELDEN = 0.6, in.CO2 = 1;
  ASSERT_EQ(g.set_inputs(in), 0);
  EXPECT_EQ(std::stod(csv(gasz("--gross1 40,0.6,1 -T 288.15 -P 6 -f csv -p D").out)[1][0]),
            g.DGROSS(6, 288.15).D);
}

// A grid computes every state as right after the set-up: each equals the library's
// first state of a fresh gas, whatever came before it in the grid.
TEST(Cli, EveryStateOfAGridAsRightAfterTheSetUp) {
  const Outcome r = gasz("-g '" + kLean + "' -T 270:330:20 -P 0.5:12.5:4 -f csv -p T,P,D");
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto rows = csv(r.out);
  ASSERT_EQ(rows.size(), 1u + 4 * 4);  // END included on both axes
  std::size_t k = 1;
  for (double T : {270.0, 290.0, 310.0, 330.0})
    for (double P : {0.5, 4.5, 8.5, 12.5}) {
      EXPECT_EQ(std::stod(rows[k][0]), T);
      EXPECT_EQ(std::stod(rows[k][1]), P);  // P varies fastest
      EXPECT_EQ(std::stod(rows[k][2]), detailed_D(lean(), P, T)) << T << " " << P;
      ++k;
    }
  // 300 MPa is beyond the detailed method's range: refused, kept, exit status 1 ...
  const Outcome out = gasz("-g methane=100 -T 300 -P 10:300:290 -f csv");
  EXPECT_EQ(out.rc, 1);
  EXPECT_EQ(csv(out.out)[2], (std::vector<std::string>{"300", "300", "", "", "", "out of range"}));
  // ... unless asked for.
  const Outcome ex = gasz("-g methane=100 -T 300 -P 300 -f csv --extrapolate");
  EXPECT_EQ(ex.rc, 0);
  EXPECT_EQ(csv(ex.out)[1][5], "extrapolated");
  // Gross inputs outside the gross method's input ranges put every state out of range,
  // with the input named once on stderr.
  const Outcome heavy = gasz("--gross1 40,0.9,1 -T 300 -P 6 -f csv");
  EXPECT_EQ(heavy.rc, 1);
  EXPECT_EQ(csv(heavy.out)[1].back(), "out of range");
  EXPECT_NE(heavy.err.find("relative density 0.9 outside 0.554 to 0.87"), std::string::npos)
      << heavy.err;
  const Outcome heavy_ex = gasz("--gross1 40,0.9,1 -T 300 -P 6 -f csv --extrapolate");
  EXPECT_EQ(heavy_ex.rc, 0);
  EXPECT_EQ(csv(heavy_ex.out)[1].back(), "extrapolated");
}

// The digits gasz32 prints in its report for the same gas and state.
TEST(Cli, AgreesWithTheMenuProgramsReport) {
  TempDir dir;
  // Report to a file, detailed method, a composition, one point.
  const std::string session =
      "\n8\n2\nreport.txt\n2\n1\n1\n80\n2\n5\n3\n1\n13\n8\n14\n6\n0\n5\n0\n273.15\n9\nx\n";
  { std::ofstream(dir.path() / "in.txt") << session; }
  const std::string cmd = "cd '" + dir.path().string() + "' && " GASZ_MENU " <in.txt >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream rep(dir.path() / "report.txt");
  std::string line, row;
  while (std::getline(rep, line))
    if (line.find("273.150") != std::string::npos) row = line;
  ASSERT_FALSE(row.empty()) << "no report row";
  std::istringstream fields(row);
  double P, T, D, Z, Fpv;
  fields >> P >> T >> D >> Z >> Fpv;
  const auto got =
      csv(gasz("-g 'methane=80,ethane=5,propane=1,CO2=8,N2=6' -T 273.15 -P 9 -f csv").out);
  ASSERT_EQ(got.size(), 2u);
  char buf[3][32];
  std::snprintf(buf[0], 32, "%.5E", std::stod(got[1][2]));
  std::snprintf(buf[1], 32, "%.5E", D);
  EXPECT_STREQ(buf[0], buf[1]);
  EXPECT_NEAR(std::stod(got[1][3]), Z, 5e-7);
  EXPECT_NEAR(std::stod(got[1][4]), Fpv, 5e-6);
}

TEST(Cli, FormatsUnitsAndProps) {
  const Outcome j = gasz("-g methane=100 -T 300 -P 10 -f json -p T,rho,M");
  ASSERT_EQ(j.rc, 0);
  EXPECT_EQ(j.out.substr(0, 11), "{\"T\":300,\"r");
  EXPECT_NE(j.out.find("\"M\":16.043"), std::string::npos) << j.out;
  EXPECT_NE(j.out.find("\"status\":\"ok\"}\n"), std::string::npos);
  const Outcome e = gasz("-g methane=100 -T 80.33F -P 145.0377psia --units engineering -f csv");
  ASSERT_EQ(e.rc, 0) << e.err;
  EXPECT_EQ(csv(e.out)[0][0], "T[F]");
  EXPECT_EQ(csv(e.out)[0][2], "D[lbmol/ft^3]");
  EXPECT_NEAR(std::stod(csv(e.out)[1][0]), 80.33, 1e-9);
  const Outcome t = gasz("-g methane=100 -T 300 -P 10 -f table -p Z --digits 6");
  EXPECT_EQ(t.out, "    Z[-]  status\n0.855441  ok\n");
  // CSV in: columns kept and copied first, units in the header, quoted fields, CRLF, BOM.
  TempDir dir;
  std::ofstream(dir.path() / "pts.csv")
      << "\xEF\xBB\xBFtag,T[F],P_psig\r\n\"a,1\",80.33,855.5\r\n\r\nb,80.33,855.5\r\n";
  const Outcome c = gasz("-g methane=100 -i pts.csv -f csv -p P,Z -o out.csv", dir.path());
  ASSERT_EQ(c.rc, 0) << c.err;
  std::ifstream f(dir.path() / "out.csv");
  std::stringstream ss;
  ss << f.rdbuf();
  const auto rows = csv(ss.str());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "tag");
  EXPECT_EQ(rows[1][0], "\"a");
  EXPECT_EQ(rows[2][0], "b");
  EXPECT_EQ(rows[1][4], rows[2][3]);  // the quoted field holds a comma
  EXPECT_NEAR(std::stod(rows[2][1]), 855.5 * 0.006894757 + 0.101325, 1e-12);
  // A Helmholtz property of a method that does not give it is a usage error.
  EXPECT_EQ(gasz("--gross1 40,0.6,1 -T 300 -P 10 -p W").rc, 2);
}

// Engineering units reach every property with a customary unit, PROP=LABEL overrides
// one, lists of values give a row each, and a gross heating value takes a unit.
TEST(Cli, EngineeringUnitsListsAndOverrides) {
  const std::string props = " -p T,P,W,H,S,Cp,Cv,JT,Z -f csv";
  const Outcome si = gasz("-g methane=100 -T 300 -P 6,7:9:2" + props);
  const Outcome en =
      gasz("-g methane=100 -T 300 -P 60,70:90:20bar --units engineering,P=bar" + props);
  ASSERT_EQ(si.rc, 0) << si.err;
  ASSERT_EQ(en.rc, 0) << en.err;
  const auto s = csv(si.out), e = csv(en.out);
  ASSERT_EQ(s.size(), 4u);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0], (std::vector<std::string>{"T[F]", "P[bar]", "W[ft/s]", "H[Btu/lbmol]",
                                            "S[Btu/(lbmol*R)]", "Cp[Btu/(lbmol*R)]",
                                            "Cv[Btu/(lbmol*R)]", "JT[F/psi]", "Z[-]", "status"}));
  // 1 ft = 0.3048 m; 1 Btu/lbmol = 2.326 J/mol and 1 Btu/(lbmol R) = 4.1868 J/(mol K)
  // (IT calorie); 1 psi = 6894.757293 Pa (lbf/in^2).
  const double factor[] = {0,          0,          1 / 0.3048,           1 / 2.326, 1 / 4.1868,
                           1 / 4.1868, 1 / 4.1868, 1.8 * 6.894757293e-3, 1};
  for (std::size_t r = 1; r < 4; ++r) {
    EXPECT_NEAR(std::stod(e[r][0]), 300 * 1.8 - 459.67, 1e-9);
    EXPECT_NEAR(std::stod(e[r][1]), std::stod(s[r][1]) * 10, 1e-9);
    for (std::size_t c = 2; c < 9; ++c) {
      const double want = std::stod(s[r][c]) * factor[c];
      EXPECT_NEAR(std::stod(e[r][c]), want, 3e-7 * std::fabs(want)) << e[0][c];
    }
  }
  EXPECT_EQ(s[2][1], "7");
  EXPECT_EQ(s[3][1], "9");
  const Outcome bad = gasz("-g methane=100 -T 300 -P 6 --units engineering,W=knots");
  EXPECT_EQ(bad.rc, 2);
  EXPECT_NE(bad.err.find("(accepted: m/s, ft/s)"), std::string::npos) << bad.err;
  // 1030 Btu/ft^3 is 1030 x 1.055056 / 28.31684659 MJ/m^3, the menus' conversion.
  const Outcome btu = gasz("--gross1 '1030 Btu/ft3,0.6,1' -T 300 -P 6 -p Z -f csv");
  const Outcome mj = gasz("--gross1 38.37671954559259,0.6,1 -T 300 -P 6 -p Z -f csv");
  ASSERT_EQ(btu.rc, 0) << btu.err;
  EXPECT_EQ(btu.out, mj.out);
  // The spellings in a CSV header: 32 degF is 273.15 K, 0 barg one atmosphere.
  TempDir dir;
  std::ofstream(dir.path() / "in.csv") << "T_degF,P[barg]\n32,0\n";
  std::ofstream(dir.path() / "bad.csv") << "T_degF,P[bars]\n32,0\n";
  const Outcome c = gasz("-g methane=100 -i in.csv -p T,P -f csv", dir.path());
  ASSERT_EQ(c.rc, 0) << c.err;
  EXPECT_NEAR(std::stod(csv(c.out)[1][0]), 273.15, 1e-12);
  EXPECT_NEAR(std::stod(csv(c.out)[1][1]), 0.101325, 1e-15);
  const Outcome b = gasz("-g methane=100 -i bad.csv", dir.path());
  EXPECT_EQ(b.rc, 2);
  EXPECT_NE(b.err.find("unknown unit \"bars\" (accepted: MPa, kPa"), std::string::npos) << b.err;
}

// The Helmholtz properties of both methods that give them, against the check values, and
// GERG-2008's statuses of range and root.
TEST(Cli, HelmholtzPropertiesOfTheDetailedMethodAndGerg2008) {
  struct Case {
    std::string args;
    double W, H, S, Cp, Cv, JT, kappa;
  };
  const std::string hydrogen10 =
      "methane=86.76, ethane=1.71, propane=0.405, isobutane=0.09, n-butane=0.099, "
      "isopentane=0.045, n-pentane=0.027, n-hexane=0.054, CO2=0.54, N2=0.27, H2=10";
  const std::vector<Case> cases = {
      {"-m detailed -g methane=100 -T 300 -P 10", 444.3791633, -1538.409615, -41.98172633,
       48.19909828, 29.02609036, 3.2597668, 1.4847221},
      {"-g '" + kLean + "' -T 288.15 -P 6", 412.9708813, -1497.79164, -36.33001243, 44.84625549,
       29.06643138, 4.403353543, 1.365273355},
      {"-m gerg2008 -g methane=100 -T 300 -P 10", 444.5728336, -1538.349396, -41.98143911,
       48.20040571, 29.01392178, 3.26130735, 1.485769404},
      {"-m gerg2008 -g '" + hydrogen10 + "' -T 288.15 -P 6", 441.7442133, -1265.246453,
       -33.23577709, 41.9935284, 27.95644843, 3.664859799, 1.377003245},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = gasz(c.args + " -f csv -p W,H,S,Cp,Cv,JT,kappa");
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto rows = csv(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "W[m/s]");
    EXPECT_EQ(rows[0][3], "Cp[J/(mol*K)]");
    const double want[] = {c.W, c.H, c.S, c.Cp, c.Cv, c.JT, c.kappa};
    // Relative, but H and S against R T and R where they pass near their zero.
    const double floor[] = {0, 8.3 * 300, 8.3, 0, 0, 0, 0};
    for (int k = 0; k < 7; ++k)
      EXPECT_NEAR(std::stod(rows[1][k]), want[k], 1e-8 * std::max(std::abs(want[k]), floor[k]))
          << rows[0][k];
    EXPECT_EQ(rows[1][7], "ok");
  }

  // Normal range, extended range, outside it, a dense root; and the same asked to extrapolate.
  TempDir dir;
  std::ofstream(dir.path() / "states.csv") << "T_K,P_MPa\n300,10\n600,50\n500,80\n";
  const Outcome r = gasz("-m gerg2008 -g methane=100 -i states.csv -f csv -p Z", dir.path());
  EXPECT_EQ(r.rc, 1);
  const auto rows = csv(r.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(std::stod(rows[1][0]), 0.8555580186, 1e-9);
  EXPECT_EQ(rows[1][1], "ok");
  EXPECT_EQ(rows[2][1], "extended range");
  EXPECT_EQ(rows[3], (std::vector<std::string>{"", "out of range"}));
  const Outcome ex =
      gasz("-m gerg2008 -g methane=100 -i states.csv -f csv -p Z --extrapolate", dir.path());
  EXPECT_EQ(ex.rc, 0);
  EXPECT_EQ(csv(ex.out)[3][1], "extrapolated");
  const Outcome dense = gasz("-m gerg2008 -g 'methane=10,CO2=90' -T 250 -P 6 -f csv -p D,W");
  EXPECT_EQ(dense.rc, 0);
  EXPECT_EQ(csv(dense.out)[1][2], "note");
}

TEST(Cli, BadInputExitsWithTwoAndWritesNothing) {
  TempDir dir;
  std::ofstream(dir.path() / "short.csv") << "T_K,P_MPa\n300,10\n300\n";
  std::ofstream(dir.path() / "comma.csv") << "T_K,P_MPa\n300,10\n300,\"6,0\"\n";
  struct Case {
    std::string args, message;
  };
  const std::vector<Case> cases = {
      {"-g 'methane=90,unobtainium=10' -T 300 -P 10",
       "column 12: unknown component \"unobtainium\""},
      {"-g 'methane=90,ethane=-10' -T 300 -P 10", "ethane"},
      {"-g 'methane=nan' -T 300 -P 10", "\"nan\" is not a number"},
      {"-g 'methane=0' -T 300 -P 10", "add up to 0"},
      {"-g methane=100 -T K -P 10", "\"K\" is not a number"},
      {"-g methane=100 -T 300 -P 10furlong", "unknown pressure unit \"furlong\""},
      {"-g methane=100 -T 300:200:10 -P 10", "step"},
      {"-g methane=100 -T 300:310:0 -P 10", "step"},
      {"-g methane=100 -i short.csv", "short.csv:3: 1 columns"},
      {"-g methane=100 -i comma.csv", "comma.csv:3: column P_MPa: \"6,0\" is not a number"},
      {"-g methane=100 -i missing.csv", "missing.csv: cannot open"},
      {"-g methane=100 -T 300 -P 10 -o nofolder/out.csv", "nofolder/out.csv: cannot write"},
      {"--gross1 40,0.6,1 -T 300 -P 10 -m gerg2008", "gerg2008 takes a composition"},
      {"-g methane=100 -T 300 -P 10 --bogus", "gasz: The following argument was not expected"},
      {"-g methane=100 -i semicolons.csv",
       "expected a comma-separated file (found ';' in the header)"},
      {"-g methane=100 -i tabs.csv", "expected a comma-separated file (found a tab in the header)"},
      {"-g methane=100 -i twoT.csv", "twoT.csv:1: columns T_F and T_K both give the temperature"},
      {"-g methane=100 -i twoP.csv", "columns P_psia and P both give the pressure"},
      {"-g methane=100 -i latin1.csv", "latin1.csv:4: column 5: a byte that is not UTF-8"},
      {"-g methane=100 -i badname.csv", "badname.csv:1: column 3: the name of a copied column"},
      {"--gas-file twice.json -T 300 -P 10", "twice.json: component \"methane\" is given twice"},
      {"-g 'methane=90, ethane=100' -T 300 -P 10", "add up to 190, far from 100 %"},
      {"-g 'methane=0.5, ethane=0.1' -T 300 -P 10", "add up to 0.6, far from 100 %"},
      {"-g methane=100 -i /dev/zero", "/dev/zero: cannot open: Not a regular file"},
      {"-g methane=100 -i folder", "folder: cannot open: Is a directory"},
      {"--gas-file folder -T 300 -P 10", "folder: cannot open: Is a directory"},
      {"--setup /dev/zero -T 300 -P 10", "/dev/zero: cannot open: Not a regular file"},
      {"-g methane=100 -T 300 -P 10 -m detailed -j 2000", "gasz: --threads"},
  };
  std::ofstream(dir.path() / "semicolons.csv") << "T_K;P_MPa\n300;10\n";
  std::ofstream(dir.path() / "tabs.csv") << "T_K\tP_MPa\n300\t10\n";
  std::ofstream(dir.path() / "twoT.csv") << "T_F,P_psia,T_K\n80,800,300\n";
  std::ofstream(dir.path() / "twoP.csv") << "T_K,P_psia,P\n300,800,6\n";
  // The bad byte on the third line of a quoted field that starts on line 2.
  std::ofstream(dir.path() / "latin1.csv") << "T_K,P_MPa,meter\n300,10,\"a\n\nStra\xDF"
                                              "e 4\"\n";
  std::ofstream(dir.path() / "badname.csv") << "T_K,P_MPa,Z\xE4hler\n300,10,1\n";
  std::ofstream(dir.path() / "twice.json") << R"({"methane": 50, "ethane": 0, "methane": 50})";
  fs::create_directory(dir.path() / "folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const bool own = c.args.find(" -o ") != std::string::npos;
    const Outcome r = gasz(c.args + (own ? "" : " -o out.csv"), dir.path());
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("gasz: ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.csv"));
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().rfind(".out", 0), std::string::npos) << e.path();
}

// -o follows the setup save's rules: through a link, the old mode kept; no
// FIFO, folder or hard-linked file replaced; "-" and devices written directly.
TEST(Cli, OutputFileRules) {
  TempDir dir;
  const fs::path& d = dir.path();
  const std::string args = "-g methane=100 -T 300 -P 10 -o ";
  std::ofstream(d / "kept.csv") << "old\n";
  fs::permissions(d / "kept.csv", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("kept.csv", d / "link.csv");
  ASSERT_EQ(gasz(args + "link.csv", d).rc, 0);
  EXPECT_TRUE(fs::is_symlink(d / "link.csv"));
  EXPECT_EQ(fs::status(d / "kept.csv").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  std::ifstream kept(d / "kept.csv");
  std::string header;
  std::getline(kept, header);
  EXPECT_EQ(header.rfind("T[K],P[MPa]", 0), 0u) << header;

  ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
  fs::create_directory(d / "folder");
  std::ofstream(d / "one.csv") << "old\n";
  fs::create_hard_link(d / "one.csv", d / "two.csv");
  for (const char* target : {"fifo", "folder", "two.csv"}) {
    const Outcome r = gasz(args + target, d);
    EXPECT_EQ(r.rc, 2) << target;
    EXPECT_NE(r.err.find(std::string(target) + ": cannot write"), std::string::npos) << r.err;
  }
  EXPECT_EQ(fs::status(d / "fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::hard_link_count(d / "one.csv"), 2u);

  EXPECT_EQ(gasz(args + "-", d).out.rfind("T[K],P[MPa]", 0), 0u);
  EXPECT_EQ(gasz(args + "/dev/null", d).rc, 0);
  const Outcome full = gasz(args + "/dev/full", d);
  EXPECT_EQ(full.rc, 2);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST(Cli, OneThreadAndEightGiveTheSameOutput) {
  const std::string gas =
      "-g 'methane=79.014, ethane=8, propane=3, isobutane=0.15, n-butane=0.3, isopentane=0.05, "
      "n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015, "
      "n-decane=0.009, CO2=6, N2=2, H2S=0.2, He=0.2, H2O=0.4, O2=0.01, Ar=0.01, H2=0.1, CO=0.05'";
  // Two-phase at most of these states: the method's own numbers are what is compared.
  const std::string grid = " -T 270:330:0.5 -P 0.5:12:0.1 -f csv --no-phase-check";
  // GERG-2008 keeps an isotherm map and both parts' temperature caches between states.
  for (const std::string method : {"", " -m gerg2008 -p D,Z,W,H"}) {
    SCOPED_TRACE(method);
    const Outcome one = gasz(gas + grid + method + " -j 1");
    const Outcome eight = gasz(gas + grid + method + " -j 8");
    ASSERT_EQ(one.rc, 0) << one.err;
    EXPECT_GT(one.out.size(), 14000u * 40);
    EXPECT_EQ(one.out, eight.out);
  }
}

// A CSV of megabytes is read in pieces on several threads: rows whose quoted
// fields hold newlines, commas and quotes fall on every side of a piece's end, and
// still come out whole, in order, each with its own state's numbers.
TEST(Cli, ALargeCsvComesOutRowForRowWhereverItsPiecesEnd) {
  TempDir dir;
  const int rows = 60000;
  std::string text = "tag,T_K,P_MPa\n";
  std::vector<std::string> tags;
  std::vector<std::size_t> line_of;  // the line each row starts on
  std::size_t line = 2;
  for (int k = 0; k < rows; ++k) {
    // Every tag spans two to four lines, so that most newlines lie inside quotes;
    // some carry a comma or a doubled quote.
    std::string tag = "\"row " + std::to_string(k);
    for (int i = 0; i <= k % 3; ++i) tag += "\nmore";
    if (k % 7 == 0) tag += ", with a comma and \"\"quotes\"\"";
    tag += "\"";
    tags.push_back(tag);
    line_of.push_back(line);
    line += 2 + k % 3;
    text += tag + "," + std::to_string(270 + k % 61) + "," + std::to_string(0.5 + (k % 23) * 0.5) +
            "\n";
  }
  ASSERT_GT(text.size(), 1u << 20);  // pieces are a fraction of that
  std::ofstream(dir.path() / "big.csv") << text;
  const std::string gas = "-g '" + kLean + "' -p T,P,D -f csv";
  const Outcome one = gasz(gas + " -i big.csv -j 1", dir.path());
  const Outcome eight = gasz(gas + " -i big.csv -j 8", dir.path());
  ASSERT_EQ(one.rc, 0) << one.err;
  EXPECT_EQ(one.out, eight.out);
  // Row k: its tag as written, its T and P, and for a sample the library's density.
  std::size_t at = one.out.find('\n') + 1;
  for (int k = 0; k < rows; ++k) {
    ASSERT_EQ(one.out.compare(at, tags[k].size(), tags[k]), 0) << "row " << k;
    at += tags[k].size() + 1;
    const std::size_t end = one.out.find('\n', at);
    const auto cells = csv(one.out.substr(at, end - at))[0];
    at = end + 1;
    ASSERT_EQ(cells.size(), 4u) << "row " << k;
    const double T = 270 + k % 61, P = 0.5 + (k % 23) * 0.5;
    EXPECT_EQ(std::stod(cells[0]), T) << "row " << k;
    EXPECT_EQ(std::stod(cells[1]), P) << "row " << k;
    if (k % 997 == 0) {
      EXPECT_EQ(std::stod(cells[2]), detailed_D(lean(), P, T)) << "row " << k;
    }
  }
  EXPECT_EQ(at, one.out.size());
  // The same through a pipe, which has no size to read ahead by.
  const std::string cmd =
      "cd '" + dir.path().string() + "' && cat big.csv | " GASZ_TOOL " " + gas + " -i - -j 8";
  FILE* p = popen(cmd.c_str(), "r");
  std::string piped;
  char buf[65536];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) piped.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(piped, one.out);

  // A bad row far into the file is reported with its own line, whatever piece it
  // fell in and however many lines the quoted fields before it took; nothing is written.
  struct Bad {
    int row;
    std::string line, message;
  };
  const std::vector<Bad> bad = {
      {rows - 5, "x,300,\"6,0\"\n", ": column P_MPa: \"6,0\" is not a number"},
      {40001, "x,300\n", ": 2 columns where the header has 3"},
      {30002, "a\"b,300,6\n", ": a quote inside an unquoted field"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.message);
    const std::size_t from = text.find("\n" + tags[b.row] + ",") + 1;
    const std::size_t to = text.find('\n', text.find(tags[b.row], from) + tags[b.row].size()) + 1;
    std::ofstream(dir.path() / "bad.csv") << text.substr(0, from) + b.line + text.substr(to);
    const Outcome r = gasz(gas + " -i bad.csv -j 8 -o out.csv", dir.path());
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("bad.csv:" + std::to_string(line_of[b.row]) + b.message),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out.csv"));
    const Outcome out = gasz(gas + " -i bad.csv -j 8", dir.path());
    EXPECT_EQ(out.rc, 2);
    EXPECT_EQ(out.out, "");
  }
}

// The rich gas of the phase boundaries: two-phase at 250 K and 5 MPa.
const char* const kRichGas =
    "-g 'methane=85, ethane=7, propane=4, n-butane=2, n-pentane=1, n-hexane=1'";
const char* const kTernary = "-g 'methane=0.9, ethane=0.07, propane=0.03'";

TEST(CliPhase, TheCheckCallsATwoPhaseStateSoForBothCompositionMethods) {
  for (const char* method : {"detailed", "gerg2008"}) {
    SCOPED_TRACE(method);
    const Outcome checked = gasz(std::string(kRichGas) + " -m " + method + " -T 250 -P 5 -f csv");
    EXPECT_EQ(checked.rc, 1);
    ASSERT_EQ(csv(checked.out).size(), 2u);
    EXPECT_EQ(csv(checked.out)[1], (std::vector<std::string>{"250", "5", "", "", "", "two phase"}));
    const Outcome single =
        gasz(std::string(kRichGas) + " -m " + method + " -T 250 -P 5 -f csv --no-phase-check");
    EXPECT_EQ(single.rc, 0) << single.out;
    // The lean gas of the check table is single-phase there, with the same bits either way.
    const std::string lean = std::string("-g '") + kLean + "' -m " + method + " -T 250 -P 20";
    const Outcome a = gasz(lean), b = gasz(lean + " --no-phase-check");
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.out, b.out);
  }
}

double cell(const Outcome& o, std::size_t row, std::size_t col) {
  return std::stod(csv(o.out).at(row).at(col));
}

TEST(CliPhase, FlashOfTheTernaryGivesTheCheckValues) {
  const Outcome o = gasz(std::string(kTernary) + " flash -T 215.5 -P 3 --compositions -f csv");
  ASSERT_EQ(o.rc, 0) << o.err;
  const auto rows = csv(o.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"T[K]", "P[MPa]", "phase", "beta[-]", "D[mol/dm^3]", "Z[-]",
                                      "D_vap[mol/dm^3]", "D_liq[mol/dm^3]", "status",
                                      "y.methane[-]", "y.ethane[-]", "y.propane[-]", "x.methane[-]",
                                      "x.ethane[-]", "x.propane[-]"}));
  EXPECT_EQ(rows[1][2], "two");
  EXPECT_EQ(rows[1][8], "ok");
  EXPECT_NEAR(cell(o, 1, 3), 0.9598245539, 1e-7);
  EXPECT_NEAR(cell(o, 1, 6), 2.111138086, 2.111138086 * 1e-7);
  EXPECT_NEAR(cell(o, 1, 7), 16.31473661, 16.31473661 * 1e-7);
  EXPECT_NEAR(cell(o, 1, 12), 0.3903286082, 1e-7);
  EXPECT_NEAR(cell(o, 1, 13), 0.2620153654, 1e-7);
  EXPECT_NEAR(cell(o, 1, 14), 0.3476560264, 1e-7);
  // Single phases: the gas's density in D_vap, nothing in beta and D_liq.
  const Outcome g = gasz(std::string(kTernary) + " flash -T 300 -P 3 -f csv");
  ASSERT_EQ(g.rc, 0);
  const auto gas = csv(g.out)[1];
  EXPECT_EQ(gas[2], "gas");
  EXPECT_EQ(gas[3], "");
  EXPECT_EQ(gas[6], gas[4]);
  EXPECT_EQ(gas[7], "");
  const Outcome l = gasz(std::string(kTernary) + " flash -T 150 -P 3 -f csv");
  ASSERT_EQ(l.rc, 0);
  EXPECT_EQ(csv(l.out)[1][2], "liquid");
  EXPECT_EQ(csv(l.out)[1][6], "");
  EXPECT_EQ(csv(l.out)[1][7], csv(l.out)[1][4]);
}

TEST(CliPhase, DewAndBubbleRowsAndNoRoot) {
  struct Case {
    const char* args;
    std::size_t col;  // the computed one: 0 T, 1 P
    double want;
  };
  const Case cases[] = {
      {" dew -T 215.5", 1, 1.564354481},
      {" dew -P 3", 0, 225.6121009},
      {" bubble -T 150", 1, 0.9280725088},
      {" bubble -P 3", 0, 181.9959358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = gasz(std::string(kTernary) + c.args + " -f csv");
    ASSERT_EQ(o.rc, 0) << o.err;
    ASSERT_EQ(csv(o.out).size(), 2u);
    EXPECT_EQ(csv(o.out)[1][2], "single");
    EXPECT_EQ(csv(o.out)[1][5], "ok");
    EXPECT_NEAR(cell(o, 1, c.col), c.want, c.want * 1e-7);
  }
  // The incipient liquid at the dew point.
  const Outcome w = gasz(std::string(kTernary) + " dew -T 215.5 --compositions -f csv");
  ASSERT_EQ(w.rc, 0);
  EXPECT_EQ(csv(w.out)[0][6], "w.methane[-]");
  EXPECT_NEAR(cell(w, 1, 6), 0.1935019572, 1e-7);
  EXPECT_NEAR(cell(w, 1, 8), 0.5898966688, 1e-7);
  // Beyond the cricondentherm (230.49 K): one row "no root", the reason on stderr.
  const Outcome none = gasz(std::string(kTernary) + " dew -T 215.5,240 -f csv");
  EXPECT_EQ(none.rc, 1);
  ASSERT_EQ(csv(none.out).size(), 3u);
  EXPECT_EQ(csv(none.out)[2], (std::vector<std::string>{"240", "", "", "", "", "no root"}));
  EXPECT_NE(none.err.find("240 K"), std::string::npos) << none.err;
}

TEST(CliPhase, ThreadsUnitsAndRefusals) {
  const std::string grid = std::string(kTernary) + " flash -T 200:235:2.5 -P 0.5:7:0.25 -f csv";
  const Outcome one = gasz(grid + " -j 1"), four = gasz(grid + " -j 4");
  // (the grid passes near the critical point, where a flash may fail: rc 1 then)
  ASSERT_LE(one.rc, 1) << one.err;
  EXPECT_EQ(one.rc, four.rc);
  EXPECT_GT(one.out.size(), 15u * 27 * 40);
  EXPECT_EQ(one.out, four.out);
  const Outcome eng = gasz(std::string(kTernary) + " dew -T 215.5 --units engineering -f csv");
  ASSERT_EQ(eng.rc, 0);
  EXPECT_EQ(csv(eng.out)[0][0], "T[F]");
  EXPECT_NEAR(cell(eng, 1, 1), 1.564354481e3 / 6.894757, 1e-6 * 226.9);  // psia
  const std::string ternary = kTernary;
  for (const std::string& bad :
       {std::string("flash --gross1 40,0.6,1 -T 300 -P 3"), ternary + " dew -T 200 -P 3",
        "-m detailed " + ternary + " dew -T 200", ternary + " bubble"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(gasz(bad).rc, 2);
  }
}

// The worked examples of the summation method's standard (Annex D), as check_values.md
// gives them.
const std::string kExample1 =
    "methane=0.933212, ethane=0.025656, propane=0.015368, nitrogen=0.010350, CO2=0.015414";
const std::string kExample1U =
    "methane=0.000346, ethane=0.000243, propane=0.000148, nitrogen=0.000195, CO2=0.000111";

// The value of `name` in a one-row CSV, by its heading.
double cell(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
  for (std::size_t c = 0; c < rows.at(0).size(); ++c)
    if (rows[0][c].substr(0, rows[0][c].find('[')) == name) return std::stod(rows.at(1).at(c));
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// Every published value and uncertainty of both examples to the digits printed: half a
// unit of the last digit. Example 2's 15.55 C is given as 60 F and as 15.55C.
TEST(Cli, HeatingGivesTheStandardsWorkedExamples) {
  struct Published {
    std::string name;
    double value, half;
  };
  struct Case {
    std::string args;
    std::vector<Published> figures;
  };
  const std::vector<Case> cases = {
      {"-g '" + kExample1 + "' --u-gas '" + kExample1U + "'",
       {{"Mref", 17.388430, 5e-7},
        {"Zref", 0.99776224, 5e-9},
        {"GCVmol", 906.179959, 5e-7},
        {"u_GCVmol", 0.615609872, 5e-10},
        {"GCVmass", 52.113961, 5e-7},
        {"u_GCVmass", 0.024301, 5e-7},
        {"GCV", 38.410611, 5e-7},
        {"u_GCV", 0.026267, 5e-7}}},
      {"-g 'methane=0.931819, ethane=0.025618, nitrogen=0.010335, CO2=0.015391, water=0.016837' "
       "--u-gas 'methane=0.000350, ethane=0.000243, nitrogen=0.000195, CO2=0.000111, "
       "water=0.000162' --combustion-T 60F --metering-T 15.55C --metering-P 101.325kPa",
       {{"Mref", 16.989170, 5e-7},
        {"Zref", 0.9975690, 5e-8},
        {"GCVmol", 871.443916, 5e-7},
        {"u_GCVmol", 0.522493911, 5e-10},
        {"GCVmass", 51.294085, 5e-7},
        {"u_GCVmass", 0.025938, 5e-7},
        {"GCV", 36.874304, 5e-7},
        {"u_GCV", 0.022289, 5e-7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = gasz("heating " + c.args + " -f csv");
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto rows = csv(r.out);
    ASSERT_EQ(rows.size(), 2u);
    // Every reference property, each followed by its uncertainty.
    ASSERT_EQ(rows[0].size(), 28u);
    EXPECT_EQ(rows[0][0], "GCV[MJ/m^3]");
    EXPECT_EQ(rows[0][1], "u_GCV[MJ/m^3]");
    EXPECT_EQ(rows[0][27], "u_Mref[g/mol]");
    for (const Published& f : c.figures) EXPECT_NEAR(cell(rows, f.name), f.value, f.half) << f.name;
  }
  // The same gas in percents, its uncertainties in percents too, from a file.
  TempDir dir;
  std::ofstream(dir.path() / "gas.json")
      << R"({"methane": 93.3212, "ethane": 2.5656, "propane": 1.5368, "N2": 1.035, "CO2": 1.5414})";
  const Outcome r = gasz(
      "heating --gas-file gas.json -f csv --u-gas 'methane=0.0346, "
      "ethane=0.0243, propane=0.0148, nitrogen=0.0195, CO2=0.0111'",
      dir.path());
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NEAR(cell(csv(r.out), "GCV"), 38.410611, 5e-7);
  EXPECT_NEAR(cell(csv(r.out), "u_GCV"), 0.026267, 5e-7);
  // Without uncertainties, none are given.
  const auto plain = csv(gasz("heating -g '" + kExample1 + "' -f csv -p GCV,WI").out);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0], (std::vector<std::string>{"GCV[MJ/m^3]", "WI[MJ/m^3]"}));
}

// The main command's reference columns are heating's numbers, at the same reference
// options, in every row whatever became of its state.
TEST(Cli, ReferencePropertiesOfTheMainCommandAreHeatings) {
  for (const std::string ref : {"", " --combustion-T 25C --metering-T 0C --metering-P 100kPa"}) {
    SCOPED_TRACE(ref);
    const auto h = csv(gasz("heating -g '" + kExample1 + "' -f csv -p GCV,WI,Zref" + ref).out);
    const auto m =
        csv(gasz("-g '" + kExample1 + "' -T 288.15 -P 6:300:294 -f csv -p GCV,WI,Zref" + ref).out);
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(m.size(), 3u);
    for (std::size_t row : {1, 2})
      EXPECT_EQ(std::vector<std::string>(m[row].begin(), m[row].begin() + 3), h[1]);
    EXPECT_EQ(m[2][3], "out of range");
  }
}

TEST(Cli, HeatingRefusalsExitWithTwoAndTheReason) {
  TempDir dir;
  std::ofstream(dir.path() / "corr.csv")
      << "component,methane,ethane\nmethane,1,0.3\nethane,0.2,1\n";
  const std::vector<gasz::testing::Refusal> cases = {
      {"heating -g methane=100 --combustion-T 10C", "283.15 K (10 °C) is not one of"},
      {"heating -g methane=100 --metering-T 25C", "298.15 K (25 °C) is not one of"},
      {"heating -g methane=100 --metering-P 120kPa", "120 kPa is outside 90 to 110 kPa"},
      {"heating -g 'methane=101, ethane=-1'", "the amount of \"ethane\" must be a number of 0"},
      {"heating -g n-heptane=100", "the summation method needs more than 0.9"},
      {"heating -g methane=100 --u-gas 'methane=-0.1'", "--u-gas: "},
      {"heating -g methane=100 --u-gas 'methane=0.1' --correlation corr.csv", "corr.csv: "},
      {"heating -g methane=100 --correlation corr.csv", "give the uncertainties too"},
      {"heating -g methane=100 -p GCV,Z", "\"Z\" is not a reference property"},
      {"heating -f csv", "give one composition"},
      {"-T 300 heating -g methane=100", "-T is not an option of heating"},
      {"--gross1 40,0.6,1 -T 300 -P 6 -p GCV", "GCV needs a composition"},
      {"-g methane=100 -T 300 -P 6 --metering-T 0C", "belong to the reference properties"},
      {"-g n-heptane=100 -T 300 -P 6 -p Z,GCV", "the summation method needs more than 0.9"},
  };
  gasz::testing::expect_refused(cases, dir.path());
}

// Every format gives valid output: no inf or nan tokens, a copied column never named
// as an output one; names in any case; the format from the -o name; tables to 8 digits.
TEST(Cli, ValidOutputInEveryFormat) {
  // 1e308 K is 1.8e308 F: beyond a double, so null in JSON and empty in CSV.
  const Outcome j = gasz("-g methane=100 -T 1e308 -P 6 --units engineering -f json");
  EXPECT_EQ(j.out.rfind("{\"T\":null,", 0), 0u) << j.out;
  EXPECT_EQ(j.out.find("inf"), std::string::npos) << j.out;
  const Outcome c = gasz("-g methane=100 -T 1e308 -P 6 --units engineering -f csv");
  EXPECT_EQ(csv(c.out)[1][0], "");

  TempDir dir;
  std::ofstream(dir.path() / "st.csv") << "T_K,P_MPa,status,Z[-],tag\n300,10,measured,0.9,a\n";
  const Outcome in = gasz("-g methane=100 -i st.csv -p Z -f json", dir.path());
  ASSERT_EQ(in.rc, 0) << in.err;
  EXPECT_EQ(in.out.rfind("{\"in.status\":\"measured\",\"in.Z[-]\":\"0.9\",\"tag\":\"a\",\"Z\":", 0),
            0u)
      << in.out;
  EXPECT_EQ(csv(gasz("-g methane=100 -i st.csv -p Z -f csv", dir.path()).out)[0],
            (std::vector<std::string>{"in.status", "in.Z[-]", "tag", "Z[-]", "status"}));

  // Names in any case; -j 0 is every core.
  const Outcome any = gasz("-g methane=100 -T 300 -P 10 -m GERG2008 -f JSON -p z,FPV -j 0");
  ASSERT_EQ(any.rc, 0) << any.err;
  EXPECT_EQ(any.out.rfind("{\"Z\":0.85555801", 0), 0u) << any.out;
  EXPECT_NE(any.out.find("\"Fpv\":"), std::string::npos);
  // -o res.json writes JSON unless -f says otherwise; /dev/stdout of a pipe is written.
  ASSERT_EQ(gasz("-g methane=100 -T 300 -P 10 -o res.json", dir.path()).rc, 0);
  ASSERT_EQ(gasz("-g methane=100 -T 300 -P 10 -o res2.json -f csv", dir.path()).rc, 0);
  std::stringstream json, csv2;
  json << std::ifstream(dir.path() / "res.json").rdbuf();
  csv2 << std::ifstream(dir.path() / "res2.json").rdbuf();
  EXPECT_EQ(json.str().rfind("{\"T\":300,", 0), 0u) << json.str();
  EXPECT_EQ(csv2.str().rfind("T[K],", 0), 0u) << csv2.str();
  EXPECT_EQ(gasz("-g methane=100 -T 300 -P 10 -o /dev/stdout").out.rfind("T[K],P[MPa]", 0), 0u);
  // A table shows 8 significant digits of Z = 0.855440622, CSV the shortest exact text.
  EXPECT_EQ(gasz("-g methane=100 -T 300 -P 10 -f table -p Z").out,
            "      Z[-]  status\n0.85544062  ok\n");
  EXPECT_GT(csv(gasz("-g methane=100 -T 300 -P 10 -f csv -p Z").out)[1][0].size(), 12u);
}

// Inputs that are not regular files: a FIFO is read as a stream, a setup file is
// found whatever the letter case of its name, unless several match.
TEST(Cli, InputsByFifoAndSetupNamesInAnyCase) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir.path() / "states").c_str(), 0600), 0);
  // The writer runs beside the tool, which waits in the FIFO's open.
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && (printf 'T_K,P_MPa\\n300,10\\n' >states &) && " GASZ_TOOL
                          " -g methane=100 -p Z -f csv -i states";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  ASSERT_EQ(csv(out).size(), 2u) << out;
  EXPECT_NEAR(std::stod(csv(out)[1][0]), 0.855440622, 1e-9);

  fs::copy_file(corpus() + "detailed.sav", dir.path() / "Lean.SAV");
  const Outcome one = gasz("--setup lean.sav -T 288.15 -P 6 -f csv -p Z", dir.path());
  ASSERT_EQ(one.rc, 0) << one.err;
  EXPECT_NEAR(std::stod(csv(one.out)[1][0]), 0.8767095935, 1e-9);
  fs::copy_file(corpus() + "detailed.sav", dir.path() / "LEAN.sav");
  const Outcome two = gasz("--setup lean.sav -T 288.15 -P 6", dir.path());
  EXPECT_EQ(two.rc, 2);
  EXPECT_NE(two.err.find("several differ from it only in letter case: LEAN.sav, Lean.SAV"),
            std::string::npos)
      << two.err;
  // A sum near 100 keeps its note; --normalize takes any sum.
  const Outcome near = gasz("-g 'methane=90, ethane=5' -T 300 -P 10 -f csv");
  EXPECT_EQ(near.rc, 0);
  EXPECT_NE(near.err.find("normalized to 100"), std::string::npos) << near.err;
  EXPECT_EQ(gasz("-g 'methane=90, ethane=100' -T 300 -P 10 --normalize").rc, 0);
}

// SIGINT, SIGTERM or SIGHUP during -o: the temporary file is removed, the target
// never appears, and the run ends by the signal.
TEST(Cli, AnInterruptedOutputLeavesNothingBehind) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(99);
      execl(GASZ_TOOL, GASZ_TOOL, "-m", "gerg2008", "-g", "methane=90,ethane=10", "-T",
            "250:350:0.05", "-P", "1:10:0.01", "-p", "D,W,H,S", "-j", "2", "-o", "out.csv",
            static_cast<char*>(nullptr));
      _exit(98);
    }
    // The temporary file shows when the rows begin.
    auto temporary = [&] {
      for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind(".out.csv.gasz-tmp-", 0) == 0) return true;
      return false;
    };
    for (int k = 0; k < 2000 && !temporary(); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(temporary());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, sig);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == sig) << st;
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

// A sanitizer's shadow memory does not fit the small address space the next test sets:
// g++ says so by its own macros, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GASZ_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GASZ_UNDER_SANITIZER 1
#endif
#endif
#ifndef GASZ_UNDER_SANITIZER
// Threads the system refuses (here: big stacks in a small address space) leave the
// work to those started, with the same output and a note, never an abort.
TEST(Cli, ThreadsTheSystemRefusesChangeNothingButTheTime) {
  TempDir dir;
  const std::string run = "-g methane=100 -T 250:350:1 -P 1:10:0.003 -p D -f csv";
  const Outcome one = gasz(run + " -j 1 -o one.csv", dir.path());
  ASSERT_EQ(one.rc, 0) << one.err;
  // The limits of a shell of its own, so that only this run has them.
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && ulimit -s 131072 && ulimit -v 3000000 && " GASZ_TOOL " " + run +
                          " -j 1024 -o many.csv 2>stderr.txt";
  Outcome many;
  many.rc = std::system(cmd.c_str());
  std::stringstream err;
  err << std::ifstream(dir.path() / "stderr.txt").rdbuf();
  many.err = err.str();
  EXPECT_EQ(many.rc, 0) << many.err;
  EXPECT_NE(many.err.find("threads could not be started"), std::string::npos) << many.err;
  std::stringstream a, b;
  a << std::ifstream(dir.path() / "one.csv").rdbuf();
  b << std::ifstream(dir.path() / "many.csv").rdbuf();
  EXPECT_GT(a.str().size(), 100000u);
  EXPECT_EQ(a.str(), b.str());
}
#endif

// A root no gas can be in is "no root" with the failed test on stderr; a value the gas
// does not have is an empty cell or null; a gross gas with no meaning is refused, from a
// setup file too, with --extrapolate as without.
TEST(Cli, AbsurdValuesFailMissingValuesAreEmptyMeaninglessGasesAreRefused) {
  TempDir dir;
  const Outcome cold =
      gasz("-g 'methane=90, ethane=5, propane=1, CO2=1.5, N2=2.5' -T 2,300 -P 10 -f csv");
  EXPECT_EQ(cold.rc, 1);
  const auto rows = csv(cold.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "10", "", "", "", "no root"}));
  EXPECT_EQ(rows[2].back(), "ok");
  EXPECT_NE(cold.err.find("state 1 (T=2 K, P=10 MPa): no root: Cv is not positive"),
            std::string::npos)
      << cold.err;

  const std::string water = "-m gerg2008 -g water=100 -T 500 -P 1 -p Z,Fpv,ZB,DB ";
  const auto w = csv(gasz(water + "-f csv").out);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(w[1].begin() + 1, w[1].end()),
            (std::vector<std::string>{"", "", "", "extended range"}));
  EXPECT_NE(gasz(water + "-f json").out.find("\"Fpv\":null,\"ZB\":null,\"DB\":null"),
            std::string::npos);

  // A saved gross gas whose relative density was garbled to 1e-17.
  std::ifstream in(corpus() + "gross2_custom.sav");
  std::stringstream text;
  text << in.rdbuf();
  std::string saved = text.str();
  const std::size_t at = saved.find("  0.66000000 ");
  ASSERT_NE(at, std::string::npos);
  saved.replace(at, 12, "  1.0000E-17");
  std::ofstream(dir.path() / "garbled.sav") << saved;
  for (const std::string extra : {"", " --extrapolate"}) {
    SCOPED_TRACE(extra);
    const Outcome r = gasz("--setup garbled.sav -T 300 -P 5" + extra, dir.path());
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("relative density 1e-17 outside"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    const Outcome zero = gasz("--gross2 0,19.19,8.39 --h2 4.23 --co 1.1 -T 300 -P 5" + extra);
    EXPECT_EQ(zero.rc, 2);
    EXPECT_NE(zero.err.find("relative density must be above 0"), std::string::npos) << zero.err;
  }
}

}  // namespace
