// Room for threads in a limited address space. Every thread reserves its stack in the address
// space up front; under a limit of it (ulimit -v), threads started up to the last megabyte would
// leave nothing for the work they are for. At most a quarter of the limit goes to the stacks of
// the threads a group starts.
#pragma once

namespace kesh {

// How many of wanted new threads the address space has room for (wanted when it has no limit).
int ThreadsWithRoom(int wanted);

}  // namespace kesh
