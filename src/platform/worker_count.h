// How many threads a scan may use: the processors this process may run on (its affinity), or the
// number in KESH_THREADS when that holds one from 1 up (1 lists every folder on one thread).
#pragma once

namespace kesh {

// value is the text of KESH_THREADS, or null when it is not set.
int WorkerCount(const char* value);

// The processors the process may run on (1 when that cannot be told).
int UsableProcessors();

}  // namespace kesh
