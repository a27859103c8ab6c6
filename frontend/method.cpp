/*
 * Defines METHOD to return at once; the caller's integer keeps its value.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void METHOD(Session&, int&) {}
}  // namespace gasz::frontend
