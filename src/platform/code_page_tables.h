// The two single-byte code pages of the result file as lookup tables, built once from the system's
// converters on first use (thread-safe): ICU's on Linux, the code page tables of Windows there.
// ASCII is the same in both code pages and in Unicode; the tables describe the bytes 0x80 to 0xFF.
// The Windows-1251 byte 0x98 is unassigned.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kesh {

struct CodePageTables {
  // The code point of each Windows-1251 byte from 0x80 up; 0 where the byte is unassigned (0x98).
  std::array<char32_t, 128> win1251_codes;
  // Windows-1251 byte of each code point from 0x80 up to the highest one the code page has;
  // 0 where it has none.
  std::vector<uint8_t> win1251_from_code;
  // Code page 866 byte of each Windows-1251 byte; "?" where code page 866 lacks the character.
  std::array<uint8_t, 256> dos_from_win1251;
};

const CodePageTables& GetCodePageTables();

// The Windows-1251 byte of a code point, or -1 when the code page lacks it. Code points below
// 0x80 are their own byte.
inline int Win1251ByteOfCode(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  const std::vector<uint8_t>& table = GetCodePageTables().win1251_from_code;
  if (code >= table.size() || table[code] == 0) return -1;
  return table[code];
}

}  // namespace kesh
