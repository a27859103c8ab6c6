// The library's densities as exact doubles: DDETAIL and DGROSS one state after
// another (the temperature cache and the first guess carried from state to
// state, as the menus use them), the same states in a shuffled order, and the
// batch of the gas facade. The regression check hashes what this prints.
//
//   regress_library_dump small|large
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gasz/detail.h"
#include "gasz/gross.h"
#include "gasz/model.h"

namespace {

// A fixed generator, so the states do not depend on the standard library's distributions.
struct Lcg {
  std::uint64_t s;
  double uniform() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(s >> 11) * 0x1p-53;
  }
};

struct Grid {
  int nT, nP;
  double T0, T1, P0, P1;
  double T(int i) const { return T0 + (T1 - T0) * i / (nT - 1); }
  double P(int j) const { return P0 + (P1 - P0) * j / (nP - 1); }
};

using Percent = std::array<double, 21>;

// Mole percent by screen ID: a 21-component gas, a lean pipeline gas and a rich
// sour gas with CO2 and H2S (its dense states reach the bracketing's messages).
const Percent kGases[] = {
    {79.014, 8.0, 3.0, 0.15, 0.3, 0.05, 0.165, 0.215, 0.088, 0.024, 0.015,
     0.009,  6.0, 2.0, 0.2,  0.2, 0.4,  0.01,  0.01,  0.1,   0.05},
    {96.5, 1.8, 0.45, 0.1, 0.1, 0.05, 0.03, 0.07, 0, 0, 0, 0, 0.6, 0.3, 0, 0, 0, 0, 0, 0, 0},
    {60, 12, 7, 2, 2.5, 0.8, 0.7, 0.5, 0.2, 0.1, 0, 0, 8, 1.2, 5, 0, 0, 0, 0, 0, 0},
};

gasz::GrossInputs gross_gas(int k) {
  gasz::GrossInputs in;
  if (k == 0) {
    in.method = 1, in.HV = 40.0, in.RELDEN = 0.62, in.CO2 = 1.0;
  } else if (k == 1) {
    in.method = 2, in.RELDEN = 0.66, in.N2 = 13, in.CO2 = 1;
  } else {
    in.method = 1, in.HV = 44.0, in.RELDEN = 0.75, in.CO2 = 6, in.H2 = 2, in.CO = 0.2;
  }
  return in;
}

void state_line(double P, double T, double D, double Z, int code, std::size_t messages) {
  std::printf("%a %a %a %a %d %zu\n", P, T, D, Z, code, messages);
}

// one(P, T) over the grid, isotherm by isotherm, then at shuffled states drawn from the
// generator seeded with seed: there the temperature changes on almost every state and
// the first guess comes from whichever temperature was evaluated last.
template <class One>
void grid_then_shuffled(const Grid& grid, int shuffled, std::uint64_t seed, One&& one) {
  for (int i = 0; i < grid.nT; ++i)
    for (int j = 0; j < grid.nP; ++j) one(grid.P(j), grid.T(i));
  Lcg r{seed};
  for (int k = 0; k < shuffled; ++k) {
    const double T = grid.T0 + (grid.T1 - grid.T0) * r.uniform();
    const double P = grid.P0 + (grid.P1 - grid.P0) * r.uniform();
    one(P, T);
  }
}

void detailed(int g, const Grid& grid, int shuffled) {
  gasz::DetailedGas gas;
  if (!gas.set_composition(kGases[g])) {
    std::printf("detailed gas %d: no set-up\n", g);
    return;
  }
  std::printf("detailed gas %d ZB %a DB %a\n", g, gas.ZB(), gas.DB());
  auto one = [&](double P, double T) {
    gas.messages().reset();
    const gasz::detail::Density d = gas.DDETAIL(P, T);
    const double D = d.D;
    const int code = d.CODE;
    state_line(P, T, D, gas.ZDETAIL(D, T), code, gas.messages().lines.size());
  };
  grid_then_shuffled(grid, shuffled, 1000 + g, one);
  // Isotherms and a few temperatures in turn, the way the option-4 table walks them.
  for (int j = 0; j < grid.nP; ++j)
    for (int i = 0; i < grid.nT; i += 3) one(grid.P(j), grid.T(i));
}

void gross(int g, const Grid& grid, int shuffled) {
  gasz::GrossGas gas;
  const int ierr = gas.set_inputs(gross_gas(g));
  std::printf("gross gas %d IERR %d\n", g, ierr);
  if (ierr != gasz::gross::kOk) return;
  auto one = [&](double P, double T) {
    gas.messages().reset();
    const double D = gas.DGROSS(P, T).D;
    state_line(P, T, D, gas.ZGROSS(D, T), 0, gas.messages().lines.size());
  };
  grid_then_shuffled(grid, shuffled, 2000 + g, one);
}

void batch(gasz::model::Method m, const gasz::model::GasDescription& desc, int n, double T0,
           double T1, double P0, double P1, bool extrapolate, int threads, std::uint64_t seed) {
  std::string why;
  auto gas = gasz::model::Gas::set_up(m, desc, why);
  if (!gas) {
    std::printf("batch: %s\n", why.c_str());
    return;
  }
  std::vector<gasz::model::State> in(n);
  Lcg r{seed};
  for (gasz::model::State& s : in) {
    s.T = T0 + (T1 - T0) * r.uniform();
    s.P = P0 + (P1 - P0) * r.uniform();
  }
  std::vector<gasz::model::Result> out(n);
  gasz::model::Options opt;
  opt.extrapolate = extrapolate;
  opt.threads = threads;
  // The 21-component gas is two-phase at most of these states (water, and traces up to
  // n-decane): the dump is of the method's densities, computed as a single phase.
  opt.phase_check = false;
  gasz::model::compute_batch(*gas, in, out, opt);
  std::printf("batch method %d ZB %a\n", static_cast<int>(m), gas->ZB());
  for (int k = 0; k < n; ++k)
    std::printf("%a %a %a %a %a %d\n", in[k].P, in[k].T, out[k].D, out[k].Z, out[k].Fpv,
                static_cast<int>(out[k].status));
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = argc > 1 && std::strcmp(argv[1], "large") == 0;
  // The detailed method over its wide range (the messages live at low T and high P),
  // the gross method a little beyond its own.
  const Grid wide = large ? Grid{60, 60, 140, 700, 0.05, 275} : Grid{12, 15, 140, 700, 0.05, 275};
  const Grid pipe = large ? Grid{40, 50, 250, 350, 0.01, 14} : Grid{8, 10, 250, 350, 0.01, 14};
  const int shuffled = large ? 4000 : 300;
  for (int g = 0; g < 3; ++g) detailed(g, wide, shuffled);
  for (int g = 0; g < 3; ++g) gross(g, pipe, shuffled);

  const int n = large ? 6000 : 600;
  gasz::model::GasDescription d;
  d.percent = kGases[0];
  batch(gasz::model::Method::detailed, d, n, 270, 330, 0.5, 12, false, 1, 7);
  batch(gasz::model::Method::detailed, d, n, 140, 700, 0.05, 275, true, 3, 8);
  gasz::model::GasDescription q;
  q.has_composition = false;
  q.gross.method = 1, q.gross.HV = 40.0, q.gross.RELDEN = 0.62, q.gross.CO2 = 0.01;
  batch(gasz::model::Method::gross, q, n, 250, 350, 0.01, 14, true, 2, 9);
  return 0;
}
