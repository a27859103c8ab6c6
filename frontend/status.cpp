/*
 * STATUS returns at once, leaving the session untouched and printing nothing.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void STATUS(Session&, const FixedText<80>&, int) {}
}  // namespace gasz::frontend
