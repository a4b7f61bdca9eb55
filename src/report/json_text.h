// Text and numbers in JSON (RFC 8259), always UTF-8. File names are bytes: a name that is not
// valid UTF-8 is written with U+FFFD for each byte that does not belong to a character, and its
// exact bytes go beside it as hexadecimal digits, so a reader can recover them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesh {

// Appends the bytes as the inside of a JSON string (no quotes): quote, backslash and control
// characters (C0, DEL and C1, U+2028 and U+2029) escaped, invalid bytes as U+FFFD.
void AppendJsonText(std::string_view bytes, std::string& out);

// Appends ,"name_hex":"…" with the name's bytes as lower-case hexadecimal digits (two a byte)
// when the name is not valid UTF-8; nothing otherwise.
void AppendNameBytes(std::string_view name, std::string& out);

// Appends a decimal integer.
void AppendJsonNumber(int64_t value, std::string& out);

// Appends a file time (100-ns units since 1601 UTC) as a quoted ISO 8601 local time with its
// offset from UTC ("2026-12-25T09:41:12+01:00").
void AppendIsoTime(uint64_t file_time, int64_t utc_offset_seconds, std::string& out);

// A file time as whole seconds since 1970-01-01 UTC (rounded down).
int64_t UnixSeconds(uint64_t file_time);

}  // namespace kesh
