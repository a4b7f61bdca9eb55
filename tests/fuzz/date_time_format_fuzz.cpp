// The date and time formatter on any pattern and any file time: no fault, at most 256 characters
// appended after what the text held, the same result from a compiled pattern as from a one-shot.
//
// Input: one byte choosing the locale, eight bytes of a file time (little-endian), the pattern.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/date_time_format.h"
#include "platform/file_time.h"
#include "platform/locale_data.h"

namespace {

const kesh::LocaleData& LocaleOf(uint8_t choice) {
  static const std::array<kesh::LocaleData, 3> locales = {kesh::LoadLocaleData("ru_RU.UTF-8"),
                                                          kesh::LoadLocaleData("C"),
                                                          kesh::LoadLocaleData("de_DE.UTF-8")};
  return locales[choice % locales.size()];
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kesh::fuzz::Check;
  if (size < 9) return 0;
  const kesh::LocaleData& locale = LocaleOf(data[0]);
  uint64_t file_time = 0;
  for (size_t i = 0; i < 8; ++i) file_time |= static_cast<uint64_t>(data[1 + i]) << (8 * i);
  const std::string_view pattern = kesh::fuzz::BytesOf(data + 9, size - 9);
  const kesh::SystemTime time = kesh::FileTimeToSystemTime(file_time);

  const kesh::DateTimeFormatter formatter(pattern, locale);
  std::string out = "before:";
  formatter.Format(time, out);
  Check(out.starts_with("before:"), "formatting appends");
  const std::string_view formatted = std::string_view(out).substr(7);
  Check(CharacterCount(formatted) <= 256, "at most 256 characters");
  Check(kesh::FormatDateTime(pattern, time, locale) == formatted, "one-shot and compiled agree");
  return 0;
}
