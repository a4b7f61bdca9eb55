/*
 * Writes one report line per tree node, either a branch drawing with the name or a row of columns
 * for a page or a delimited list. WriteEntry drops unwanted kinds, encodes the entry's text into a
 * member, builds the line in the writer's buffer and commits it. The level and the open branches
 * in the shared ReportState are only read here, so they must be right before each call. The row
 * number is advanced here, once per line written.
 */
#include "report/entry_writer.h"

#include <charconv>

#include "platform/file_time.h"
#include "platform/text_codec.h"
#include "platform/unicode_case.h"
#include "report/quote_text.h"

namespace kesh {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The four branch pieces, ASCII and box-drawing (code page 866 bytes).
struct BranchPieces {
  std::string_view continuation, blank, tee, last;
};
// In both sets each piece is four bytes wide, so the text of an entry at level n starts at column
// 4 * n. The pieces are copied to the result without encoding and must already be in its code
// page.
constexpr BranchPieces kAsciiPieces{"|   ", "    ", "|---", "`---"};
constexpr BranchPieces kPseudoGraphPieces{"\xB3   ", "    ", "\xC3\xC4\xC4\xC4",
                                          "\xC0\xC4\xC4\xC4"};

void AppendDecimal(uint64_t value, std::string& out) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Size in bytes as a decimal integer (unit 0), or in kilobytes (1) or megabytes (2) in fixed point
// with precision decimals, rounded half up at the last digit shown. Exact integer arithmetic: the
// quotient and the remainder by the unit are scaled separately, so nothing overflows.
void AppendSizeNumber(int64_t size, int32_t unit, int32_t precision, std::string& out) {
  // An unknown unit leaves the cell empty.
  if (unit < 0 || unit > 2) return;
  // Negating as unsigned keeps the smallest int64_t, which has no positive counterpart, from
  // overflowing.
  const uint64_t magnitude = size < 0 ? 0 - static_cast<uint64_t>(size) : size;
  if (unit == 0) {
    if (size < 0) out.push_back('-');
    AppendDecimal(magnitude, out);
    return;
  }
  // The clamp keeps the digits within the fraction buffer below.
  const int digits = precision < 0 ? 0 : precision > 3 ? 3 : precision;
  uint64_t scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  const uint64_t divisor = unit == 1 ? 1024 : 1024 * 1024;
  const uint64_t whole = magnitude / divisor;
  const uint64_t rest = magnitude % divisor;
  // For 1,572,864 bytes in megabytes with two decimals, whole is 1 and rest 524,288; the second
  // term comes to 50, so shown is 150 and the text "1.50".
  const uint64_t shown = whole * scale + (2 * rest * scale + divisor) / (2 * divisor);
  // A negative size that rounds to zero is written without a sign.
  if (size < 0 && shown != 0) out.push_back('-');
  AppendDecimal(shown / scale, out);
  if (digits == 0) return;
  out.push_back('.');
  char fraction[3];
  uint64_t decimals = shown % scale;
  // The digits are taken from the last to the first, so zeros after the point survive: shown 105
  // at scale 100 gives "1.05".
  for (int i = digits - 1; i >= 0; --i, decimals /= 10)
    fraction[i] = static_cast<char>('0' + decimals % 10);
  out.append(fraction, digits);
}

}  // namespace

EntryWriter::EntryWriter(const ReportSettings& settings, const DateTimeFormatter& formatter,
                         int64_t utc_offset_seconds, ReportState& state, ResultWriter& out)
    : settings_(settings),
      formatter_(formatter),
      utc_offset_(utc_offset_seconds),
      state_(state),
      out_(out),
      delimiter_(DelimiterByte(settings)) {}

void EntryWriter::WriteEntry(const TreeNode& node, bool has_next, std::string_view path) {
  // An unwanted entry returns before the row number moves, so odd and even rows keep alternating
  // over the lines really written.
  if (node.IsDir ? !settings_.IncludeDirs : !settings_.IncludeFiles) return;
  // This must come before the line is built: both the tree line and the name cell take their text
  // from encoded_.
  EncodeEntryText(node, path);
  std::string& buffer = out_.buffer();
  if (settings_.IsTree()) {
    AppendTreePrefix(has_next);
    buffer.append(encoded_);
  } else {
    const bool html = settings_.IsHtml();
    if (html)
      buffer.append(state_.RowNumber % 2 != 0 ? "<tr class=\"odd\">" : "<tr class=\"even\">");
    for (int slot = 0; slot < kColumnSlots; ++slot) {
      const uint8_t kind = settings_.ColumnKinds[slot];
      // An unused slot is skipped before the delimiter is considered, so it leaves no empty cell
      // behind.
      if (kind == kColumnNone) continue;
      if (html) {
        buffer.append("<td>");
      } else if (settings_.ColumnSeparated[slot]) {
        // The flag of a slot puts the delimiter in front of that column, not after it.
        buffer.push_back(delimiter_);
      }
      AppendCell(kind, node);
      if (html) buffer.append("</td>");
    }
  }
  buffer.append(kLineEnd);
  out_.Commit();
  ++state_.RowNumber;
}

void EntryWriter::EncodeEntryText(const TreeNode& node, std::string_view path) {
  text_.clear();
  if (!node.IsDir && settings_.IsTree()) text_.append(settings_.FilePref);
  text_.append(node.Name);
  // The case change comes after the prefix is added, so with FilesLower a prefix "F:" and a name
  // "A.TXT" become "f:a.txt". The folder path of a list is encoded apart and follows DirsUpper
  // alone.
  if (node.IsDir && settings_.DirsUpper) text_ = UpperCase(text_);
  if (!node.IsDir && settings_.FilesLower) text_ = LowerCase(text_);
  encoded_.clear();
  if (!settings_.IsTree()) encoded_.append(EncodedPath(path));
  AppendEncoded(text_, encoded_);
}

const std::string& EntryWriter::EncodedPath(std::string_view path) {
  // The key is the path alone, so the cached bytes hold only while the case and encoding settings
  // stay the same.
  if (path != path_key_) {
    path_key_.assign(path);
    path_encoded_.clear();
    if (settings_.DirsUpper) {
      AppendEncoded(UpperCase(path), path_encoded_);
    } else {
      AppendEncoded(path, path_encoded_);
    }
  }
  return path_encoded_;
}

void EntryWriter::AppendEncoded(std::string_view utf8, std::string& out) const {
  if (settings_.IsHtml()) {
    EncodeHtmlText(utf8, out);
  } else {
    EncodeText(utf8, settings_.DosCodePage ? CodePage::kDos866 : CodePage::kWin1251, out);
  }
}

void EntryWriter::AppendTreePrefix(bool has_next) {
  const BranchPieces& pieces = settings_.PseudoGraph ? kPseudoGraphPieces : kAsciiPieces;
  const int32_t level = state_.Level;
  // An entry at the top level has no branch in front of it.
  if (level <= 0) return;
  std::string& buffer = out_.buffer();
  // Ancestor levels get a continuation or a blank, and the entry's own level gets the final piece.
  // At level 3 with branch 1 open, branch 2 closed and no next entry, the prefix is "|   ", four
  // blanks and "`---". OpenBranches must be valid for indexes 1 to level - 1.
  for (int32_t i = 1; i < level; ++i) {
    buffer.append(state_.OpenBranches[i] ? pieces.continuation : pieces.blank);
  }
  buffer.append(has_next ? pieces.tee : pieces.last);
}

void EntryWriter::AppendCell(uint8_t kind, const TreeNode& node) {
  switch (kind) {
    case kColumnName:
      // In a list encoded_ already begins with the folder path, so path and name are quoted as one
      // cell.
      AppendQuoted(encoded_, settings_, out_.buffer());
      break;
    case kColumnSize:
      AppendSizeCell(node);
      break;
    case kColumnCTime:
      AppendTimeCell(node.CreationTime);
      break;
    case kColumnMTime:
      AppendTimeCell(node.LastWriteTime);
      break;
    case kColumnAttr:
      AppendAttrCell(node);
      break;
    default:
      break;
  }
}

void EntryWriter::AppendSizeCell(const TreeNode& node) {
  std::string& buffer = out_.buffer();
  if (node.IsDir && !settings_.DirSizeSubstitute.empty()) {
    // The user's own text: in a page it is HTML as typed ("&nbsp;" for a blank cell).
    if (settings_.IsHtml()) {
      EncodeHtmlRaw(settings_.DirSizeSubstitute, buffer);
    } else {
      AppendEncoded(settings_.DirSizeSubstitute, buffer);
    }
  } else {
    AppendSizeNumber(node.Size, settings_.SizeUnit, settings_.SizePrecision, buffer);
  }
}

void EntryWriter::AppendTimeCell(uint64_t file_time) {
  // One offset serves the whole report, so a file stamped in another season is shifted by the same
  // amount as the rest.
  const uint64_t local = FileTimeToLocalFileTime(file_time, utc_offset_);
  time_text_.clear();
  formatter_.Format(FileTimeToSystemTime(local), time_text_);
  // Times are never converted to the DOS code page. In a page the literal text of the format is
  // the user's HTML, as typed; the rest are digits and the locale's names.
  if (settings_.IsHtml()) {
    EncodeHtmlRaw(time_text_, out_.buffer());
  } else {
    EncodeText(time_text_, CodePage::kWin1251, out_.buffer());
  }
}

void EntryWriter::AppendAttrCell(const TreeNode& node) {
  static constexpr struct {
    uint32_t bit;
    char letter;
  } kLetters[] = {{kAttrReadOnly, 'R'}, {kAttrHidden, 'H'},     {kAttrSystem, 'S'},
                  {kAttrArchive, 'A'},  {kAttrCompressed, 'C'}, {kAttrDirectory, 'D'}};
  char cell[std::size(kLetters)];
  for (size_t i = 0; i < std::size(kLetters); ++i) {
    // Each attribute keeps its own position: a hidden folder gives "~H~~~D".
    cell[i] = (node.Attributes & kLetters[i].bit) != 0 ? kLetters[i].letter : '~';
  }
  AppendQuoted(std::string_view(cell, sizeof cell), settings_, out_.buffer());
}

}  // namespace kesh
