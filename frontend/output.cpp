/*
 * Defines OUTPUT to return at once, with integer and text unchanged.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void OUTPUT(Session&, int&, FixedText<80>&) {}
}  // namespace gasz::frontend
