#include "platform/thread_room.h"

namespace kesh {

// Windows sets no limit of the address space: each thread is refused or not when it starts.
int ThreadsWithRoom(int wanted) { return wanted; }

}  // namespace kesh
