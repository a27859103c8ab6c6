// Fortran-like output edits. Every result is exactly w characters; a value that
// does not fit, and any NaN or infinity, gives w asterisks.
#pragma once

#include <string>

namespace gasz::setupfile {

struct Edit {
  enum Kind : char { F, E, I } kind;
  int w;
  int d = 0;
};

// Fw.d: fixed point, d decimals, right-aligned; the zero before the point is
// dropped only when the field is one character short for it.
std::string edit_f(double x, int w, int d);
// Ew.d with a one-digit exponent: [-][0].ddddddE+e, mantissa in [0.1, 1).
// ".950000E+0" in 10 columns, "0.100000E+2" in 11; exponents beyond one digit
// give asterisks.
std::string edit_e(double x, int w, int d);
// The same w characters written at out, for a caller that assembles a line in
// place; returns out + w (out itself when w <= 0).
char* edit_e_to(char* out, double x, int w, int d);
// Iw: integer right-aligned.
std::string edit_i(long long x, int w);
std::string edit(double x, Edit e);

}  // namespace gasz::setupfile
