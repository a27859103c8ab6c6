// The library's gas objects against the program itself: the same description
// typed at the program's menus and handed to DetailedGas or GrossGas gives the
// same record and the same densities, to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "gasz/detail.h"
#include "gasz/gross.h"
#include "menus/routines.h"
#include "tests/support/check_gases.h"
#include "tests/support/keyboard.h"

namespace gasz {
namespace {

using testing::Keyboard;

std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// Everything a set-up publishes, exactly.
void expect_same_facts(const MethodFacts& got, const SETUPREC& want) {
  EXPECT_EQ((std::vector<double>{got.ZB, got.DB, got.MRMIX, got.RGAS, got.TMIN, got.TMAX, got.PMIN,
                                 got.PMAX, got.DMAX}),
            (std::vector<double>{want.ZB, want.DB, want.MRMIX, want.RGAS, want.TMIN, want.TMAX,
                                 want.PMIN, want.PMAX, want.DMAX}));
}

// What the public accessors show is the record's.
void expect_published(const GasRecord& lib, const SETUPREC& want) {
  const Range r = lib.range();
  EXPECT_EQ((std::vector<double>{lib.ZB(), lib.DB(), lib.RGAS(), lib.MRMIX(), r.TMIN, r.TMAX,
                                 r.PMIN, r.PMAX, r.DMAX}),
            (std::vector<double>{want.ZB, want.DB, want.RGAS, want.MRMIX, want.TMIN, want.TMAX,
                                 want.PMIN, want.PMAX, want.DMAX}));
}

// A gas set up from what the program was given: the same record, fractions(), before
// and after the accessors are read, the program's, and density(P, T) the program's
// DCALC at 1 and 8 MPa and each of the temperatures.
template <class Fractions, class LibFractions, class Density>
void expect_as_program(const GasRecord& lib, LibFractions fractions, Keyboard& program,
                       const Fractions& program_x, std::initializer_list<double> temperatures,
                       Density density) {
  expect_same_facts(lib.facts(), program.s.setup);
  EXPECT_EQ(fractions(), program_x);
  expect_published(lib, program.s.setup);
  EXPECT_EQ(fractions(), program_x);
  for (double T : temperatures) {
    for (double P : {1.0, 8.0}) {
      EXPECT_EQ(density(P, T), menus::DCALC(program.s, P, T)) << P << " MPa " << T << " K";
    }
  }
}

TEST(LibProgram, ACompositionIsSetUpAsTheProgramDoes) {
  // Sums of exactly 100, of 90 (the correction screen, answered with 1) and of
  // 100 within 5e-7 (normalized silently); a negative entry stays in for the
  // program and is refused by the library.
  // The check values' natural gas, typed component by component.
  std::vector<std::pair<int, double>> natural_gas;
  for (int id = 1; id <= 21; ++id)
    if (testing::kNaturalGas[id - 1] != 0)
      natural_gas.push_back({id, testing::kNaturalGas[id - 1]});
  // clang-format off
  const std::vector<std::vector<std::pair<int, double>>> gases = {
      natural_gas,
      {{1, 50}, {14, 40}},
      {{1, 88}, {2, 4}, {3, 1}, {13, 3}, {14, 2.8}, {15, 0.9}, {16, 0.1}, {17, 0.1}, {19, 0.1000002}},
      {{1, 101}, {20, 0.5}, {21, -1.5}},
  };
  // clang-format on
  for (const auto& gas : gases) {
    std::string keys = "1\n";
    detail::ScreenPercents x{};
    double sum = 0;
    for (const auto& [id, pct] : gas) {
      keys += std::to_string(id) + "\n" + num(pct) + "\n";
      x[id - 1] = pct;
      sum += pct;
    }
    keys += sum == 90 ? "0\n1\n" : "0\n";
    SCOPED_TRACE(keys);

    Keyboard program(keys);
    menus::METHOD(program.s);  // as option 2 of the main menu runs it
    DetailedGas lib;
    if (std::any_of(x.begin(), x.end(), [](double v) { return v < 0; })) {
      // The menus take a typed negative entry; the library refuses a program's.
      EXPECT_FALSE(lib.set_composition(x));
      EXPECT_EQ(program.s.setup.METHSEL, 1);
      continue;
    }
    ASSERT_TRUE(lib.set_composition(x));
    expect_as_program(
        lib, [&] { return lib.XCOMP(); }, program, program.s.setup.XCOMP, {250.0, 300.0, 260.0},
        [&](double P, double T) { return lib.DDETAIL(P, T).D; });
  }
}

TEST(LibProgram, GrossInputsAreSetUpAsTheProgramDoes) {
  struct Case {
    GrossInputs in;
    bool new_reference;  // typed at the gross menu's option 3 first
  };
  // clang-format off
  std::vector<Case> cases = {
      {{1, 40,   0.6,  0,  1,   0, 0},   false},
      {{1, 39.5, 0.62, 0,  2.5, 3, 0.5}, false},
      {{2, 0,    0.66, 13, 1,   0, 0},   false},
      {{2, 0,    0.7,  5,  8,   4, 1.2}, false},
      {{1, 38,   0.6,  0,  1,   0, 0},   true},
  };
  // clang-format on
  cases.back().in.TREFHV = 288.15;
  cases.back().in.TREFDR = 288.15;
  cases.back().in.PREF = 0.101560;

  for (const Case& c : cases) {
    const GrossInputs& in = c.in;
    std::string keys = "2\n";
    if (c.new_reference) {
      keys += "3\n" + num(in.TREFHV) + "\n" + num(in.TREFDR) + "\n" + num(in.PREF) + "\n";
    }
    keys += std::to_string(in.method) + "\n" + num(in.RELDEN) + "\n";
    keys += (in.method == 1 ? num(in.HV) : num(in.N2)) + "\n";
    keys += num(in.CO2) + "\n" + num(in.H2) + "\n";
    if (in.H2 != 0) keys += "n\n";  // not the suggested carbon monoxide
    keys += num(in.CO) + "\n";
    SCOPED_TRACE(keys);

    Keyboard program(keys);
    menus::METHOD(program.s);
    ASSERT_EQ(program.s.setup.METHSEL, 2) << program.out.str();
    GrossGas lib;
    ASSERT_EQ(lib.set_inputs(in), gross::kOk);
    expect_as_program(
        lib, [&] { return lib.XGROSS(); }, program, program.s.setup.XGROSS, {265.0, 300.0, 330.0},
        [&](double P, double T) { return lib.DGROSS(P, T).D; });
  }
}

}  // namespace
}  // namespace gasz
