/*
 * Waits in poll without a timeout, resuming after signals; true can also mean an error or hang-up
 * on fd.
 */
#include "platform/writable_wait.h"

#include <poll.h>

#include <cerrno>

namespace kesh {

bool WaitUntilWritable(int fd) {
  pollfd wanted{fd, POLLOUT, 0};
  for (;;) {
    if (::poll(&wanted, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace kesh
