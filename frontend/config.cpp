/*
 * Defines CONFIG to return at once, leaving its reference arguments unchanged.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void CONFIG(Session&, int, int&, FixedText<80>&, int&) {}
}  // namespace gasz::frontend
