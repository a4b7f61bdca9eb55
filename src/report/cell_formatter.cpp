/*
 * Turns the fields of a tree node into the bytes of report cells, in the syntax, code page and
 * quoting of one CellStyle. AppendCell chooses the helper by column kind, and names and paths pass
 * through AppendText, where the encoding is chosen. The formatter remembers the last encoded path
 * and the last time of each time column, so runs of equal values are not formatted again. Those
 * caches and the scratch strings change as cells are written, so one formatter must not serve two
 * threads at once.
 */
#include "report/cell_formatter.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/file_time.h"
#include "platform/unicode_case.h"
#include "report/json_text.h"
#include "report/quote_text.h"

namespace kesh {

namespace {

// The largest uint64_t has exactly 20 digits, so the buffer always suffices.
void AppendDecimal(uint64_t value, std::string& out) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Size in bytes as a decimal integer, or in kilobytes or megabytes in fixed point with precision
// decimals, rounded half up at the last digit shown; no unit writes nothing. Exact integer
// arithmetic: the quotient and the remainder by the unit are scaled separately, so nothing
// overflows.
void AppendSizeNumber(int64_t size, SizeScale unit, int32_t precision, std::string& out) {
  if (unit == SizeScale::kNone) return;
  // The sign is removed in unsigned arithmetic because the smallest int64_t has no positive
  // counterpart.
  const uint64_t magnitude = size < 0 ? 0 - static_cast<uint64_t>(size) : size;
  if (unit == SizeScale::kBytes) {
    if (size < 0) out.push_back('-');
    AppendDecimal(magnitude, out);
    return;
  }
  // Precision is held to 0..3, which is also what the three-character fraction buffer relies on.
  const int digits = precision < 0 ? 0 : precision > 3 ? 3 : precision;
  uint64_t scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  const uint64_t divisor = unit == SizeScale::kKilobytes ? 1024 : 1024 * 1024;
  const uint64_t whole = magnitude / divisor;
  const uint64_t rest = magnitude % divisor;
  // Adding half a unit before dividing rounds half up, and a carry reaches the whole part. For
  // 2047 bytes in kilobytes with one decimal, whole is 1 and rest 1023, so shown is 10 + 21484 /
  // 2048 = 20, written as "2.0".
  const uint64_t shown = whole * scale + (2 * rest * scale + divisor) / (2 * divisor);
  // The sign depends on the rounded value, so -1 byte in kilobytes with one decimal is "0.0" and
  // not "-0.0".
  if (size < 0 && shown != 0) out.push_back('-');
  AppendDecimal(shown / scale, out);
  if (digits == 0) return;
  out.push_back('.');
  char fraction[3];
  uint64_t decimals = shown % scale;
  // Filling from the right keeps leading zeros: shown 1005 at scale 1000 gives "005" after the
  // point.
  for (int i = digits - 1; i >= 0; --i, decimals /= 10)
    fraction[i] = static_cast<char>('0' + decimals % 10);
  out.append(fraction, digits);
}

}  // namespace

CellFormatter::CellFormatter(const ReportSettings& settings, const DateTimeFormatter& dates,
                             int64_t utc_offset_seconds, CellStyle style)
    : settings_(settings),
      dates_(dates),
      utc_offset_(utc_offset_seconds),
      style_(std::move(style)),
      time_key_unit_(kFileTimeUnitsPerMillisecond) {
  std::string text;
  std::vector<TemplatePlace> places;
  // Without a template the cautious defaults stay: times go through the encoder and are cached by
  // the millisecond.
  if (!dates_.GetTemplate(text, places)) return;
  // Bytes of 0x80 and above fail this test whether char is signed or not, so a single non-ASCII
  // letter in the pattern sends all its times through the encoder.
  plain_times_ =
      std::all_of(text.begin(), text.end(), [](char byte) { return byte >= 0x20 && byte < 0x7F; });
  if (std::none_of(places.begin(), places.end(), [](const TemplatePlace& place) {
        return place.number == StampNumber::kMillisecond;
      }))
    time_key_unit_ = kFileTimeUnitsPerSecond;
}

void CellFormatter::AppendText(std::string_view utf8, std::string& out) const {
  switch (style_.syntax) {
    case CellSyntax::kHtml:
      EncodeHtmlText(utf8, style_.code_page, out);
      break;
    case CellSyntax::kJson:
      AppendJsonText(utf8, out);
      break;
    case CellSyntax::kPlain:
      EncodeText(utf8, style_.code_page, out);
      break;
  }
}

void CellFormatter::AppendUserText(std::string_view utf8, std::string& out) const {
  if (style_.syntax == CellSyntax::kHtml) {
    EncodeHtmlRaw(utf8, style_.code_page, out);
  } else {
    EncodeText(utf8, style_.code_page, out);
  }
}

void CellFormatter::AppendName(const TreeNode& node, std::string_view prefix, std::string& out) {
  const bool upper = node.IsDir && settings_.DirsUpper;
  const bool lower = !node.IsDir && settings_.FilesLower;
  // The shortcut avoids copying the name into the scratch string when there is nothing to add or
  // change.
  if (prefix.empty() && !upper && !lower) {  // most names: encoded from the node itself
    AppendText(node.Name(), out);
    return;
  }
  text_.assign(prefix);
  text_.append(node.Name());
  // The case change covers the prefix too, since it is already part of the text. At most one of
  // the two applies, because upper needs a folder and lower a file.
  if (upper) text_ = UpperCase(text_);
  if (lower) text_ = LowerCase(text_);
  AppendText(text_, out);
}

void CellFormatter::AppendCell(ColumnKind kind, const TreeNode& node, std::string_view path,
                               std::string& out) {
  switch (kind) {
    case ColumnKind::kName:
      if (style_.quoting == Quoting::kNever || style_.quoting == Quoting::kNone) {
        out += EncodedPath(path);
        AppendName(node, {}, out);
        break;
      }
      // The path and the name are joined in a scratch cell first, so that the quoting sees the
      // whole encoded cell and treats it as one. The assignment copies the path, leaving the
      // cached one untouched.
      cell_ = EncodedPath(path);
      AppendName(node, {}, cell_);
      AppendQuotedCell(cell_, out);
      break;
    case ColumnKind::kSize:
      AppendSize(node, out);
      break;
    case ColumnKind::kCreationTime:
      AppendTime(node.CreationTime, creation_time_, out);
      break;
    case ColumnKind::kLastWriteTime:
      AppendTime(node.LastWriteTime, last_write_time_, out);
      break;
    case ColumnKind::kAttributes:
      AppendAttributes(node, out);
      break;
    case ColumnKind::kNone:
      break;
  }
}

// The returned reference is to the cache itself, so its content lasts only until a call with a
// different path.
const std::string& CellFormatter::EncodedPath(std::string_view path) {
  if (path != path_key_) {
    path_key_.assign(path);
    path_encoded_.clear();
    if (settings_.DirsUpper) {
      AppendText(UpperCase(path), path_encoded_);
    } else {
      AppendText(path, path_encoded_);
    }
  }
  return path_encoded_;
}

void CellFormatter::AppendSize(const TreeNode& node, std::string& out) const {
  if (node.IsDir && !settings_.DirSizeSubstitute.empty()) {
    AppendUserText(settings_.DirSizeSubstitute, out);
  } else {
    AppendSizeNumber(node.Size, settings_.SizeUnit, settings_.SizePrecision, out);
  }
}

void CellFormatter::AppendTime(uint64_t file_time, TimeCell& cell, std::string& out) {
  const uint64_t local = FileTimeToLocalFileTime(file_time, utc_offset_);
  // Stamps within one unit share a key: with a unit of a second, 25,000,000 and 29,999,999 both
  // give 2. The unit must never be coarser than the finest place of the pattern, or different
  // times would show the same text.
  const uint64_t key = local / time_key_unit_;
  // The known flag is needed because 0 is a possible key, which an unused cell would otherwise
  // match.
  if (!cell.known || cell.key != key) {
    cell.bytes.clear();
    FormatTime(local, cell.bytes);
    cell.known = true;
    cell.key = key;
  }
  out += cell.bytes;
}

void CellFormatter::FormatTime(uint64_t local, std::string& out) {
  if (plain_times_) {
    dates_.Format(FileTimeToSystemTime(local), out);
    return;
  }
  time_text_.clear();
  dates_.Format(FileTimeToSystemTime(local), time_text_);
  // Times are never converted to the DOS code page. In a page the literal text of the format is
  // the user's HTML, as typed; the rest are digits and the locale's names.
  if (style_.syntax == CellSyntax::kHtml) {
    EncodeHtmlRaw(time_text_, style_.code_page, out);
  } else {
    const CodePage page =
        style_.code_page == CodePage::kDos866 ? CodePage::kWin1251 : style_.code_page;
    EncodeText(time_text_, page, out);
  }
}

void CellFormatter::AppendAttributes(const TreeNode& node, std::string& out) const {
  static constexpr struct {
    uint32_t bit;
    char letter;
  } kLetters[] = {{kAttrReadOnly, 'R'}, {kAttrHidden, 'H'},     {kAttrSystem, 'S'},
                  {kAttrArchive, 'A'},  {kAttrCompressed, 'C'}, {kAttrDirectory, 'D'}};
  // The cell always has six characters, with '~' for an attribute that is not set: read-only and
  // archive give "R~~A~~". There is no terminating zero, so its length is passed along.
  char cell[std::size(kLetters)];
  for (size_t i = 0; i < std::size(kLetters); ++i) {
    cell[i] = (node.Attributes & kLetters[i].bit) != 0 ? kLetters[i].letter : '~';
  }
  AppendQuotedCell(std::string_view(cell, sizeof cell), out);
}

void CellFormatter::AppendQuotedCell(std::string_view cell, std::string& out) const {
  AppendQuoted(cell, style_.quoting, style_.delimiter, out);
}

}  // namespace kesh
