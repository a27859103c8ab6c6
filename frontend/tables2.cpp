/*
 * TABLES2 has no effect: the session passes through unchanged.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void TABLES2(Session&, int) {}
}  // namespace gasz::frontend
