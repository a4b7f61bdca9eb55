/*
 * Counts the bits set in the process's affinity mask: a mask of 0x0B gives 3 processors.
 */
#include <windows.h>

#include <bit>

#include "platform/worker_count.h"

namespace kesh {

int UsableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) return 1;
  return std::popcount(static_cast<unsigned long long>(process));
}

}  // namespace kesh
