/*
 * Defines composition entry as a call that leaves the session unchanged.
 */
#include "frontend/routines.h"
namespace gasz::frontend {
void composition_entry(Session&) {}
}  // namespace gasz::frontend
