/*
 * Repeats a read that a signal interrupted; otherwise returns its count, 0 at the end, or -1.
 */
#include "platform/file_read.h"

#include <unistd.h>

#include <cerrno>

namespace kesh {

std::ptrdiff_t ReadFromFile(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace kesh
