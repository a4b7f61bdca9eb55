/*
 * Turns registry export text into a tree of RegKey and back. For reading, the bytes are first
 * decoded to UTF-8 and then handed to a parser that goes line by line: a section line selects the
 * current key, and the value lines after it change that key. Malformed text ends the parse with a
 * RegFormatError carrying a line number, so no half-read tree is returned. For writing, one output
 * string grows section by section while the tree is walked, and the value forms chosen there are
 * ones the parser reads back.
 */
#include "settings/reg_file_format.h"

#include <algorithm>
#include <optional>

#include "platform/integer_parser.h"
#include "settings/reg_text_encoding.h"

namespace kesh {
namespace {

constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
// Past this column a bytes value continues on the next line, as the registry editor breaks it.
constexpr size_t kHexLineWidth = 76;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

// A number of 1 to max_digits hex digits and nothing else.
std::optional<uint32_t> ParseHex(std::string_view digits, size_t max_digits) {
  // The callers ask for at most 8 digits, so the shifts below never push a bit out of the 32-bit
  // result; "1f" gives 1, then 1 * 16 + 15 = 31.
  if (digits.empty() || digits.size() > max_digits) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

// The number of the line on which the text ends: "a\nb" holds one line feed and gives 2.
int CountLines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The file's text in UTF-8, its byte-order mark removed.
std::string DecodeFile(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LeBom)) {
    bytes.remove_prefix(kUtf16LeBom.size());
    std::string text = Utf16LeToUtf8(bytes);
    // An odd byte count means the last UTF-16 unit is cut in half, so the error names the last
    // line of what could be decoded.
    if (bytes.size() % 2 != 0) throw RegFormatError(CountLines(text));
    return text;
  }
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  if (bytes.starts_with(kHeader4)) return AnsiToUtf8(bytes);
  return std::string(bytes);
}

// The physical lines of a text, without their line ends (LF or CR LF), numbered from 1.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // Hands out a view into the text, not a copy, so the text must outlive the line. A line feed at
  // the very end starts no further line: "a\n" gives "a" and then false.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // Without the min, a last line with no line feed would leave end at npos, and end + 1 would
    // wrap round to 0 and start the text again.
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// Builds the tree while reading, with key_ pointing into root_'s own subkeys. Adding or removing
// keys may move those, so each section line sets key_ afresh after its change to the tree and
// before the next value uses it.
class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(text) {}

  RegKey Parse() {
    std::string_view line;
    if (!lines_.Next(line)) return root_;
    // The header has to be the very first line; blanks are tolerated after it but not before it.
    const std::string_view header = TrimRight(line);
    if (header != kHeader5 && header != kHeader4) throw Error();
    ansi_ = header == kHeader4;
    while (lines_.Next(line)) {
      line = TrimLeft(line);
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        ParseSection(TrimRight(line));
      } else if (line.front() == '"' || line.front() == '@') {
        ParseValue(line);
      } else {
        throw Error();
      }
    }
    return root_;
  }

 private:
  RegFormatError Error() const { return RegFormatError(lines_.number()); }

  void ParseSection(std::string_view line) {
    if (line.size() < 2 || line.back() != ']') throw Error();
    std::string_view path = line.substr(1, line.size() - 2);
    // The mark is looked for only at the very start, so "[\-x]" adds a key named "-x": its path
    // starts with a separator, whose empty first name is dropped below.
    const bool deletes = path.starts_with('-');
    if (deletes) path.remove_prefix(1);
    // Empty names (a doubled or trailing "\") are passed over.
    std::vector<std::string_view> names;
    for (size_t start = 0; start <= path.size();) {
      const size_t end = std::min(path.find('\\', start), path.size());
      if (end > start) {
        // Checked before the push, so exactly kMaxKeyDepth names are still accepted and one more
        // is an error.
        if (names.size() == kMaxKeyDepth) throw Error();
        names.push_back(path.substr(start, end - start));
      }
      start = end + 1;
    }
    if (names.empty()) throw Error();
    if (deletes) {
      // The result is ignored, so deleting a key that is not in the tree is no error.
      root_.RemovePath(names);
      key_ = nullptr;
    } else {
      key_ = &root_.AddPath(names);
    }
    // Set for a deleting section too. This tells a value before the first section, which is an
    // error, from a value under a deleted key, which is dropped.
    in_section_ = true;
  }

  // A quoted text starting at line[pos], with \\ and \" escapes; pos ends past the closing quote.
  std::string ReadQuoted(std::string_view line, size_t& pos) const {
    std::string text;
    for (++pos; pos < line.size(); ++pos) {
      const char c = line[pos];
      if (c == '"') {
        ++pos;
        return text;
      }
      // A backslash before another character stays as it is, so "a\b" is read as three characters.
      if (c == '\\' && pos + 1 < line.size() && (line[pos + 1] == '\\' || line[pos + 1] == '"'))
        ++pos;
      text += line[pos];
    }
    throw Error();
  }

  void ParseValue(std::string_view line) {
    if (!in_section_) throw Error();
    size_t pos = 0;
    std::string name;
    if (line.front() == '@') {
      pos = 1;
    } else {
      name = ReadQuoted(line, pos);
    }
    std::string_view rest = TrimLeft(line.substr(pos));
    if (!rest.starts_with('=')) throw Error();
    rest = Trim(rest.substr(1));
    // The data is parsed even when there is no current key: a bytes value may run over the next
    // lines, which have to be consumed with it, and malformed data is still an error.
    std::optional<RegValue> value = ParseData(rest);
    if (key_ == nullptr) return;  // a value of a deleted key
    if (value) {
      key_->SetValue(name, std::move(*value));
    } else {
      key_->DeleteValue(name);
    }
  }

  // The value written after "="; nothing for "-", which deletes the value.
  std::optional<RegValue> ParseData(std::string_view data) {
    if (data == "-") return std::nullopt;
    if (data.starts_with('"')) {
      size_t pos = 0;
      std::string text = ReadQuoted(data, pos);
      if (pos != data.size()) throw Error();
      return RegValue{RegType::kString, std::move(text)};
    }
    if (data.starts_with("dword:")) {
      const auto number = ParseHex(data.substr(6), 8);
      if (!number) throw Error();
      std::string bytes(4, '\0');
      // The number is stored with its low byte first: dword:00000102 becomes the bytes 02 01 00
      // 00.
      for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((*number >> (8 * i)) & 0xFF);
      return RegValue{RegType::kDword, std::move(bytes)};
    }
    if (data.starts_with("hex")) return ParseHexValue(data.substr(3));
    throw Error();
  }

  // "hex:01,02" or "hex(N):01,02" (data past "hex"), continued over lines that follow a ",\".
  RegValue ParseHexValue(std::string_view data) {
    RegType type = RegType::kBinary;
    if (data.starts_with('(')) {
      const size_t close = data.find(')');
      const auto number =
          close == std::string_view::npos ? std::nullopt : ParseHex(data.substr(1, close - 1), 8);
      if (!number) throw Error();
      // The number is taken over without a check against the named types, so a value of another
      // type keeps its number when it is written again.
      type = static_cast<RegType>(*number);
      data.remove_prefix(close + 1);
    }
    if (!data.starts_with(':')) throw Error();
    // Remembered because the continuation lines move the reader on; errors in the list are
    // reported at the line where the value starts.
    const int first_line = lines_.number();
    std::string list(data.substr(1));
    // "01,\" followed by "02" is joined to "01,02". Comment lines in between are skipped, while an
    // empty line adds nothing and so ends the list.
    while (list.ends_with('\\')) {
      list.pop_back();
      std::string_view next;
      do {
        if (!lines_.Next(next)) throw RegFormatError(first_line);
        next = Trim(next);
      } while (next.starts_with(';'));
      list += next;
    }
    std::string bytes;
    // A comma at the end is accepted, since start then equals the size, but an empty item between
    // two commas fails in ParseHex. An empty list gives a value without bytes.
    for (size_t start = 0; start < list.size();) {
      const size_t end = std::min(list.find(',', start), list.size());
      const auto byte = ParseHex(Trim(std::string_view(list).substr(start, end - start)), 2);
      if (!byte) throw RegFormatError(first_line);
      bytes += static_cast<char>(*byte);
      start = end + 1;
    }
    // These two types are held as UTF-8 text in the tree, the others as raw bytes; AppendValue
    // relies on the same split.
    if (type == RegType::kString || type == RegType::kExpandString) {
      bytes = StringOfBytes(bytes, first_line);
    }
    return RegValue{type, std::move(bytes)};
  }

  // The text of a string value given as bytes: UTF-16LE in a version 5.00 file, ANSI in a
  // REGEDIT4 one; one terminating NUL is dropped.
  std::string StringOfBytes(std::string_view bytes, int line) const {
    std::string text;
    if (ansi_) {
      text = AnsiToUtf8(bytes);
    } else {
      if (bytes.size() % 2 != 0) throw RegFormatError(line);
      text = Utf16LeToUtf8(bytes);
    }
    if (text.ends_with('\0')) text.pop_back();
    return text;
  }

  LineReader lines_;
  RegKey root_;
  bool ansi_ = false;
  bool in_section_ = false;
  RegKey* key_ = nullptr;  // the key of the current section; null inside a deleting section
};

void AppendHex2(uint8_t byte, std::string& out) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// The loop runs at least once, so 0 gives "0". min_digits only pads: 1 with 8 gives "00000001",
// and a longer number is not cut.
std::string HexNumber(uint32_t number, size_t min_digits) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[number & 0xF]);
    number >>= 4;
  } while (number != 0);
  if (digits.size() < min_digits) digits.insert(0, min_digits - digits.size(), '0');
  return digits;
}

void AppendQuoted(std::string_view text, std::string& out) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// "prefix01,02,..." with a ",\" line break past the editor's width.
void AppendHexBytes(std::string_view bytes, std::string& out, size_t column) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    AppendHex2(static_cast<uint8_t>(bytes[i]), out);
    column += 2;
    // Leaving before the comma also means that no line break follows the last byte, which would
    // make the reader expect another line.
    if (i + 1 == bytes.size()) break;
    out += ',';
    ++column;
    // A continuation line starts at column 2 and each byte takes 3, so it breaks after 25 bytes,
    // at 2 + 75 = 77.
    if (column > kHexLineWidth) {
      out += "\\\n  ";
      column = 2;
    }
  }
}

void AppendValue(std::string_view name, const RegValue& value, std::string& out) {
  const size_t line_start = out.size();
  if (name.empty()) {
    out += '@';
  } else {
    AppendQuoted(name, out);
  }
  out += '=';
  // The explicit length 3 keeps the NUL in the set. Quoted text has no escape for these
  // characters, and a line break would split the value's line.
  const bool plain_text =
      value.type == RegType::kString &&
      value.data.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
  if (plain_text) {
    AppendQuoted(value.data, out);
  } else if (value.type == RegType::kDword && value.data.size() == 4) {
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i)
      number |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    out += "dword:" + HexNumber(number, 8);
  } else {
    std::string bytes = value.data;
    // The two zero bytes are the terminator that StringOfBytes drops again, so a text that itself
    // ends in NUL keeps it.
    if (value.type == RegType::kString || value.type == RegType::kExpandString)
      bytes = Utf8ToUtf16Le(value.data) + std::string(2, '\0');
    out += value.type == RegType::kBinary
               ? std::string("hex:")
               : "hex(" + HexNumber(static_cast<uint32_t>(value.type), 1) + "):";
    AppendHexBytes(bytes, out, out.size() - line_start);
  }
  out += '\n';
}

void AppendSection(const RegKey& key, std::string_view path, std::string& out) {
  out += "\n[";
  // "[-" would start a deleting section; the reader passes over an empty first name.
  if (path.starts_with('-')) out += '\\';
  out += path;
  out += "]\n";
  for (const auto& [name, value] : key.values) AppendValue(name, value, out);
}

// A section for every key below the hive, each before its subkeys, in the order they were added;
// walked without recursion, whatever the depth.
void AppendKeysBelow(const RegKey& hive, std::string& out) {
  struct Level {
    const RegKey* key;
    size_t next_subkey;
    size_t path_length;  // of the key's own path, the start of path
  };
  std::string path = hive.name;
  std::vector<Level> levels = {{&hive, 0, path.size()}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next_subkey == level.key->subkeys().size()) {
      levels.pop_back();
      continue;
    }
    // The position is advanced before the push below, which may move the levels and leave the
    // level reference dangling.
    const RegKey& subkey = level.key->subkeys()[level.next_subkey++];
    // Cuts off what an earlier sibling and its subkeys appended: after "H\A\B", going on from H
    // leaves "H" before the next name is added.
    path.resize(level.path_length);
    path += '\\';
    path += subkey.name;
    AppendSection(subkey, path, out);
    levels.push_back({&subkey, 0, path.size()});
  }
}

}  // namespace

RegFormatError::RegFormatError(int line)
    : std::runtime_error("not a registry file at line " + std::to_string(line)), line_(line) {}

RegKey ParseRegFile(std::string_view bytes) {
  // Must stay alive until Parse returns, because the parser only holds views into it.
  const std::string text = DecodeFile(bytes);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return RegKey();
  return Parser(text).Parse();
}

std::string FormatRegFile(const RegKey& root) {
  std::string out(kHeader5);
  out += '\n';
  for (const RegKey& hive : root.subkeys()) {
    // A hive without values can go unwritten when it has subkeys, because reading their paths
    // creates it again.
    if (!hive.values.empty() || hive.subkeys().empty()) AppendSection(hive, hive.name, out);
    AppendKeysBelow(hive, out);
  }
  return out;
}

}  // namespace kesh
