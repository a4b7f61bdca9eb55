#include "platform/memory_arenas.h"

namespace kesh {

void ShareAllocatorArenas() {}

}  // namespace kesh
