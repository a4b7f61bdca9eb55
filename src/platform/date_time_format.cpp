#include "platform/date_time_format.h"

#include <algorithm>
#include <vector>

#include "platform/utf8.h"

namespace kesh {

namespace {

// The formatted text is cut after this many characters.
constexpr size_t kMaxFormattedCharacters = 256;
// Locale formats inserted by c, ddddd, dddddd, t and tt are read one level deep, no further.
constexpr int kMaxFormatLevel = 2;

enum class OpKind : uint8_t {
  kText,  // text
  kDay,   // day of the month
  kShortDayName,
  kLongDayName,
  kMonth,
  kShortMonthName,
  kLongMonthName,
  kYearOfCentury,  // the last two digits of the year
  kYear,
  kHour,  // 24-hour clock, or 12-hour when twelve_hour is set
  kMinute,
  kSecond,
  kMillisecond,
  kAmPm,            // text before noon, pm_text from noon on
  kSkipAtMidnight,  // skips the next `skip` ops when hour, minute and second are all zero
};

struct Op {
  OpKind kind = OpKind::kText;
  int width = 0;  // minimum digits of a number
  bool twelve_hour = false;
  size_t skip = 0;
  std::string text{};
  std::string pm_text{};
};

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return ToUpperAscii(a) == ToUpperAscii(b); });
}

bool StartsAmPmSpecifier(std::string_view text) {
  return StartsWithNoCase(text, "am/pm") || StartsWithNoCase(text, "a/p") ||
         StartsWithNoCase(text, "ampm");
}

// Whether the first "a" after an hour (outside quoted text, before any further "h") begins an
// am/pm, a/p or ampm specifier.
bool AmPmFollows(std::string_view rest) {
  char quote = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == 'h' || c == 'H') {
      return false;
    } else if (c == 'a' || c == 'A') {
      return StartsAmPmSpecifier(rest.substr(i));
    }
  }
  return false;
}

void AppendNumber(int value, int width, std::string& out) {
  char digits[16];
  int count = 0;
  unsigned magnitude = static_cast<unsigned>(std::max(value, 0));
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && count < 16);
  for (int i = count; i < width; ++i) out += '0';
  while (count > 0) out += digits[--count];
}

// Cuts what was appended to out after position start to kMaxFormattedCharacters characters.
void CutAfterMaxCharacters(std::string& out, size_t start) {
  size_t characters = 0;
  for (size_t i = start; i < out.size(); i += DecodeUtf8(out, i).length) {
    if (++characters > kMaxFormattedCharacters) {
      out.resize(i);
      return;
    }
  }
}

template <size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int index) {
  return names[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// Compiles patterns into ops. Each pattern (the user's, or an inserted locale format) keeps its
// own hour-clock and previous-letter state.
class PatternCompiler {
 public:
  PatternCompiler(const LocaleData& locale, std::vector<Op>& ops) : locale_(locale), ops_(ops) {}

  void Compile(std::string_view pattern, int level) {
    if (level >= kMaxFormatLevel) return;
    bool twelve_hour = false;
    char last_letter = ' ';
    size_t i = 0;
    while (i < pattern.size()) {
      const char typed = pattern[i];
      if (static_cast<unsigned char>(typed) >= 0x80) {
        const size_t length = DecodeUtf8(pattern, i).length;
        AppendText(pattern.substr(i, length));
        i += length;
        continue;
      }
      ++i;
      // The run of the same character typed the same way that starts here.
      auto run_length = [&] {
        const size_t start = i;
        while (i < pattern.size() && pattern[i] == typed) ++i;
        return static_cast<int>(i - start + 1);
      };
      char token = ToUpperAscii(typed);
      if (IsUpperAscii(token)) {
        if (token == 'M' && last_letter == 'H') token = 'N';
        last_letter = token;
      }
      switch (token) {
        case 'Y': {
          const int count = run_length();
          if (count <= 2) {
            Push({.kind = OpKind::kYearOfCentury, .width = 2});
          } else {
            Push({.kind = OpKind::kYear, .width = 4});
          }
          break;
        }
        case 'E': {
          // The era calendar of a Gregorian locale is the Gregorian one.
          const int count = run_length();
          if (count <= 2) {
            Push({.kind = OpKind::kYearOfCentury, .width = count});
          } else {
            Push({.kind = OpKind::kYear, .width = 4});
          }
          break;
        }
        case 'G':
          run_length();  // a Gregorian locale has no era name to show
          break;
        case 'M': {
          const int count = run_length();
          if (count <= 2) {
            Push({.kind = OpKind::kMonth, .width = count});
          } else {
            Push({.kind = count == 3 ? OpKind::kShortMonthName : OpKind::kLongMonthName});
          }
          break;
        }
        case 'D': {
          const int count = run_length();
          if (count <= 2) {
            Push({.kind = OpKind::kDay, .width = count});
          } else if (count == 3) {
            Push({.kind = OpKind::kShortDayName});
          } else if (count == 4) {
            Push({.kind = OpKind::kLongDayName});
          } else {
            Compile(count == 5 ? locale_.short_date : locale_.long_date, level + 1);
          }
          break;
        }
        case 'H': {
          const int count = run_length();
          twelve_hour = twelve_hour || AmPmFollows(pattern.substr(i));
          Push({.kind = OpKind::kHour, .width = std::min(count, 2), .twelve_hour = twelve_hour});
          break;
        }
        case 'N':
          Push({.kind = OpKind::kMinute, .width = std::min(run_length(), 2)});
          break;
        case 'S':
          Push({.kind = OpKind::kSecond, .width = std::min(run_length(), 2)});
          break;
        case 'Z':
          Push({.kind = OpKind::kMillisecond, .width = std::min(run_length(), 3)});
          break;
        case 'T':
          Compile(run_length() == 1 ? locale_.short_time : locale_.long_time, level + 1);
          break;
        case 'C':
          run_length();
          CompileDateAndTime(level);
          break;
        case 'A':
          i += CompileA(pattern.substr(i - 1), twelve_hour);
          break;
        case '/':
          AppendText(locale_.date_separator);
          break;
        case ':':
          AppendText(locale_.time_separator);
          break;
        case '"':
        case '\'': {
          const size_t end = std::min(pattern.find(typed, i), pattern.size());
          AppendText(pattern.substr(i, end - i));
          i = std::min(end + 1, pattern.size());
          break;
        }
        default:
          AppendText(pattern.substr(i - 1, 1));
          break;
      }
    }
  }

 private:
  void Push(Op op) { ops_.push_back(std::move(op)); }

  void AppendText(std::string_view text) {
    if (text.empty()) return;
    if (ops_.size() > merge_floor_ && ops_.back().kind == OpKind::kText) {
      ops_.back().text += text;
    } else {
      Push({.kind = OpKind::kText, .text = std::string(text)});
    }
  }

  // c: the short date, then a blank and the long time unless the time is midnight.
  void CompileDateAndTime(int level) {
    Compile(locale_.short_date, level + 1);
    const size_t guard = ops_.size();
    Push({.kind = OpKind::kSkipAtMidnight});
    AppendText(" ");
    Compile(locale_.long_time, level + 1);
    ops_[guard].skip = ops_.size() - guard - 1;
    merge_floor_ = ops_.size();  // text after the guarded ops must not join them
  }

  // Compiles the specifier that begins with the letter a at the start of text; returns how many
  // characters after that letter it took.
  size_t CompileA(std::string_view text, bool& twelve_hour) {
    if (StartsWithNoCase(text, "am/pm")) {
      twelve_hour = true;
      Push({.kind = OpKind::kAmPm,
            .text = std::string(text.substr(0, 2)),
            .pm_text = std::string(text.substr(3, 2))});
      return 4;
    }
    if (StartsWithNoCase(text, "a/p")) {
      twelve_hour = true;
      Push({.kind = OpKind::kAmPm,
            .text = std::string(text.substr(0, 1)),
            .pm_text = std::string(text.substr(2, 1))});
      return 2;
    }
    if (StartsWithNoCase(text, "ampm")) {
      twelve_hour = true;
      Push({.kind = OpKind::kAmPm, .text = locale_.am, .pm_text = locale_.pm});
      return 3;
    }
    if (StartsWithNoCase(text, "aaaa")) {
      Push({.kind = OpKind::kLongDayName});
      return 3;
    }
    if (StartsWithNoCase(text, "aaa")) {
      Push({.kind = OpKind::kShortDayName});
      return 2;
    }
    AppendText(text.substr(0, 1));
    return 0;
  }

  const LocaleData& locale_;
  std::vector<Op>& ops_;
  size_t merge_floor_ = 0;  // text may join only ops from this index on
};

}  // namespace

struct DateTimeFormatter::Program {
  LocaleData locale;
  std::vector<Op> ops;
};

DateTimeFormatter::DateTimeFormatter(std::string_view pattern, const LocaleData& locale)
    : program_(std::make_unique<Program>()) {
  program_->locale = locale;
  PatternCompiler compiler(program_->locale, program_->ops);
  compiler.Compile(pattern.empty() ? std::string_view("c") : pattern, 0);
}

DateTimeFormatter::~DateTimeFormatter() = default;
DateTimeFormatter::DateTimeFormatter(DateTimeFormatter&&) noexcept = default;
DateTimeFormatter& DateTimeFormatter::operator=(DateTimeFormatter&&) noexcept = default;

void DateTimeFormatter::Format(const SystemTime& time, std::string& out) const {
  const LocaleData& locale = program_->locale;
  const std::vector<Op>& ops = program_->ops;
  const size_t start = out.size();
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    switch (op.kind) {
      case OpKind::kText:
        out += op.text;
        break;
      case OpKind::kDay:
        AppendNumber(time.day, op.width, out);
        break;
      case OpKind::kShortDayName:
        out += NameAt(locale.short_day_names, time.day_of_week);
        break;
      case OpKind::kLongDayName:
        out += NameAt(locale.long_day_names, time.day_of_week);
        break;
      case OpKind::kMonth:
        AppendNumber(time.month, op.width, out);
        break;
      case OpKind::kShortMonthName:
        out += NameAt(locale.short_month_names, time.month - 1);
        break;
      case OpKind::kLongMonthName:
        out += NameAt(locale.long_month_names, time.month - 1);
        break;
      case OpKind::kYearOfCentury:
        AppendNumber(time.year % 100, op.width, out);
        break;
      case OpKind::kYear:
        AppendNumber(time.year, op.width, out);
        break;
      case OpKind::kHour: {
        int hour = time.hour;
        if (op.twelve_hour) {
          if (hour == 0) {
            hour = 12;
          } else if (hour > 12) {
            hour -= 12;
          }
        }
        AppendNumber(hour, op.width, out);
        break;
      }
      case OpKind::kMinute:
        AppendNumber(time.minute, op.width, out);
        break;
      case OpKind::kSecond:
        AppendNumber(time.second, op.width, out);
        break;
      case OpKind::kMillisecond:
        AppendNumber(time.millisecond, op.width, out);
        break;
      case OpKind::kAmPm:
        out += time.hour < 12 ? op.text : op.pm_text;
        break;
      case OpKind::kSkipAtMidnight:
        if (time.hour == 0 && time.minute == 0 && time.second == 0) i += op.skip;
        break;
    }
  }
  CutAfterMaxCharacters(out, start);
}

std::string FormatDateTime(std::string_view pattern, const SystemTime& time,
                           const LocaleData& locale) {
  std::string out;
  DateTimeFormatter(pattern, locale).Format(time, out);
  return out;
}

}  // namespace kesh
