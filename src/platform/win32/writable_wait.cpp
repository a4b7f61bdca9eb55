/*
 * Never waits: each call fails at once with EAGAIN in errno.
 */
#include "platform/writable_wait.h"

#include <cerrno>

namespace kesh {

bool WaitUntilWritable(int) {
  errno = EAGAIN;
  return false;
}

}  // namespace kesh
