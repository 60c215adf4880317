// Fresh memory for a large copy: the system maps its pages on first touch, one fault per page,
// and for tens of megabytes those faults cost more than the copy. Faulting them from several
// threads at once takes a fraction of that.
#pragma once
#include <cstddef>

// Writes one zero into every page of memory[0..size), from up to four threads for a large
// size; small sizes, and a system that refuses threads, are left to fault as they are used.
void TouchFreshPages(void* memory, size_t size);
