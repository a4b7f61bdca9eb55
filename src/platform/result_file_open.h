// Opening the result file for writing, so that neither a planted link nor a FIFO can turn the
// build against its user.
//
// A symbolic link as the last component of the name is followed only when it belongs to the user
// running the program or to root: /dev/stdout, /dev/fd/N and the user's own links work, while a
// link that another user planted in a shared folder is refused. Each link of a chain is checked
// the same way, its target read from the very link that was checked. The links of /proc (the
// open descriptors behind /dev/fd/N) point at no path and are left to the kernel to follow.
// Opening never waits: a FIFO that nobody reads is refused at once, and the descriptor is made
// blocking again for the writes.
#pragma once

#include <string>

namespace kesh {

// Opens name for writing, creating it or emptying it. Returns the descriptor, or -1 with the
// reason of the failure (the system's error text, or why a link was refused) in reason.
int OpenResultFile(const std::string& name, std::string& reason);

// Clears O_NONBLOCK, so the writes (or reads) of a descriptor opened without waiting wait as
// usual; false with errno set when it cannot.
bool MakeBlocking(int fd);

}  // namespace kesh
