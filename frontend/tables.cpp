/*
 * Calls here do no work; INPUT alone reports back, through IERR.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void TABLES(Session&, int, int) {}
// The three doubles keep the caller's values, so check IERR first.
void INPUT(Session&, double&, double&, double&, int& IERR, int) { IERR = -1; }
void PROPS(Session&, double, double, double, double) {}
}  // namespace gasz::frontend
