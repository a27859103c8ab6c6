// Z, molar density and Fpv of one natural gas at a few temperatures and
// pressures by the detailed method. Every number is printed with 17
// significant digits, so it reads back as the same double.
#include <gasz/detail.h>
#include <gasz/version.h>

#include <cmath>
#include <cstdio>
#include <string>

int main() {
  // Mole percent by screen ID: x[0] is ID 1 (methane), x[13] ID 14 (nitrogen).
  gasz::detail::ScreenPercents x{};
  x[0] = 96.4;  // methane
  x[1] = 1.9;   // ethane
  x[2] = 0.45;  // propane
  x[3] = 0.1;   // isobutane
  x[4] = 0.11;  // n-butane
  x[5] = 0.05;  // isopentane
  x[6] = 0.03;  // n-pentane
  x[7] = 0.06;  // n-hexane
  x[12] = 0.6;  // carbon dioxide
  x[13] = 0.3;  // nitrogen

  gasz::DetailedGas gas;  // the methods' messages collect in gas.messages()
  if (!gas.set_composition(x)) {
    std::fprintf(stderr, "the gas cannot be characterized\n");
    return 1;
  }
  std::printf("# gasz %s, detailed method; mole percent by screen ID 1..21\ngas", GASZ_VERSION);
  for (double v : x) std::printf(" %.17g", v);
  std::printf("\n# ZB and DB (mol/dm^3) at 60 F and 14.73 psia, molar mass (g/mol)\n");
  std::printf("base %.17g %.17g %.17g\n", gas.ZB(), gas.DB(), gas.MRMIX());

  // Each point as if it came first after the set-up, as the C interface and the gasz
  // tool compute it: the density search starts from the set-up's virial coefficient.
  const double BVIR0 = gas.method().tmp.BVIR;
  struct {
    double T, P;  // K, MPa
  } const points[] = {{288.15, 6}, {250, 2}, {300, 10}, {323.15, 12}, {273.15, 0.101325}};
  std::printf("# T (K), P (MPa), D (mol/dm^3), Z, Fpv\n");
  for (const auto& [T, P] : points) {
    if (!gas.in_range(P, T)) continue;
    const double D = gas.DDETAIL(P, T, BVIR0).D;
    const double Z = P / (D * gas.RGAS() * T);
    std::printf("point %.17g %.17g %.17g %.17g %.17g\n", T, P, D, Z, std::sqrt(gas.ZB() / Z));
    // A search that found no root says so here (CODE=1 ...): its density is a default.
    for (const std::string& line : gas.messages().lines) std::printf("# %s\n", line.c_str());
    gas.messages().reset();
  }
  return 0;
}
