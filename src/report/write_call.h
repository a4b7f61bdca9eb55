// The one system call through which the result file's bytes leave the program. Tests put their own
// call in its place to see interrupted and short writes, which real files rarely produce on demand.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace kesh {

using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);

// Makes the result writer write through call (nullptr restores write(2)); returns the previous one.
WriteCall SetWriteCall(WriteCall call);

}  // namespace kesh
