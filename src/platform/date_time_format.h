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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_time.h"
#include "platform/locale_data.h"

namespace kesh {

// The numbers of a stamp that a pattern writes.
enum class StampNumber : uint8_t {
  kDay,
  kMonth,
  kYearOfCentury,  // the last two digits of the year
  kYear,
  kHour,
  kTwelveHour,  // 12 for 0, 1..12 for the rest
  kMinute,
  kSecond,
  kMillisecond,
};

// A place in a pattern's template: a number written with at least width digits, zero-padded.
struct TemplatePlace {
  size_t offset;  // in the template's text
  int width;
  StampNumber number;
};

class DateTimeFormatter {
 public:
  DateTimeFormatter(std::string_view pattern, const LocaleData& locale);
  ~DateTimeFormatter();
  DateTimeFormatter(DateTimeFormatter&&) noexcept;
  DateTimeFormatter& operator=(DateTimeFormatter&&) noexcept;

  // Appends the formatted time (UTF-8) to out.
  void Format(const SystemTime& time, std::string& out) const;

  // A pattern of texts and numbers of two digits or more only (the usual one) has a template:
  // its text with the places of the numbers, which a caller may fill in on its own (a page's
  // script does). False, with nothing set, for any other pattern.
  bool GetTemplate(std::string& text, std::vector<TemplatePlace>& places) const;

 private:
  struct Program;
  std::unique_ptr<Program> program_;
};

// One-shot formatting, for tests and rare callers.
std::string FormatDateTime(std::string_view pattern, const SystemTime& time,
                           const LocaleData& locale);

}  // namespace kesh
