// METHOD and the composition entry, driven on scripted keyboard lines; the
// gas that results is checked in SETUPREC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "menus/routines.h"
#include "tests/support/keyboard.h"

namespace gasz::menus {
namespace {

constexpr const char* kOutOfRange = "  That number is out of range.";
constexpr const char* kCorrection = "  THE MOLE PERCENT DOES NOT ADD TO 100%";
constexpr const char* kIdPrompt = " ID NUMBER TO CHANGE(0=EXIT): ";
constexpr const char* kEquationMenu = "  SELECT EQUATION OF STATE TO COMPUTE Z, d, OR Fpv";
constexpr const char* kGrossMenu = "  GROSS CHARACTERIZATION MENU";
constexpr const char* kInvalid = "***INVALID PARAMETERS IN SETUP, CHECK GAS COMPOSITION";

using namespace gasz::testing;

// The units of a predefined system, as the units menu sets them.
void use_units(Keyboard& r, int unitsel) {
  r.s.setup.UNITSEL = unitsel;
  UNITSG(r.s);
}

void expect_rel(double got, double want, double tol, const char* what) {
  EXPECT_NEAR(got, want, std::fabs(want) * tol) << what;
}

// ---- composition entry ----------------------------------------------------

TEST(CompositionEntry, PureMethaneIsSetUpOnExit) {
  Keyboard r(
      "1\n"       // detailed method
      "1\n100\n"  // methane 100
      "0\n");     // leave the table
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  const auto v = r.lines();
  // The table starts right below the equation-of-state menu.
  EXPECT_EQ(r.after("  (0)  Return to main menu", 3), "   ID #   COMPONENT         MOLE PERCENT");
  EXPECT_EQ(r.count(kIdPrompt), 2);
  EXPECT_EQ(r.after(kIdPrompt), "+MOLE PERCENT: ");
  EXPECT_EQ(r.count(" SUM =     0.000000"), 1);
  EXPECT_EQ(r.count(" SUM =   100.000000"), 1);
  EXPECT_EQ(r.count(kCorrection), 0);
  EXPECT_EQ(v.back(), kIdPrompt);

  const SETUPREC& st = r.s.setup;
  EXPECT_EQ(st.METHSEL, 1);
  EXPECT_EQ(st.GROSSMTH, 0);
  expect_rel(st.ZB, 0.9980332823, 1e-9, "ZB");
  expect_rel(st.DB, 0.0423920956, 1e-8, "DB");
  expect_rel(st.MRMIX, 16.043, 1e-12, "MRMIX");
  EXPECT_EQ(st.TMAX, 10000);
  EXPECT_EQ(st.PMAX, 275);
}

TEST(CompositionEntry, SumOf90AsksAndNormalizesWithoutRewritingTheEntries) {
  // The screens of these keys are the comp_normalize session's; here, the record.
  Keyboard r(
      "1\n"       // detailed method
      "1\n50\n"   // methane 50
      "14\n40\n"  // nitrogen 40
      "0\n2\n"    // leave: the sum is 90; 2 goes back to the table
      "0\nabc\n"  // leave again; an unreadable answer repeats the question
      "1\n");     // normalize
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());

  const SETUPREC& st = r.s.setup;
  EXPECT_EQ(st.XCOMP[0], 50);
  EXPECT_EQ(st.XCOMP[13], 40);
  EXPECT_EQ(st.METHSEL, 1);
  // Methane and nitrogen are detailed numbers 1 and 2, with fractions 5/9 and 4/9.
  EXPECT_EQ(r.s.det.par.MOLMASS[0], 16.043);
  EXPECT_EQ(r.s.det.par.MOLMASS[1], 28.0135);
  expect_rel(st.MRMIX, 5.0 / 9 * 16.043 + 4.0 / 9 * 28.0135, 1e-12, "MRMIX");
}

TEST(CompositionEntry, IgnoredAnswersShowTheTableAgain) {
  Keyboard r(
      "1\n"               // detailed method
      "22\n-1\n"          // IDs out of range
      "abc\n"             // an unreadable ID
      "3\nxyz\n"          // propane, an unreadable mole percent: nothing stored
      "0\n");             // leave the table
  r.s.setup.METHSEL = 2;  // whatever was selected before
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  EXPECT_EQ(r.count(" SUM =     0.000000"), 5);
  EXPECT_EQ(r.count("   ID #   COMPONENT         MOLE PERCENT"), 5);
  EXPECT_EQ(r.count("+MOLE PERCENT: "), 1);
  EXPECT_EQ(r.s.setup.XCOMP[2], 0);
  // Nothing entered: no set-up and no method.
  EXPECT_EQ(r.s.setup.METHSEL, 0);
  EXPECT_EQ(r.s.setup.RGAS, 0);
}

TEST(CompositionEntry, WaysOut) {
  struct Case {
    const char* keys;
    bool correction;
    int methsel;
    bool set_up;
    const char* what;
  };
  const Case cases[] = {
      {"1\n1\n99.9999999\n0\n", false, 1, true, "within 5e-7 of 100: normalized silently"},
      {"1\n1\n99.9999994\n0\n1\n", true, 1, true, "6e-7 off: asked"},
      {"1\n1\n60\n2\n-60\n0\n", false, 0, false, "a sum of exactly 0 is an empty gas"},
      // The sum overflows: every fraction becomes 0 and the set-up refuses the gas.
      {"1\n1\n1e308\n2\n1e308\n0\n1\n\n", true, 0, true, "no gas left after normalizing"},
  };
  for (const Case& c : cases) {
    Keyboard r(c.keys);
    METHOD(r.s);
    EXPECT_TRUE(r.keys_used_up()) << c.what;
    EXPECT_EQ(r.count(kCorrection), c.correction ? 1 : 0) << c.what;
    EXPECT_EQ(r.s.setup.METHSEL, c.methsel) << c.what;
    EXPECT_EQ(r.s.setup.RGAS != 0, c.set_up) << c.what;
  }
}

// ---- equation-of-state menu and gross menu --------------------------------

TEST(EquationMenu, LeavingKeepsOrClearsTheMethod) {
  struct Case {
    const char* keys;
    int methsel_before, grossmth_before;
    int methsel_after;
    long gross_menus;
    const char* what;
  };
  const Case cases[] = {
      {"9\n", 1, 0, 1, 0, "9 returns, the detailed method stays"},
      {"0\n", 2, 1, 2, 0, "0 returns"},
      {"abc\n", 1, 0, 1, 0, "unreadable returns"},
      {"2\n0\n", 0, 0, 0, 1, "gross menu left before any gross input"},
      {"2\nabc\n", 1, 0, 0, 1, "the same with an unreadable answer"},
      {"2\n7\n0\n", 2, 2, 2, 2, "an earlier gross input keeps the gross method"},
  };
  for (const Case& c : cases) {
    Keyboard r(c.keys);
    r.s.setup.METHSEL = c.methsel_before;
    r.s.setup.GROSSMTH = c.grossmth_before;
    r.s.setup.ZB = 0.5;
    METHOD(r.s);
    EXPECT_TRUE(r.keys_used_up()) << c.what;
    EXPECT_EQ(r.s.setup.METHSEL, c.methsel_after) << c.what;
    EXPECT_EQ(r.s.setup.GROSSMTH, c.grossmth_before) << c.what;
    EXPECT_EQ(r.count(kGrossMenu), c.gross_menus) << c.what;
    // Nothing is characterized on the way out.
    EXPECT_EQ(r.s.setup.ZB, 0.5) << c.what;
    EXPECT_EQ(r.s.grs.virgs_evaluations(), 0) << c.what;
  }
}

TEST(EquationMenu, GrossMenuShowsTheReferenceConditionsInTheUserUnits) {
  struct Case {
    int unitsel;
    const char* combustion;
    const char* flow;
    const char* pressure;
  };
  // clang-format off
  const Case cases[] = {
      {1, "             Current:  T(combustion) =  298.1500 K", "                       T(flow)       =  273.1500 K", "                       P(flow)       =    0.101325 MPa       "},
      {3, "             Current:  T(combustion) =   77.0000 F", "                       T(flow)       =   32.0000 F", "                       P(flow)       =   14.695949 psia      "},
  };
  // clang-format on
  for (const Case& c : cases) {
    Keyboard r("2\n0\n");
    use_units(r, c.unitsel);
    METHOD(r.s);
    EXPECT_EQ(r.after("             (for more information, see Appendix C.2 in XGM Report No. 8)"),
              c.combustion);
    EXPECT_EQ(r.after(c.combustion), c.flow);
    EXPECT_EQ(r.after(c.flow), c.pressure);
    EXPECT_EQ(r.after(c.pressure, 2), "  Select method number ===>  ");
    // The defaults are stored in kelvin and MPa on the first visit.
    EXPECT_EQ(r.s.setup.TREFHV, 298.15);
    EXPECT_EQ(r.s.setup.TREFDR, 273.15);
    EXPECT_EQ(r.s.setup.PREF, 0.101325);
  }
}

// ---- gross inputs ---------------------------------------------------------

TEST(GrossInputs, CheckValueGasesAreCharacterized) {
  struct Case {
    const char* keys;
    int mth;
    double x1, x2, mrmix, zb;
  };
  // Keys: gross method, input method, relative density, heating value (method 1)
  // or N2 (method 2), CO2, H2, CO.
  // clang-format off
  const Case cases[] = {
      {"2\n1\n0.6\n40\n1\n0\n0\n",  1, 0.9655812928, 0.02441870722, 17.34263237, 0.9978458599},
      {"2\n2\n0.66\n13\n1\n0\n0\n", 2, 0.86,         0.13,          19.07882214, 0.9979381056},
  };
  // clang-format on
  for (const Case& c : cases) {
    Keyboard r(c.keys);
    METHOD(r.s);
    EXPECT_TRUE(r.keys_used_up()) << c.mth;
    const SETUPREC& st = r.s.setup;
    EXPECT_EQ(st.METHSEL, 2);
    EXPECT_EQ(st.GROSSMTH, c.mth);
    EXPECT_EQ(st.HVGROSS, c.mth == 1 ? 40 : 0);
    EXPECT_EQ(st.XGROSS[2], 0.01);
    expect_rel(st.XGROSS[0], c.x1, 1e-9, "XGROSS(1)");
    expect_rel(st.XGROSS[1], c.x2, 1e-9, "XGROSS(2)");
    expect_rel(st.MRMIX, c.mrmix, 1e-9, "MRMIX");
    expect_rel(st.ZB, c.zb, 1e-9, "ZB");
    EXPECT_EQ(st.TMIN, 263);
    EXPECT_EQ(st.PMAX, 12);
  }
}

TEST(GrossInputs, RangesOfTheInputs) {
  struct Case {
    const char* keys;  // after "2\n<method>\n"; ends at the CO prompt
    long refusals;
    double relden, n2, co2, h2, co;
  };
  // Keys: input method 2, relative density, N2, CO2, H2, then the CO answers;
  // each refused value is followed by the next try.
  // clang-format off
  const Case cases[] = {
      {"2\n0.553\n0.871\n0.554\n1\n1\n0\n0\n", 2, 0.554, 0.01, 0.01, 0,   0},
      {"2\n0.87\n1\n1\n0\n0\n",                 0, 0.87,  0.01, 0.01, 0,   0},
      {"2\n0.6\n50.001\n-0.001\n5\n30.001\n1\n10.001\n-1\n10\nn\n3.001\n-0.001\n3\n", 7, 0.6, 0.05, 0.01, 0.1, 0.03},
      {"2\n0.87\n50\n0\n0\n0\n",                0, 0.87,  0.5,  0,    0,   0},
      {"2\n0.6\n0\n30\n0\n0\n",                 0, 0.6,   0,    0.3,  0,   0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Whatever the set-up makes of the gas, the gross menu is left afterwards.
    Keyboard r(std::string("2\n") + c.keys + "\n\n0\n");
    METHOD(r.s);
    const SETUPREC& st = r.s.setup;
    EXPECT_EQ(r.count(kOutOfRange), c.refusals) << c.keys;
    EXPECT_EQ(st.RELDEN, c.relden) << c.keys;
    EXPECT_EQ(st.XGROSS[1], c.n2) << c.keys;
    EXPECT_EQ(st.XGROSS[2], c.co2) << c.keys;
    EXPECT_EQ(st.XGROSS[3], c.h2) << c.keys;
    EXPECT_EQ(st.XGROSS[4], c.co) << c.keys;
  }
  // A refused value is followed by the same prompt.
  Keyboard r(
      "2\n2\n"        // gross method, input method 2
      "0.553\n0.6\n"  // a relative density refused, then one accepted
      "1\n1\n0\n0\n"  // N2, CO2, H2, CO
      "\n\n0\n");     // past the pauses, out of the gross menu
  METHOD(r.s);
  EXPECT_EQ(r.after(kOutOfRange, 4), " Enter the relative density (specific gravity) @ 273.15 K:");
  EXPECT_EQ(r.after(kOutOfRange, 5), "   (Range:  0.554 to 0.87)");
}

TEST(GrossInputs, HeatingValueRangeAtTheReferenceConditions) {
  struct Case {
    int unitsel;
    const char* refs;  // new reference conditions, or "" for the defaults
    const char* prompt;
    const char* range;
    double hi;  // the upper end as shown
  };
  // clang-format off
  const Case cases[] = {
      {1, "",                  " Enter the volumetric (gross) heating value in MJ/m^3     @ 298.15/273.15:", "   (Range:    18.73 to    45.16 MJ/m^3    )", 45.16},
      {3, "",                  " Enter the volumetric (gross) heating value in Btu/ft^3   @  77.00/ 32.00:", "   (Range:   502.76 to  1212.11 Btu/ft^3  )", 1212.11},
      // At the base conditions themselves the range is the one of the base.
      {3, "3\n60\n60\n14.73\n", " Enter the volumetric (gross) heating value in Btu/ft^3   @  60.00/ 60.00:", "   (Range:   477.00 to  1150.00 Btu/ft^3  )", 1150.00},
  };
  // clang-format on
  for (const Case& c : cases) {
    // 0.06 % above the shown upper end is refused, 0.04 % above it accepted.
    std::ostringstream keys;
    keys.precision(17);
    keys << "2\n"
         << c.refs << "1\n0.65\n"
         << c.hi * 1.0006 << "\n"
         << c.hi * 1.0004 << "\n1\n0\n0\n\n\n0\n";
    Keyboard r(keys.str());
    use_units(r, c.unitsel);
    METHOD(r.s);
    EXPECT_EQ(r.count(c.prompt), 2) << c.prompt;
    EXPECT_EQ(r.count(c.range), 2) << c.range;
    EXPECT_EQ(r.after(c.range), "") << c.range;
    EXPECT_EQ(r.count(kOutOfRange), 1) << c.range;
    const double hv = r.s.units(r.s.setup.HVGROSS, "H", "MJ/m^3", r.s.setup.HUNIT.view());
    EXPECT_NEAR(hv, c.hi * 1.0004, 1e-9 * c.hi) << c.range;
  }
}

TEST(GrossInputs, CarbonMonoxideSuggestion) {
  const double suggested = 0.0964 * (5.0 / 100);
  struct Case {
    const char* keys;  // from the hydrogen answer on
    double co;
    long suggestions;
    long prompts;
  };
  // Keys: the hydrogen percent, the answer to the suggestion, the CO percent.
  // clang-format off
  const Case cases[] = {
      {"5\n\n",          suggested, 1, 0},
      {"5\ny\n",         suggested, 1, 0},
      {"5\nn\n0.5\n",    0.005,     1, 1},
      {"5\nN\nabc\n\n",  suggested, 2, 1},  // unreadable: the suggestion comes again
      {"0\n0.5\n",       0.005,     0, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    Keyboard r(std::string("2\n2\n0.6\n1\n1\n") + c.keys + "\n\n0\n");
    METHOD(r.s);
    EXPECT_EQ(r.s.setup.XGROSS[4], c.co) << c.keys;
    EXPECT_EQ(r.count(" The mole percent of carbon monoxide is: 0.482000"), c.suggestions)
        << c.keys;
    EXPECT_EQ(r.count("   Do you wish to use this value(Y/N)?  "), c.suggestions) << c.keys;
    EXPECT_EQ(r.count(" Enter the mole percent of carbon monoxide:"), c.prompts) << c.keys;
  }
}

TEST(GrossInputs, UnreadableEntryCancelsTheInput) {
  const char* cases[] = {
      "2\n2\nabc\n0\n",             // relative density
      "2\n1\n0.6\nabc\n0\n",        // heating value
      "2\n2\n0.6\nabc\n0\n",        // nitrogen
      "2\n2\n0.6\n1\nabc\n0\n",     // carbon dioxide
      "2\n2\n0.6\n1\n1\nabc\n0\n",  // hydrogen
  };
  for (const char* keys : cases) {
    Keyboard r(keys);
    r.s.setup.METHSEL = 1;
    METHOD(r.s);
    EXPECT_TRUE(r.keys_used_up()) << keys;
    EXPECT_EQ(r.count(kEquationMenu), 2) << keys;
    EXPECT_EQ(r.s.setup.METHSEL, 0) << keys;
    EXPECT_EQ(r.s.setup.GROSSMTH, 0) << keys;
    EXPECT_EQ(r.s.grs.virgs_evaluations(), 0) << keys;
  }
}

// ---- reference conditions -------------------------------------------------

TEST(ReferenceConditions, ChangeRecharacterizesAnExistingGas) {
  const std::string gas = "2\n0.66\n13\n1\n0\n0\n";
  const std::string refs = "3\n288.15\n293.15\n0.2\n";
  // A gas described first, then new reference conditions ...
  Keyboard changed("2\n" + gas);
  METHOD(changed.s);
  const double zb_before = changed.s.setup.ZB;
  changed.in.clear();
  changed.in.str("2\n" + refs + "0\n");
  METHOD(changed.s);
  // ... is the gas described under the new conditions from the start.
  Keyboard fresh("2\n" + refs + gas);
  METHOD(fresh.s);

  const SETUPREC& a = changed.s.setup;
  const SETUPREC& b = fresh.s.setup;
  EXPECT_EQ(a.METHSEL, 2);
  EXPECT_EQ(a.TREFHV, 288.15);
  EXPECT_EQ(a.TREFDR, 293.15);
  EXPECT_EQ(a.PREF, 0.2);
  EXPECT_NE(a.ZB, zb_before);
  EXPECT_EQ(a.ZB, b.ZB);
  EXPECT_EQ(a.DB, b.DB);
  EXPECT_EQ(a.XGROSS[0], b.XGROSS[0]);
  EXPECT_EQ(a.MRMIX, b.MRMIX);
  EXPECT_EQ(changed.count("             Current:  T(combustion) =  288.1500 K"), 1);
  EXPECT_EQ(changed.count("                       P(flow)       =    0.200000 MPa       "), 1);
}

TEST(ReferenceConditions, PromptsAndConversionToKelvinAndMPa) {
  Keyboard r("2\n3\n60\n-10\n1\n0\n");
  r.s.setup.TUNIT = "F";
  r.s.setup.PUNIT = "psig";
  METHOD(r.s);
  EXPECT_EQ(r.count(" Enter reference temperature for the combustion basis in F         "), 1);
  EXPECT_EQ(r.count(" Enter reference temperature for the flow basis in F         "), 1);
  EXPECT_EQ(r.count(" Enter reference pressure for the flow basis in psig      "), 1);
  EXPECT_EQ(r.s.setup.TREFHV, (459.67 + 60) * 0.5555555555555556);
  EXPECT_EQ(r.s.setup.TREFDR, (459.67 - 10) * 0.5555555555555556);
  EXPECT_EQ(r.s.setup.PREF, 0.006894757 * 1 + 0.101325);
  EXPECT_EQ(r.count("             Current:  T(combustion) =   60.0000 F"), 1);
  EXPECT_EQ(r.count("                       T(flow)       =  -10.0000 F"), 1);
  EXPECT_EQ(r.count("                       P(flow)       =    1.000000 psig      "), 1);
  // No gross input yet: nothing is characterized.
  EXPECT_EQ(r.s.grs.virgs_evaluations(), 0);
  EXPECT_EQ(r.s.setup.METHSEL, 0);
}

TEST(ReferenceConditions, ZeroAndBelowAreRefused) {
  struct Case {
    const char* tunit;
    const char* punit;
    const char* keys;
    const char* message;
    long prompts;  // how many of the three were asked
  };
  const char* kTemperature = "  The reference temperature must be above absolute zero.";
  const char* kPressure = "  The reference pressure must be above zero (absolute).";
  const Case cases[] = {
      {"K", "MPa", "0\n", kTemperature, 1},
      {"F", "MPa", "60\n-459.67\n", kTemperature, 2},
      {"C", "MPa", "15\n-300\n", kTemperature, 2},
      {"K", "MPa", "300\n300\n-0.1\n", kPressure, 3},
      {"K", "psig", "300\n300\n-14.7\n", kPressure, 3},  // below vacuum
  };
  for (const Case& c : cases) {
    Keyboard r(std::string("2\n3\n") + c.keys + "\n0\n");
    r.s.setup.TUNIT = c.tunit;
    r.s.setup.PUNIT = c.punit;
    METHOD(r.s);
    EXPECT_TRUE(r.keys_used_up()) << c.keys;
    EXPECT_EQ(r.count(c.message), 1) << c.keys;
    EXPECT_EQ(r.after(c.message), "") << c.keys;  // the gross menu follows
    EXPECT_EQ(r.count(kGrossMenu), 2) << c.keys;
    long prompts = 0;
    for (const std::string& l : r.lines()) prompts += l.rfind(" Enter reference ", 0) == 0;
    EXPECT_EQ(prompts, c.prompts) << c.keys;
    EXPECT_EQ(r.s.setup.TREFHV, 298.15) << c.keys;
    EXPECT_EQ(r.s.setup.TREFDR, 273.15) << c.keys;
    EXPECT_EQ(r.s.setup.PREF, 0.101325) << c.keys;
  }
}

// ---- failed set-up --------------------------------------------------------

// Method 2 with 50 % N2, 20 % CO2 and relative density 0.8 leaves an equivalent
// hydrocarbon so light that its own second virial coefficient is positive.
constexpr const char* kUnphysicalGas =
    "2\n0.8\n50\n20\n0\n0\n";  // method, density, N2, CO2, H2, CO

TEST(MethodSetUpFailure, InvalidParametersLeaveNoMethod) {
  Keyboard r(std::string("2\n") + kUnphysicalGas + "\n\n0\n");
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  EXPECT_EQ(r.count("VIRGS:  SQRT NEGATIVE"), 1);
  EXPECT_EQ(r.count(kInvalid), 1);
  EXPECT_EQ(r.after(kInvalid, 21), kGrossMenu);
  const SETUPREC& st = r.s.setup;
  EXPECT_EQ(st.METHSEL, 0);
  EXPECT_EQ(st.GROSSMTH, 0);
  // What was typed stays.
  EXPECT_EQ(st.RELDEN, 0.8);
  EXPECT_EQ(st.XGROSS[1], 0.5);
  EXPECT_EQ(st.XGROSS[2], 0.2);
}

TEST(MethodSetUpFailure, ConflictingInputsLeaveNoMethodWithoutTheSecondMessage) {
  // Too much heating value for so light a gas.
  Keyboard r(
      "2\n1\n"       // gross method, input method 1
      "0.554\n45\n"  // relative density, heating value
      "0\n0\n0\n"    // CO2, H2, CO
      "\n0\n");      // past the message, out of the gross menu
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  EXPECT_EQ(r.count("CARBON DIOXIDE CONTENT"), 1);
  EXPECT_EQ(r.count(kInvalid), 0);
  EXPECT_EQ(r.count(kGrossMenu), 2);
  EXPECT_EQ(r.s.setup.METHSEL, 0);
  EXPECT_EQ(r.s.setup.GROSSMTH, 0);
}

TEST(MethodSetUpFailure, NewInputInTheSameVisitTakesEffect) {
  Keyboard r(std::string("2\n") + kUnphysicalGas + "\n\n" +  // refused, back at the gross menu
             "2\n0.66\n13\n1\n0\n0\n");                      // method 2: density, N2, CO2, H2, CO
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  const SETUPREC& st = r.s.setup;
  EXPECT_EQ(st.METHSEL, 2);
  EXPECT_EQ(st.GROSSMTH, 2);
  expect_rel(st.ZB, 0.9979381056, 1e-9, "ZB");
  expect_rel(st.MRMIX, 19.07882214, 1e-9, "MRMIX");
}

TEST(MethodSetUpFailure, ReferenceChangeThatBreaksTheGasLeavesNoMethod) {
  // A gas that characterizes, then a flow basis of 1 MPa: the same heating
  // value per volume is then a tenth of the molar heating value, too little
  // for a hydrocarbon.
  Keyboard r("2\n1\n0.6\n40\n1\n0\n0\n");  // method 1: density, heating value, CO2, H2, CO
  METHOD(r.s);
  ASSERT_EQ(r.s.setup.METHSEL, 2);
  r.in.clear();
  r.in.str("2\n3\n298.15\n273.15\n1\n" + std::string(200, '\n') + "0\n");
  METHOD(r.s);
  EXPECT_TRUE(r.keys_used_up());
  EXPECT_EQ(r.count(kInvalid), 1);
  EXPECT_EQ(r.s.setup.METHSEL, 0);
  EXPECT_EQ(r.s.setup.GROSSMTH, 0);
  EXPECT_EQ(r.s.setup.PREF, 1);  // the new conditions are kept
}

}  // namespace
}  // namespace gasz::menus
