/*
 * Caps glibc's malloc at 4 arenas, which all threads then share.
 */
#include "platform/memory_arenas.h"

#include <malloc.h>

namespace kesh {

void ShareAllocatorArenas() { mallopt(M_ARENA_MAX, 4); }

}  // namespace kesh
