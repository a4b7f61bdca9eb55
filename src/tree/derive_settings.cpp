/*
 * Translates the state of the form's controls into the settings of a report. DeriveSettings fills
 * them from top to bottom, and later settings build on earlier ones, so the order of its lines
 * matters. Where an input is normalised, the text is also written back to the form: the file mask
 * there, and the depth in DeriveMaxLevel, which returns its number instead of storing it.
 */
#include "tree/derive_settings.h"

#include "platform/integer_parser.h"
#include "platform/paths.h"
#include "platform/unicode_case.h"

namespace kesh {

namespace {

// The first UTF-8 character of a text, or empty.
std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length: 0xD0 starts a two-byte character. A stray continuation byte
  // (0x80 to 0xBF) counts as one.
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The minimum covers a text that ends in the middle of a character.
  return std::string(text.substr(0, std::min(length, text.size())));
}

std::string SizeHeader(int32_t size_unit) {
  std::string header = form::kInfoSize;
  switch (size_unit) {
    case 0:
      return header + " (б)";
    case 1:
      return header + " (кб)";
    case 2:
      return header + " (Мб)";
    default:
      return header;
  }
}

void DeriveColumns(const form::CheckListBox& info, ReportSettings& settings) {
  // A separator belongs before each used column but the first. With slots 0 and 2 ticked, only
  // slot 2 is marked as separated.
  bool first_ticked = true;
  for (int i = 0; i < kColumnSlots; ++i) {
    // Each slot is cleared first, so nothing remains from an earlier run. Unticked slots stay as
    // gaps; columns are not moved up.
    settings.ColumnKinds[i] = kColumnNone;
    settings.ColumnSeparated[i] = false;
    if (i >= info.Count() || !info.items[i].checked) continue;
    const std::string& text = info.items[i].text;
    uint8_t kind = kColumnNone;
    std::string header = text;
    if (text == form::kInfoName) {
      kind = kColumnName;
    } else if (text == form::kInfoSize) {
      kind = kColumnSize;
      // Uses SizeUnit, which the caller must have set already.
      header = SizeHeader(settings.SizeUnit);
    } else if (text == form::kInfoCTime) {
      kind = kColumnCTime;
    } else if (text == form::kInfoMTime) {
      kind = kColumnMTime;
    } else if (text == form::kInfoAttr) {
      kind = kColumnAttr;
    }
    // Leaves before first_ticked is cleared, so a ticked item with an unknown text does not count
    // as the first column.
    if (kind == kColumnNone) continue;
    settings.ColumnSeparated[i] = !first_ticked;
    first_ticked = false;
    settings.ColumnKinds[i] = kind;
    settings.ColumnHeaders[i] = std::move(header);
  }
}

}  // namespace

int32_t DeriveMaxLevel(form::FormMain& form) {
  const int32_t depth = ParseDepth(form.EditMaxLevel.text);
  // Shows the user the number actually used in place of what was typed.
  form.EditMaxLevel.SetText(std::to_string(depth));
  return depth;
}

std::vector<std::string> SplitMasks(std::string_view mask_text) {
  std::vector<std::string> pieces;
  // Empty pieces are kept except at the end: "a;;b" gives "a", "" and "b", but "a;" gives just
  // "a". An empty text gives no pieces.
  while (!mask_text.empty()) {
    const size_t semicolon = mask_text.find(';');
    if (semicolon == std::string_view::npos) {
      pieces.emplace_back(mask_text);
      break;
    }
    pieces.emplace_back(mask_text.substr(0, semicolon));
    mask_text.remove_prefix(semicolon + 1);
  }
  return pieces;
}

void DeriveSettings(form::FormMain& form, ReportSettings& s) {
  s.ScanDir = AddBackslash(form.EditStartDir.text);
  // Two copies of the same folder: StartDir may be put in upper case below, while ScanDir keeps
  // the case as typed.
  s.StartDir = s.ScanDir;

  s.ResultType = form.RadioButtonResultTree.checked   ? 0
                 : form.RadioButtonResultFlat.checked ? 1
                                                      : 2;
  s.IncludeFiles = !form.RadioButtonDirsOnly.checked;
  // A tree includes folders even when the files-only button is checked.
  s.IncludeDirs = s.IsTree() || !form.RadioButtonFilesOnly.checked;

  // Filled in before the mask is read, so the form, FileMask and MaskList agree on "*.*".
  if (form.EditFileMask.text.empty()) form.EditFileMask.SetText("*.*");
  s.FileMask = form.EditFileMask.text;
  s.MaskList = SplitMasks(s.FileMask);
  s.FilePref = form.EditFilePref.text;

  s.DirsUpper = form.CheckBoxDirsUpper.checked;
  s.StartDrive = ExtractFileDrive(s.ScanDir);
  if (s.DirsUpper) {
    s.StartDir = UpperCase(s.StartDir);
    s.StartDrive = UpperCase(s.StartDrive);
  }
  s.FilesLower = form.CheckBoxFilesLower.checked;
  s.DosCodePage = form.RadioButtonDos.checked && !s.IsHtml();
  // Depends on the line above: choosing HTML turns off the DOS code page and with it the
  // pseudographics.
  s.PseudoGraph = form.CheckBoxPseudoGraph.checked && s.DosCodePage;
  s.SkipHidden = form.CheckBoxSkipHidden.checked;
  // This and HideStartDir count only when folders are listed, so IncludeDirs must be final by now.
  s.SkipEmptyDirs = form.CheckBoxSkipEmptyDirs.checked && s.IncludeDirs;
  s.HideStartDir = form.CheckBoxHideStartDir.checked && s.IncludeDirs;
  s.PathMode = form.ComboBoxPaths.item_index;

  s.TitleTextOn = form.CheckBoxTitleText.checked;
  s.TitleText = form.EditTitleText.text;
  s.TitleStartDir = form.CheckBoxTitleStartDir.checked;
  s.ShowHeaders = form.CheckBoxShowHeaders.checked;

  if (form.RadioButtonSemicolon.checked) {
    s.DelimiterChar = ";";
  } else if (form.RadioButtonComma.checked) {
    s.DelimiterChar = ",";
  } else if (form.RadioButtonTabulation.checked) {
    s.DelimiterChar = "\t";
  } else {
    // An empty user delimiter falls back to the store's default user delimiter.
    s.DelimiterChar = FirstCharacter(form.EditUserDelimiter.text);
    if (s.DelimiterChar.empty()) s.DelimiterChar = "?";
  }

  s.QuoteMode = s.IsTree() ? 0 : form.ComboBoxQuotes.item_index;
  // Has to come before DeriveColumns, which puts the unit into the size column's header.
  s.SizeUnit = form.ComboBoxSizes.item_index;
  s.SizePrecision = form.EditSizePrecision.Value();
  s.DirSizeSubstitute = form.EditDirSizeSubstitute.text;
  s.DateTimeFormat = form.EditDateTimeFormat.text;
  DeriveColumns(form.CheckListBoxInfo, s);
  s.SortMode = form.ComboBoxSort.item_index;
  s.ReverseSort = form.CheckBoxReverseSort.checked;
}

}  // namespace kesh
