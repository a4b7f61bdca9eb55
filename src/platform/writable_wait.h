// Waiting for a descriptor to take bytes. A pipe shared with another process may have been made
// non-blocking by that process (the flag belongs to the open pipe, not to one process), and a
// write into a full one then fails with EAGAIN instead of waiting; the writer waits here and
// writes on.
#pragma once

namespace kesh {

// Waits until fd can be written to (or has failed, which the next write tells); false with errno
// set when it cannot wait. Windows: its descriptors never refuse a write for want of room.
bool WaitUntilWritable(int fd);

}  // namespace kesh
