#include "platform/icu_pattern.h"

#include <vector>

#include "platform/utf8.h"

namespace kesh {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct IcuToken {
  bool is_field = false;
  char letter = 0;      // the field's pattern letter
  int count = 0;        // how often the letter is repeated
  std::string text{};   // the literal text (quotes removed)
  bool quoted = false;  // the literal text stood in quotes
};

// Splits an ICU pattern into fields and literal runs. Text in single quotes is literal, and a
// doubled single quote is one literal quote, inside quoted text and outside.
std::vector<IcuToken> TokenizeIcuPattern(std::string_view pattern) {
  std::vector<IcuToken> tokens;
  auto literal = [&tokens](bool quoted) -> std::string& {
    if (tokens.empty() || tokens.back().is_field || tokens.back().quoted != quoted) {
      tokens.push_back({.quoted = quoted});
    }
    return tokens.back().text;
  };
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (IsAsciiLetter(c)) {
      size_t end = i;
      while (end < pattern.size() && pattern[end] == c) ++end;
      tokens.push_back({.is_field = true, .letter = c, .count = static_cast<int>(end - i)});
      i = end;
    } else if (c == '\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
        literal(false) += '\'';
        i += 2;
        continue;
      }
      std::string& text = literal(true);
      for (++i; i < pattern.size(); ++i) {
        if (pattern[i] != '\'') {
          text += pattern[i];
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
          text += '\'';
          ++i;
        } else {
          break;
        }
      }
      ++i;  // past the closing quote
    } else {
      literal(false) += c;
      ++i;
    }
  }
  return tokens;
}

// The formatter specifier for an ICU field, or "" for a field the formatter cannot show.
std::string_view FormatterField(char letter, int count) {
  switch (letter) {
    case 'y':
    case 'Y':
    case 'u':
      return count == 2 ? "yy" : "yyyy";
    case 'M':
    case 'L':
      if (count == 1) return "m";
      if (count == 2) return "mm";
      return count == 4 ? "mmmm" : "mmm";
    case 'd':
      return count == 1 ? "d" : "dd";
    case 'c':
    case 'e':
      if (count <= 2) return "";  // the weekday as a number
      [[fallthrough]];
    case 'E':
      return count == 4 ? "dddd" : "ddd";
    case 'H':
    case 'h':
    case 'K':
    case 'k':
      return count == 1 ? "h" : "hh";
    case 'm':
      return count == 1 ? "n" : "nn";
    case 's':
      return count == 1 ? "s" : "ss";
    case 'S':
      if (count == 1) return "z";
      return count == 2 ? "zz" : "zzz";
    case 'a':
    case 'b':
    case 'B':
      return "ampm";
    default:
      return "";
  }
}

// Appends literal text so that the formatter writes it back unchanged.
void AppendLiteral(std::string_view text, bool quoted, std::string_view date_separator,
                   std::string_view time_separator, std::string& out) {
  bool in_quotes = false;
  auto set_quotes = [&](bool on) {
    if (on != in_quotes) out += '"';
    in_quotes = on;
  };
  for (const char c : text) {
    if (c == '"') {
      set_quotes(false);
      out += "'\"'";
      continue;
    }
    const bool significant = IsAsciiLetter(c) || c == '\'' || (c == '/' && date_separator != "/") ||
                             (c == ':' && time_separator != ":");
    set_quotes(in_quotes || quoted || significant);
    out += c;
  }
  set_quotes(false);
}

}  // namespace

std::string IcuFieldSeparator(std::string_view icu_pattern, std::string_view fallback) {
  const std::vector<IcuToken> tokens = TokenizeIcuPattern(icu_pattern);
  bool after_field = false;
  std::string_view candidate;  // the first literal after a field, until a field follows it
  for (const IcuToken& token : tokens) {
    if (token.is_field) {
      if (!candidate.empty()) return std::string(FirstUtf8Char(candidate));
      after_field = true;
    } else if (after_field && candidate.empty()) {
      candidate = token.text;
    }
  }
  return std::string(fallback);
}

std::string TranslateIcuPattern(std::string_view icu_pattern, std::string_view date_separator,
                                std::string_view time_separator) {
  std::string out;
  for (const IcuToken& token : TokenizeIcuPattern(icu_pattern)) {
    if (!token.is_field) {
      AppendLiteral(token.text, token.quoted, date_separator, time_separator, out);
      continue;
    }
    const std::string_view field = FormatterField(token.letter, token.count);
    if (field.empty()) continue;
    // Two specifiers of the same letter side by side would read as one longer run.
    if (!out.empty() && ToLowerAscii(out.back()) == field.front()) out += "\"\"";
    out += field;
  }
  return out;
}

}  // namespace kesh
