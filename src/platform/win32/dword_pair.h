// Windows splits 64-bit numbers (file times, file sizes) into a high and a low DWORD.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kesh::win32 {

inline uint64_t JoinDwords(DWORD high, DWORD low) {
  return (static_cast<uint64_t>(high) << 32) | low;
}

inline uint64_t FileTimeOf(const FILETIME& time) {
  return JoinDwords(time.dwHighDateTime, time.dwLowDateTime);
}

}  // namespace kesh::win32
