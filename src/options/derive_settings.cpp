/*
 * Reads the controls into the settings of one build, mostly field by field, with the result form
 * and its traits settling the options that depend on them. Later steps use fields filled by
 * earlier ones: the folder options need IncludeDirs, and the column headers need SizeUnit.
 * DeriveMaxLevel stands apart and is called separately for the depth.
 */
#include "options/derive_settings.h"

#include "platform/integer_parser.h"
#include "platform/paths.h"
#include "platform/program_paths.h"
#include "platform/unicode_case.h"
#include "platform/utf8.h"
#include "report/report_form.h"

namespace kesh {

namespace {

std::string SizeHeader(SizeScale size_unit) {
  std::string header = form::kInfoSize;
  switch (size_unit) {
    case SizeScale::kBytes:
      return header + " (б)";
    case SizeScale::kKilobytes:
      return header + " (кб)";
    case SizeScale::kMegabytes:
      return header + " (Мб)";
    case SizeScale::kNone:
      break;
  }
  return header;
}

// The column kinds of the info items, identified by their captions.
constexpr struct {
  const char* caption;
  ColumnKind kind;
} kColumnOfItem[] = {
    {form::kInfoName, ColumnKind::kName},          {form::kInfoSize, ColumnKind::kSize},
    {form::kInfoCTime, ColumnKind::kCreationTime}, {form::kInfoMTime, ColumnKind::kLastWriteTime},
    {form::kInfoAttr, ColumnKind::kAttributes},
};

// An unknown caption yields kNone, which makes DeriveColumns leave the slot empty.
ColumnKind ColumnOfItem(const std::string& caption) {
  for (const auto& item : kColumnOfItem)
    if (caption == item.caption) return item.kind;
  return ColumnKind::kNone;
}

// Slots keep the positions of their items, gaps included. With name ticked, size unticked and
// attributes ticked, the kinds are kName, kNone, kAttributes and the separator flags are false,
// false, true. The size header is built from settings.SizeUnit, so that must be set before the
// call.
void DeriveColumns(const form::CheckListBox& info, ReportSettings& settings) {
  bool first_ticked = true;
  for (int i = 0; i < kColumnSlots; ++i) {
    settings.ColumnKinds[i] = ColumnKind::kNone;
    settings.ColumnSeparated[i] = false;
    // Slots beyond the end of the list are cleared as well, so nothing from an earlier derivation
    // stays active in them.
    if (i >= info.Count() || !info.items[i].checked) continue;
    const std::string& text = info.items[i].text;
    const ColumnKind kind = ColumnOfItem(text);
    if (kind == ColumnKind::kNone) continue;
    // The flag means that a filled column precedes this one, so the first filled slot gets none
    // even when it is not slot 0.
    settings.ColumnSeparated[i] = !first_ticked;
    first_ticked = false;
    settings.ColumnKinds[i] = kind;
    settings.ColumnHeaders[i] = kind == ColumnKind::kSize ? SizeHeader(settings.SizeUnit) : text;
  }
}

}  // namespace

int32_t DeriveMaxLevel(form::FormMain& form) {
  const int32_t depth = ParseDepth(form.EditMaxLevel.text);
  // SetText raises the change event only if the corrected text differs from what the field held.
  form.EditMaxLevel.SetText(std::to_string(depth));
  return depth;
}

std::vector<std::string> SplitMasks(std::string_view mask_text) {
  std::vector<std::string> pieces;
  // The text ";a;;b;" gives an empty piece, "a", an empty piece and "b": after the last semicolon
  // nothing remains and the loop ends. An empty text gives an empty list.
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

ResultKind ResultKindOf(const form::FormMain& form) {
  // HTML is the fallback, so it is also the answer when no button of the group is on.
  return form.RadioButtonResultTree.checked   ? ResultKind::kTree
         : form.RadioButtonResultFlat.checked ? ResultKind::kFlat
         : form.RadioButtonResultJson.checked ? ResultKind::kJson
         : form.RadioButtonResultNcdu.checked ? ResultKind::kNcdu
                                              : ResultKind::kHtml;
}

void DeriveSettings(form::FormMain& form, ReportSettings& s) {
  s.StartDir = AddBackslash(form.EditStartDir.text);
  // Taken before StartDir may be upper-cased below, so the folder is opened under the name as
  // entered, which matters where file names are case-sensitive.
  s.ScanDir = OpenablePath(s.StartDir);

  s.ResultType = ResultKindOf(form);
  const bool tree = s.ResultType == ResultKind::kTree;
  const FormTraits& traits = FormTraitsOf(s.ResultType);
  s.IncludeFiles = !form.RadioButtonDirsOnly.checked;
  s.IncludeDirs = tree || traits.nested || !form.RadioButtonFilesOnly.checked;

  // The default is put in before the text is read, so the window and the settings agree; setting a
  // combo box's text raises no event.
  if (form.EditFileMask.text.empty()) form.EditFileMask.SetText("*.*");
  s.FileMask = form.EditFileMask.text;
  s.MaskList = SplitMasks(s.FileMask);
  s.ExcludeMask = form.EditExcludeMask.text;
  s.ExcludeList = SplitMasks(s.ExcludeMask);
  s.FilePref = form.EditFilePref.text;

  s.DirsUpper = form.CheckBoxDirsUpper.checked;
  s.StartDrive = MountPointOf(s.StartDir);
  if (s.DirsUpper) {
    s.StartDir = UpperCase(s.StartDir);
    s.StartDrive = UpperCase(s.StartDrive);
  }
  s.FilesLower = form.CheckBoxFilesLower.checked;
  const bool dos = form.RadioButtonDos.checked && traits.allows_dos;
  const bool utf8 = form.RadioButtonUtf8.checked || traits.utf8_only;
  // UTF-8 wins over DOS. If the DOS button is on but the form neither allows DOS nor demands
  // UTF-8, the result is Windows-1251 and the pseudo-graphics below are off.
  s.ResultCodePage = utf8 ? CodePage::kUtf8 : dos ? CodePage::kDos866 : CodePage::kWin1251;
  s.PseudoGraph = form.CheckBoxPseudoGraph.checked && (dos || utf8);
  s.SkipHidden = form.CheckBoxSkipHidden.checked;
  // Uses the derived IncludeDirs rather than the radio button, so a tree can skip empty folders
  // even with files-only ticked.
  s.SkipEmptyDirs = form.CheckBoxSkipEmptyDirs.checked && s.IncludeDirs;
  s.HideStartDir = form.CheckBoxHideStartDir.checked && s.IncludeDirs && !traits.nested;
  s.PathMode = OptionFromIndex<PathForm>(form.ComboBoxPaths.item_index);

  s.TitleTextOn = form.CheckBoxTitleText.checked;
  s.TitleText = form.EditTitleText.text;
  s.TitleStartDir = form.CheckBoxTitleStartDir.checked;
  s.HtmlCatalog = form.CheckBoxHtmlCatalog.checked && s.ResultType == ResultKind::kHtml;
  s.ShowHeaders = form.CheckBoxShowHeaders.checked;

  if (form.RadioButtonSemicolon.checked) {
    s.DelimiterChar = ";";
  } else if (form.RadioButtonComma.checked) {
    s.DelimiterChar = ",";
  } else if (form.RadioButtonTabulation.checked) {
    s.DelimiterChar = "\t";
  } else {
    // An empty user delimiter falls back to the store's default user delimiter.
    s.DelimiterChar = FirstUtf8Char(form.EditUserDelimiter.text);
    if (s.DelimiterChar.empty()) s.DelimiterChar = "?";
  }

  s.QuoteMode = tree ? Quoting::kNever : OptionFromIndex<Quoting>(form.ComboBoxQuotes.item_index);
  s.SizeUnit = OptionFromIndex<SizeScale>(form.ComboBoxSizes.item_index);
  s.SizePrecision = form.EditSizePrecision.Value();
  s.LinksOnce = form.CheckBoxLinksOnce.checked;
  s.DiskUsage = form.CheckBoxDiskUsage.checked;
  s.DirSizeSubstitute = form.EditDirSizeSubstitute.text;
  s.DateTimeFormat = form.EditDateTimeFormat.text;
  // Has to follow the assignment of SizeUnit, which the size column's header reads.
  DeriveColumns(form.CheckListBoxInfo, s);
  s.SortMode = OptionFromIndex<SortOrder>(form.ComboBoxSort.item_index);
  s.ReverseSort = form.CheckBoxReverseSort.checked;
}

}  // namespace kesh
