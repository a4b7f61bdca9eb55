// The date and time formatter of the time columns. A pattern is compiled once per build and then
// applied to every stamp, so no pattern is parsed and no time zone is looked up per entry. A
// pattern of texts and fixed-width numbers only (the usual one) is compiled to a template whose
// digits are filled in place; any other is written op by op into a buffer, never a character at a
// time into the string.
//
// Specifiers (letters matched without regard to case; a run of the same character typed the same
// way is one specifier): c, d, dd, ddd, dddd, ddddd, dddddd, m, mm, mmm, mmmm (minutes after h),
// y, yy, yyy+, h, hh, n, nn, s, ss, z, zz, zzz, t, tt, am/pm, a/p, ampm, aaa, aaaa, e, ee, eee, g,
// "/", ":", quoted text; any other character stands for itself. An empty pattern acts as "c".
// The result is cut after 256 characters.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_time.h"
#include "platform/locale_data.h"

namespace kesh {

class DateTimeFormatter {
 public:
  DateTimeFormatter(std::string_view pattern, const LocaleData& locale);
  ~DateTimeFormatter();
  DateTimeFormatter(DateTimeFormatter&&) noexcept;
  DateTimeFormatter& operator=(DateTimeFormatter&&) noexcept;

  // Appends the formatted time (UTF-8) to out.
  void Format(const SystemTime& time, std::string& out) const;

 private:
  struct Program;
  std::unique_ptr<Program> program_;
};

// One-shot formatting, for tests and rare callers.
std::string FormatDateTime(std::string_view pattern, const SystemTime& time,
                           const LocaleData& locale);

}  // namespace kesh
