// VIRGS: the mixture's B and C against a plain double sum over all pairs and
// triples (written here from the published coefficients and combining rules),
// the memo, and the two failures.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gross_fixture.h"

namespace gross_test {
namespace {

using Lines = std::vector<std::string>;

double quad(double a, double b, double c, double T) { return a + b * T + c * T * T; }

// B = sum_ij x_i x_j B_ij and C = sum_ijk x_i x_j x_k C_ijk with every pair and
// triple spelled out, symmetric. B11 and C111 are the equivalent hydrocarbon's own.
struct Reference {
  double B = 0, C = 0;
};

Reference reference(double T, const Fractions& x, double B11, double C111) {
  double Bij[5][5] = {};
  auto pair = [&](int i, int j, double v) { Bij[i][j] = Bij[j][i] = v; };
  const double B22 = quad(-0.1446, 0.00074091, -9.1195e-7, T);
  const double B33 = quad(-0.86834, 0.0040376, -5.1657e-6, T);
  pair(0, 0, B11);
  pair(1, 1, B22);
  pair(2, 2, B33);
  pair(3, 3, quad(-0.00110596, 8.13385e-5, -9.8722e-8, T));
  pair(4, 4, quad(-0.13082, 0.00060254, -6.443e-7, T));
  pair(1, 2, quad(-0.339693, 0.00161176, -2.04429e-6, T));
  pair(0, 3, quad(-0.052128, 0.00027157, -2.5e-7, T));
  pair(0, 4, quad(-0.068729, -2.39381e-6, 5.18195e-7, T));
  pair(1, 3, 0.012);
  pair(0, 1, (0.72 + 1.875e-5 * (320 - T) * (320 - T)) * (B11 + B22) / 2);
  pair(0, 2, -0.865 * std::sqrt(B11 * B33));

  double Cijk[5][5][5] = {};
  auto triple = [&](int i, int j, int k, double v) {
    Cijk[i][j][k] = Cijk[i][k][j] = Cijk[j][i][k] = Cijk[j][k][i] = Cijk[k][i][j] = Cijk[k][j][i] =
        v;
  };
  const double C222 = quad(0.0078498, -3.9895e-5, 6.1187e-8, T);
  const double C333 = quad(0.0020513, 3.4888e-5, -8.3703e-8, T);
  const double C444 = quad(0.00104711, -3.64887e-6, 4.67095e-9, T);
  const double z = 0.92 + 0.0013 * (T - 270);
  triple(0, 0, 0, C111);
  triple(1, 1, 1, C222);
  triple(2, 2, 2, C333);
  triple(3, 3, 3, C444);
  triple(1, 1, 2, quad(0.00552066, -1.68609e-5, 1.57169e-8, T));
  triple(2, 2, 1, quad(0.00358783, 8.06674e-6, -3.25798e-8, T));
  triple(0, 0, 4, quad(0.00736748, -2.76578e-5, 3.43051e-8, T));
  triple(0, 0, 1, z * std::cbrt(C111 * C111 * C222));
  triple(0, 1, 1, z * std::cbrt(C111 * C222 * C222));
  triple(0, 0, 2, 0.92 * std::cbrt(C111 * C111 * C333));
  triple(0, 2, 2, 0.92 * std::cbrt(C111 * C333 * C333));
  triple(0, 0, 3, 1.2 * std::cbrt(C111 * C111 * C444));
  triple(0, 1, 2, 1.1 * std::cbrt(C111 * C222 * C333));

  Reference r;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      r.B += x[i] * x[j] * Bij[i][j];
      for (int k = 0; k < 5; ++k) r.C += x[i] * x[j] * x[k] * Cijk[i][j][k];
    }
  return r;
}

double C111_of(const gasz::gross::GROSSREC& rec, double T) {
  const auto& c = rec.CGS[0][0];
  return quad(c[0], c[1], c[2], T);
}

TEST(GrossVirgs, MixtureSumsOverAllPairsAndTriples) {
  struct Case {
    double T;
    Fractions x;
  };
  const Case cases[] = {
      // one component: B and C are its own coefficients (CO has no C of its own)
      {300, {1, 0, 0, 0, 0}},
      {300, {0, 1, 0, 0, 0}},
      {300, {0, 0, 1, 0, 0}},
      {300, {0, 0, 0, 1, 0}},
      {300, {0, 0, 0, 0, 1}},
      // binaries: each derived or stored cross term on its own
      {300, {0.5, 0.5, 0, 0, 0}},
      {300, {0.5, 0, 0.5, 0, 0}},
      {300, {0.5, 0, 0, 0.5, 0}},
      {300, {0.5, 0, 0, 0, 0.5}},
      {300, {0, 0.5, 0.5, 0, 0}},
      {300, {0, 0.5, 0, 0.5, 0}},
      // all five, at both ends of the range of validity and at base conditions
      {263, {0.85, 0.05, 0.04, 0.04, 0.02}},
      {338, {0.85, 0.05, 0.04, 0.04, 0.02}},
      {290, {0.7, 0.1, 0.1, 0.07, 0.03}},
  };
  for (const Case& c : cases) {
    // A new gas object per case, at temperatures other than TBASE (where the
    // characterization leaves the memo): the memo is keyed by temperature alone.
    Gross g;
    ASSERT_EQ(g.characterize(kLightGas), 0);
    g.gm.rec.XGS = c.x;
    double B = 0, C = 0, B11 = 0;
    int IERR = -1;
    g.gm.VIRGS(c.T, g.gm.rec.XGS, B, C, B11, 0, IERR, &g.log);
    ASSERT_EQ(IERR, 0) << "T=" << c.T;
    const auto& b = g.gm.rec.BGS[0][0];
    EXPECT_NEAR(B11, quad(b[0], b[1], b[2], c.T), 1e-15) << "B11 is the (1,1) polynomial";
    const Reference want = reference(c.T, c.x, B11, C111_of(g.gm.rec, c.T));
    EXPECT_NEAR(B, want.B, 1e-14) << "T=" << c.T << " x1=" << c.x[0] << " x2=" << c.x[1];
    EXPECT_NEAR(C, want.C, 1e-15) << "T=" << c.T << " x1=" << c.x[0] << " x2=" << c.x[1];
    if (c.x[0] == 1) {
      // the pure equivalent hydrocarbon: exactly its own coefficients
      EXPECT_EQ(B, B11);
      EXPECT_NEAR(C, C111_of(g.gm.rec, c.T), 1e-17);
    }
  }
}

// VIRGS with FLAG = 1 and the given B11, B and C 99 on entry.
struct FlagOne {
  double B = 99, C = 99, B11;
  int IERR = -1;
};

FlagOne flag_one(Gross& g, double T, const Fractions& x, double B11) {
  FlagOne r{.B11 = B11};
  g.gm.VIRGS(T, x, r.B, r.C, r.B11, 1, r.IERR, &g.log);
  return r;
}

TEST(GrossVirgs, FlagOneComputesBFromTheGivenB11Only) {
  Gross g;
  g.gm.PARAMGS();
  const Fractions x{0.9, 0.04, 0.03, 0.02, 0.01};
  const FlagOne r = flag_one(g, 280, x, -0.1);
  EXPECT_EQ(r.IERR, 0);
  EXPECT_EQ(r.B11, -0.1);
  EXPECT_NEAR(r.B, reference(280, x, -0.1, 0).B, 1e-14);
  EXPECT_EQ(r.C, 99);
  // A FLAG = 1 evaluation is not a complete one: the same T evaluates again.
  flag_one(g, 280, x, -0.1);
  EXPECT_EQ(g.gm.virgs_evaluations(), 2);
}

TEST(GrossVirgs, MemoAnswersTheExactTemperatureOnly) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  auto& gm = g.gm;
  const Fractions& X = gm.rec.XGS;
  int IERR = -1;
  double B1 = 0, C1 = 0, B11 = 0;
  gm.VIRGS(300, X, B1, C1, B11, 0, IERR, &g.log);
  ASSERT_EQ(IERR, 0);
  const long n = gm.virgs_evaluations();

  double B2 = 0, C2 = 0, B11_caller = 12345;
  gm.VIRGS(300, X, B2, C2, B11_caller, 0, IERR, &g.log);
  EXPECT_EQ(gm.virgs_evaluations(), n);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(B2), std::bit_cast<std::uint64_t>(B1));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(C2), std::bit_cast<std::uint64_t>(C1));
  EXPECT_EQ(B11_caller, 12345) << "a memo answer hands back no B11";

  // The memo comes before FLAG: a FLAG = 1 call at the memo temperature gets
  // the memo's B and C and leaves the caller's B11 as it was.
  double B3 = 0, C3 = 0, B11_given = -0.25;
  gm.VIRGS(300, X, B3, C3, B11_given, 1, IERR, &g.log);
  EXPECT_EQ(gm.virgs_evaluations(), n);
  EXPECT_EQ(B3, B1);
  EXPECT_EQ(C3, C1);
  EXPECT_EQ(B11_given, -0.25);

  double B4 = 0, C4 = 0;
  gm.VIRGS(300 + 1e-12, X, B4, C4, B11, 0, IERR, &g.log);
  EXPECT_EQ(gm.virgs_evaluations(), n + 1);
  EXPECT_TRUE(g.log.lines.empty());
}

uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(GrossVirgs, MemoKeepsTheColumnsOfATableForThePresentGasOnly) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  auto& gm = g.gm;
  const long n0 = gm.virgs_evaluations();
  auto T_of = [](int k) { return 263 + 3.75 * k; };
  auto eval = [&](double T) {
    double B = 0, C = 0, B11 = 0;
    int IERR = -1;
    gm.VIRGS(T, gm.rec.XGS, B, C, B11, 0, IERR, &g.log);
    EXPECT_EQ(IERR, 0);
    return std::pair{bits(B), bits(C)};
  };

  // Twenty columns, three rows: each temperature evaluates once, every answer the same bits.
  std::vector<std::pair<uint64_t, uint64_t>> first;
  for (int k = 0; k < 20; ++k) first.push_back(eval(T_of(k)));
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 20; ++k) EXPECT_EQ(eval(T_of(k)), first[k]) << "column " << k;
  EXPECT_EQ(gm.virgs_evaluations(), n0 + 20);

  // Five more temperatures fill the 24 entries and push out the oldest one only.
  for (int k = 20; k < 25; ++k) eval(T_of(k));
  EXPECT_EQ(gm.virgs_evaluations(), n0 + 25);
  EXPECT_EQ(eval(T_of(0)), first[0]);
  EXPECT_EQ(gm.virgs_evaluations(), n0 + 26);
  EXPECT_EQ(eval(T_of(2)), first[2]);
  EXPECT_EQ(gm.virgs_evaluations(), n0 + 26);

  // A new gas in the same object: no temperature of the old one may answer.
  const GasInput heavier{2, 0, 0.7, {0, 0.05, 0.02, 0, 0}};
  ASSERT_EQ(g.characterize(heavier), 0);
  Gross fresh;
  ASSERT_EQ(fresh.characterize(heavier), 0);
  for (int k : {0, 3, 19}) {
    double B = 0, C = 0, B11 = 0;
    int IERR = -1;
    fresh.gm.VIRGS(T_of(k), fresh.gm.rec.XGS, B, C, B11, 0, IERR);
    EXPECT_EQ(eval(T_of(k)), std::pair(bits(B), bits(C))) << "column " << k;
    EXPECT_NE(bits(B), first[k].first);
  }
}

TEST(GrossVirgs, EmptyMemoIsNotTemperatureZero) {
  // A new object and a new characterization both leave TOLD at 0: a call at
  // 0 K must evaluate, not hand back a BOLD that belongs to nothing.
  Gross g;
  g.gm.PARAMGS();
  const Fractions x{0.9, 0.05, 0.05, 0, 0};
  const FlagOne r = flag_one(g, 0, x, -0.3);
  EXPECT_EQ(g.gm.virgs_evaluations(), 1);
  EXPECT_NEAR(r.B, reference(0, x, -0.3, 0).B, 1e-14);
}

TEST(GrossVirgs, FailuresWriteTheirMessageOnEveryCall) {
  Gross g;
  ASSERT_EQ(g.characterize(kLightGas), 0);
  g.log.reset();
  auto& gm = g.gm;

  // Above about 469 K C333 is negative: B is written, C is not, nothing is memorised.
  for (int call = 0; call < 2; ++call) {
    double B = 99, C = 99, B11 = 0;
    int IERR = -1;
    gm.VIRGS(500, gm.rec.XGS, B, C, B11, 0, IERR, &g.log);
    EXPECT_EQ(IERR, 1);
    EXPECT_NEAR(B, reference(500, gm.rec.XGS, B11, 0).B, 1e-14);
    EXPECT_EQ(C, 99);
  }
  EXPECT_EQ(g.log.lines, (Lines{" INVALID TERM IN VIRGS", " INVALID TERM IN VIRGS"}));
  EXPECT_TRUE(g.log.pauses.empty());

  // A positive B11 has no square root with the negative B33: neither B nor C is written.
  g.log.reset();
  for (int call = 0; call < 2; ++call) {
    double B = 99, C = 99, B11 = 0.1;
    int IERR = -1;
    gm.VIRGS(290, gm.rec.XGS, B, C, B11, 1, IERR, &g.log);
    EXPECT_EQ(IERR, 1);
    EXPECT_EQ(B, 99);
    EXPECT_EQ(C, 99);
  }
  EXPECT_EQ(g.log.pauses, (Lines{"VIRGS:  SQRT NEGATIVE", "VIRGS:  SQRT NEGATIVE"}));
}

}  // namespace
}  // namespace gross_test
