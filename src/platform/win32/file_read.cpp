/*
 * Reads through the C runtime, capping each request at INT_MAX bytes, the largest count _read
 * accepts.
 */
#include "platform/file_read.h"

#include <io.h>

#include <algorithm>
#include <climits>

namespace kesh {

std::ptrdiff_t ReadFromFile(int fd, char* buffer, size_t size) {
  return ::_read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

}  // namespace kesh
