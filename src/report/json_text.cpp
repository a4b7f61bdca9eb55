/*
 * Appends JSON pieces to a caller's string: escaped text, raw name bytes as hexadecimal, integers
 * and file times. The functions keep no state and add to the end of the string, so calls can be
 * chained to build one object. The text function leaves the surrounding quotes to its caller,
 * while the ISO time brings its own.
 */
#include "report/json_text.h"

#include <charconv>
#include <cstdio>

#include "platform/file_time.h"
#include "platform/utf8.h"

namespace kesh {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscapedCode(char32_t code, std::string& out) {
  out.append("\\u00");
  if (code > 0xFF) {
    out.resize(out.size() - 2);
    out.push_back(kHexDigits[(code >> 12) & 15]);
    out.push_back(kHexDigits[(code >> 8) & 15]);
  }
  out.push_back(kHexDigits[(code >> 4) & 15]);
  out.push_back(kHexDigits[code & 15]);
}

}  // namespace

void AppendJsonText(std::string_view bytes, std::string& out) {
  for (size_t pos = 0; pos < bytes.size();) {
    const Utf8Char c = DecodeUtf8(bytes, pos);
    pos += c.length;
    switch (c.code) {
      case '"':
        out.append("\\\"");
        continue;
      case '\\':
        out.append("\\\\");
        continue;
      case '\n':
        out.append("\\n");
        continue;
      case '\r':
        out.append("\\r");
        continue;
      case '\t':
        out.append("\\t");
        continue;
      default:
        break;
    }
    if (IsInvalidByte(c.code)) {
      out.append("\xEF\xBF\xBD");  // U+FFFD
    } else if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0) || c.code == 0x2028 ||
               c.code == 0x2029) {
      AppendEscapedCode(c.code, out);
    } else {
      // pos has already moved past the character, so its bytes are found by stepping back by its
      // length.
      out.append(bytes.substr(pos - c.length, c.length));
    }
  }
}

void AppendNameBytes(std::string_view name, std::string& out) {
  if (IsValidUtf8(name)) return;
  out.append(",\"name_hex\":\"");
  for (const char byte : name) {
    // Made unsigned first, since a negative char would give a negative index into the digits: byte
    // FF must give 15 and 15.
    const auto value = static_cast<unsigned char>(byte);
    out.push_back(kHexDigits[value >> 4]);
    out.push_back(kHexDigits[value & 15]);
  }
  out.push_back('"');
}

void AppendJsonNumber(int64_t value, std::string& out) {
  // The longest value, the lowest int64_t, takes 20 characters with its sign, so the conversion
  // cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendIsoTime(uint64_t file_time, int64_t utc_offset_seconds, std::string& out) {
  const SystemTime t = FileTimeToSystemTime(FileTimeToLocalFileTime(file_time, utc_offset_seconds));
  // The sign is split off before dividing, so that hours and minutes both come out positive:
  // -12600 seconds gives 210 minutes, written as -03:30.
  const int64_t offset_minutes =
      (utc_offset_seconds < 0 ? -utc_offset_seconds : utc_offset_seconds) / 60;
  char text[40];
  const int length =
      std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d\"", t.year,
                    t.month, t.day, t.hour, t.minute, t.second, utc_offset_seconds < 0 ? '-' : '+',
                    static_cast<int>(offset_minutes / 60), static_cast<int>(offset_minutes % 60));
  out.append(text, static_cast<size_t>(length));
}

int64_t UnixSeconds(uint64_t file_time) {
  constexpr auto kUnitsPerSecond = static_cast<int64_t>(kFileTimeUnitsPerSecond);
  // The unsigned difference wraps for times before 1970 and turns negative in the cast. Plain
  // division would then round towards zero, so the other branch rounds away from it: half a second
  // before 1970 gives -1, not 0.
  const int64_t since = static_cast<int64_t>(file_time - kFileTimeUnixEpoch);
  return since >= 0 ? since / kUnitsPerSecond : -((-since + kUnitsPerSecond - 1) / kUnitsPerSecond);
}

}  // namespace kesh
