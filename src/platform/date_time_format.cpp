#include "platform/date_time_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/utf8.h"

namespace kesh {

namespace {

// The formatted text is cut after this many characters.
constexpr size_t kMaxFormattedCharacters = 256;
// Locale formats inserted by c, ddddd, dddddd, t and tt are read one level deep, no further.
constexpr int kMaxFormatLevel = 2;

// The numbers of a stamp that number ops write, by their place in StampNumbers.
using enum StampNumber;
constexpr size_t kStampNumbers = static_cast<size_t>(kMillisecond) + 1;

enum class OpKind : uint8_t {
  kText,    // text
  kNumber,  // the number in `slot`, with at least `width` digits
  kShortDayName,
  kLongDayName,
  kShortMonthName,
  kLongMonthName,
  kAmPm,            // text before noon, pm_text from noon on
  kSkipAtMidnight,  // skips the next `skip` ops when hour, minute and second are all zero
};

struct Op {
  OpKind kind = OpKind::kText;
  StampNumber slot = kDay;
  int width = 0;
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

constexpr unsigned kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};
// The most digits a number op writes: an int in full.
constexpr int kMaxNumberBytes = std::size(kPowersOfTen);

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DigitCount(unsigned value) {
  int count = 1;
  while (count < kMaxNumberBytes && value >= kPowersOfTen[count]) ++count;
  return count;
}

// Writes the last `digits` digits of value, zero-padded, into out[0, digits); value has no more
// than `digits` digits when `digits` is 2.
void WriteDigits(unsigned value, int digits, char* out) {
  if (digits == 2) {  // most fields
    std::memcpy(out, kTwoDigits + 2 * value, 2);
    return;
  }
  char* end = out + digits;
  for (; end - out >= 2; value /= 100) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (value % 100), 2);
  }
  if (end > out) *out = static_cast<char>('0' + value % 10);
}

// The numbers of a stamp, by slot.
using StampNumbers = std::array<unsigned, kStampNumbers>;

StampNumbers NumbersOf(const SystemTime& time) {
  auto number = [](int value) { return static_cast<unsigned>(std::max(value, 0)); };
  const int twelve_hour = time.hour == 0 ? 12 : time.hour > 12 ? time.hour - 12 : time.hour;
  return {number(time.day),    number(time.month),  number(time.year % 100),
          number(time.year),   number(time.hour),   number(twelve_hour),
          number(time.minute), number(time.second), number(time.millisecond)};
}

// Writes value with at least width digits, zero-padded; returns the end.
char* WriteNumber(unsigned value, int width, char* out) {
  const int digits = std::max(width, DigitCount(value));
  WriteDigits(value, digits, out);
  return out + digits;
}

char* WriteText(std::string_view text, char* out) {
  if (text.size() == 1) {  // most often a separator
    *out = text[0];
    return out + 1;
  }
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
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
            PushNumber(kYearOfCentury, 2);
          } else {
            PushNumber(kYear, 4);
          }
          break;
        }
        case 'E': {
          // The era calendar of a Gregorian locale is the Gregorian one.
          const int count = run_length();
          if (count <= 2) {
            PushNumber(kYearOfCentury, count);
          } else {
            PushNumber(kYear, 4);
          }
          break;
        }
        case 'G':
          run_length();  // a Gregorian locale has no era name to show
          break;
        case 'M': {
          const int count = run_length();
          if (count <= 2) {
            PushNumber(kMonth, count);
          } else {
            Push({.kind = count == 3 ? OpKind::kShortMonthName : OpKind::kLongMonthName});
          }
          break;
        }
        case 'D': {
          const int count = run_length();
          if (count <= 2) {
            PushNumber(kDay, count);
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
          PushNumber(twelve_hour ? kTwelveHour : kHour, std::min(count, 2));
          break;
        }
        case 'N':
          PushNumber(kMinute, std::min(run_length(), 2));
          break;
        case 'S':
          PushNumber(kSecond, std::min(run_length(), 2));
          break;
        case 'Z':
          PushNumber(kMillisecond, std::min(run_length(), 3));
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
  void PushNumber(StampNumber slot, int width) {
    Push({.kind = OpKind::kNumber, .slot = slot, .width = width});
  }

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

// The compiled pattern. A pattern of texts and numbers of two digits or more only (the usual
// "dd.mm.yyyy hh:nn:ss") is also kept as a template: its text with the numbers' places, which
// Format fills in after one copy; a stamp with a number too wide for its place takes the ops.
struct DateTimeFormatter::Program {
  struct TemplateField {
    uint16_t offset;
    uint8_t width;
    StampNumber slot;
  };

  LocaleData locale;
  std::vector<Op> ops;
  size_t max_bytes = 0;  // the most bytes the ops can write for any stamp
  bool has_template = false;
  std::string template_text;
  std::vector<TemplateField> template_fields;

  void BuildTemplate();
  // Appends the filled template to out; false, with out as it was, when a number does not fit.
  bool AppendTemplate(const SystemTime& time, std::string& out) const;
  // Writes the ops for time at out; returns the end. out has room for max_bytes.
  char* Write(const SystemTime& time, char* out) const;
};

namespace {

// How much an op writes at least (in characters) and at most (in bytes), over every stamp.
struct OpExtent {
  size_t min_characters = 0;
  size_t max_bytes = 0;
};

OpExtent ExtentOf(std::string_view text) { return {Utf8Length(text), text.size()}; }

OpExtent EitherOf(const OpExtent& a, const OpExtent& b) {
  return {std::min(a.min_characters, b.min_characters), std::max(a.max_bytes, b.max_bytes)};
}

template <size_t N>
OpExtent ExtentOf(const std::array<std::string, N>& names) {
  OpExtent extent = ExtentOf(names[0]);
  for (const std::string& name : names) extent = EitherOf(extent, ExtentOf(name));
  return extent;
}

OpExtent ExtentOf(const Op& op, const LocaleData& locale) {
  switch (op.kind) {
    case OpKind::kText:
      return ExtentOf(op.text);
    case OpKind::kShortDayName:
      return ExtentOf(locale.short_day_names);
    case OpKind::kLongDayName:
      return ExtentOf(locale.long_day_names);
    case OpKind::kShortMonthName:
      return ExtentOf(locale.short_month_names);
    case OpKind::kLongMonthName:
      return ExtentOf(locale.long_month_names);
    case OpKind::kAmPm:
      return EitherOf(ExtentOf(op.text), ExtentOf(op.pm_text));
    case OpKind::kNumber:
      return {static_cast<size_t>(std::max(op.width, 1)), kMaxNumberBytes};
    case OpKind::kSkipAtMidnight:
      break;
  }
  return {};
}

// Drops what no stamp can show: the ops past the point where every stamp's text has reached the
// cut, and the characters of a text op past it. Ops that midnight may skip count for nothing.
void DropPastTheCut(std::vector<Op>& ops, const LocaleData& locale) {
  size_t written = 0;        // characters every stamp has written up to here
  size_t skippable_end = 0;  // the ops before it may be skipped at midnight
  for (size_t i = 0; i < ops.size(); ++i) {
    Op& op = ops[i];
    if (op.kind == OpKind::kSkipAtMidnight)
      skippable_end = std::max(skippable_end, i + 1 + op.skip);
    if (i < skippable_end) continue;
    if (op.kind == OpKind::kText && written + Utf8Length(op.text) > kMaxFormattedCharacters) {
      size_t end = 0;
      for (size_t left = kMaxFormattedCharacters - written; left > 0; --left)
        end += DecodeUtf8(op.text, end).length;
      op.text.resize(end);
    }
    written += ExtentOf(op, locale).min_characters;
    if (written >= kMaxFormattedCharacters) {
      ops.resize(i + 1);
      return;
    }
  }
}

}  // namespace

DateTimeFormatter::DateTimeFormatter(std::string_view pattern, const LocaleData& locale)
    : program_(std::make_unique<Program>()) {
  program_->locale = locale;
  PatternCompiler compiler(program_->locale, program_->ops);
  compiler.Compile(pattern.empty() ? std::string_view("c") : pattern, 0);
  DropPastTheCut(program_->ops, program_->locale);
  for (const Op& op : program_->ops)
    program_->max_bytes += ExtentOf(op, program_->locale).max_bytes;
  program_->BuildTemplate();
}

DateTimeFormatter::~DateTimeFormatter() = default;
DateTimeFormatter::DateTimeFormatter(DateTimeFormatter&&) noexcept = default;
DateTimeFormatter& DateTimeFormatter::operator=(DateTimeFormatter&&) noexcept = default;

void DateTimeFormatter::Program::BuildTemplate() {
  for (const Op& op : ops) {
    if (op.kind == OpKind::kText) {
      template_text += op.text;
    } else if (op.kind == OpKind::kNumber && op.width >= 2) {
      template_fields.push_back(
          {static_cast<uint16_t>(template_text.size()), static_cast<uint8_t>(op.width), op.slot});
      template_text.append(static_cast<size_t>(op.width), '0');
    } else {
      return;  // names, am/pm and the midnight guard vary in length, so do narrow numbers
    }
    if (template_text.size() > kMaxFormattedCharacters) return;
  }
  // A template of at most as many bytes as the cut's characters is never cut.
  has_template = true;
}

bool DateTimeFormatter::Program::AppendTemplate(const SystemTime& time, std::string& out) const {
  const StampNumbers numbers = NumbersOf(time);
  const size_t start = out.size();
  out += template_text;
  char* text = out.data() + start;
  for (const TemplateField& field : template_fields) {
    const unsigned value = numbers[static_cast<size_t>(field.slot)];
    if (value >= kPowersOfTen[field.width]) {
      out.resize(start);
      return false;
    }
    WriteDigits(value, field.width, text + field.offset);
  }
  return true;
}

char* DateTimeFormatter::Program::Write(const SystemTime& time, char* out) const {
  const StampNumbers numbers = NumbersOf(time);
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    switch (op.kind) {
      case OpKind::kText:
        out = WriteText(op.text, out);
        break;
      case OpKind::kShortDayName:
        out = WriteText(NameAt(locale.short_day_names, time.day_of_week), out);
        break;
      case OpKind::kLongDayName:
        out = WriteText(NameAt(locale.long_day_names, time.day_of_week), out);
        break;
      case OpKind::kShortMonthName:
        out = WriteText(NameAt(locale.short_month_names, time.month - 1), out);
        break;
      case OpKind::kLongMonthName:
        out = WriteText(NameAt(locale.long_month_names, time.month - 1), out);
        break;
      case OpKind::kAmPm:
        out = WriteText(time.hour < 12 ? op.text : op.pm_text, out);
        break;
      case OpKind::kSkipAtMidnight:
        if (time.hour == 0 && time.minute == 0 && time.second == 0) i += op.skip;
        break;
      case OpKind::kNumber:
        out = WriteNumber(numbers[static_cast<size_t>(op.slot)], op.width, out);
        break;
    }
  }
  return out;
}

void DateTimeFormatter::Format(const SystemTime& time, std::string& out) const {
  const Program& program = *program_;
  if (program.has_template && program.AppendTemplate(time, out)) return;
  // A text of at most as many bytes as the cut's characters is never cut: it is written on the
  // stack and appended at once.
  if (program.max_bytes <= kMaxFormattedCharacters) {
    char text[kMaxFormattedCharacters];
    out.append(text, program.Write(time, text) - text);
    return;
  }
  const size_t start = out.size();
  out.resize(start + program.max_bytes);
  out.resize(program.Write(time, out.data() + start) - out.data());
  CutAfterMaxCharacters(out, start);
}

bool DateTimeFormatter::GetTemplate(std::string& text, std::vector<TemplatePlace>& places) const {
  if (!program_->has_template) return false;
  text = program_->template_text;
  places.clear();
  for (const Program::TemplateField& field : program_->template_fields)
    places.push_back({field.offset, field.width, field.slot});
  return true;
}

std::string FormatDateTime(std::string_view pattern, const SystemTime& time,
                           const LocaleData& locale) {
  std::string out;
  DateTimeFormatter(pattern, locale).Format(time, out);
  return out;
}

}  // namespace kesh
