/*
 * STATUS2 accepts its arguments and returns without reading or changing them.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void STATUS2(Session&, int) {}
}  // namespace gasz::frontend
