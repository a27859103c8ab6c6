/* The same gas and points as zpoints.cpp, through the C interface. */
#include <gasz/gasz.h>
#include <stdio.h>

int main(void) {
  /* Mole percent by screen ID: x[0] is ID 1 (methane), x[13] ID 14 (nitrogen). */
  double x[21] = {0};
  x[0] = 96.4; /* methane */
  x[1] = 1.9;  /* ethane */
  x[2] = 0.45; /* propane */
  x[3] = 0.1;  /* isobutane */
  x[4] = 0.11; /* n-butane */
  x[5] = 0.05; /* isopentane */
  x[6] = 0.03; /* n-pentane */
  x[7] = 0.06; /* n-hexane */
  x[12] = 0.6; /* carbon dioxide */
  x[13] = 0.3; /* nitrogen */

  gasz_method *gas = NULL;
  int st = gasz_create(GASZ_DETAILED, &gas);
  if (st == GASZ_OK) st = gasz_set_composition(gas, x);
  if (st != GASZ_OK) {
    fprintf(stderr, "%s\n", gasz_status_text(st));
    gasz_destroy(gas);
    return 1;
  }
  printf("# gasz %s, detailed method; mole percent by screen ID 1..21\ngas", GASZ_VERSION);
  for (int i = 0; i < 21; ++i) printf(" %.17g", x[i]);
  double ZB, DB, MRMIX;
  gasz_base_state(gas, &ZB, &DB);
  gasz_molar_mass(gas, &MRMIX);
  printf("\n# ZB and DB (mol/dm^3) at 60 F and 14.73 psia, molar mass (g/mol)\n");
  printf("base %.17g %.17g %.17g\n", ZB, DB, MRMIX);

  static const double points[][2] = {
      {288.15, 6}, {250, 2}, {300, 10}, {323.15, 12}, {273.15, 0.101325}}; /* T (K), P (MPa) */
  printf("# T (K), P (MPa), D (mol/dm^3), Z, Fpv\n");
  for (size_t i = 0; i < sizeof points / sizeof points[0]; ++i) {
    const double T = points[i][0], P = points[i][1];
    double D, Z, Fpv;
    st = gasz_point(gas, P, T, &D, &Z, &Fpv);
    if (st == GASZ_ERR_RANGE) continue;
    if (st != GASZ_OK && st != GASZ_MESSAGES) {
      fprintf(stderr, "%s\n", gasz_status_text(st));
      break;
    }
    printf("point %.17g %.17g %.17g %.17g %.17g\n", T, P, D, Z, Fpv);
    /* A search that found no root says so here (CODE=1 ...): its density is a default. */
    for (int k = 0; k < gasz_message_count(gas); ++k) printf("# %s\n", gasz_message(gas, k));
  }
  gasz_destroy(gas);
  return st == GASZ_OK || st == GASZ_MESSAGES || st == GASZ_ERR_RANGE ? 0 : 1;
}
