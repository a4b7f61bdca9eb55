// How many threads a scan uses. KESH_THREADS decides when it holds a number from 1 up (1 lists
// every folder on one thread). Else the default fits the start folder's file system: on a local
// disk, the processors this process may run on (its affinity), as more threads than cores only
// contend there; on a latency-bound file system (see file_system_latency.h), a fixed larger
// number, since there each thread mostly waits for one call at a time to come back, and the scan
// goes as fast as the calls in flight allow.
#pragma once

namespace kesh {

// The count KESH_THREADS names; value is its text, or null when it is not set. 0 when it names
// none, and the default is to be used.
int ChosenWorkerCount(const char* value);

// The default for a folder on a latency-bound file system, or on a local one.
int DefaultWorkerCount(bool latency_bound);

// The processors the process may run on (1 when that cannot be told).
int UsableProcessors();

}  // namespace kesh
