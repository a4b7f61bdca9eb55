// The allocator's arenas: the scan and the writing of a report allocate on many threads; a few
// shared malloc arenas keep memory that one thread freed for another's use, instead of one arena
// per thread (glibc). Windows' heap is one for all threads already.
#pragma once

namespace kesh {

void ShareAllocatorArenas();

}  // namespace kesh
