// Reading a file open as a descriptor (result_file_open.h opens one for reading).
#pragma once

#include <cstddef>

namespace kesh {

// Reads up to size bytes into buffer, again when a signal interrupts the read. Returns the bytes
// read (0 at the end of the file), or -1 with errno set.
std::ptrdiff_t ReadFromFile(int fd, char* buffer, size_t size);

}  // namespace kesh
