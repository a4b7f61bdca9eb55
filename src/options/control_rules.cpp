/*
 * Reads the chosen result form, its traits and a few ticks once, then assigns the enabled state of
 * the dependent controls from them. Some later lines build on enabled states set just above, so
 * the order of the assignments matters. Since ticks and texts stay as they are, DeriveSettings has
 * to apply its own limits to options whose controls are disabled here.
 */
#include "options/control_rules.h"

#include "options/derive_settings.h"
#include "report/report_form.h"

namespace kesh {

// The item is looked up by its text because its position in the list is not fixed.
bool CheckShowSizes(const form::FormMain& form) {
  for (const form::CheckListItem& item : form.CheckListBoxInfo.items)
    if (item.text == form::kInfoSize && item.checked) return true;
  return false;
}

void EnableDisableControls(form::FormMain& f) {
  const ResultKind kind = ResultKindOf(f);
  const FormTraits& traits = FormTraitsOf(kind);
  const bool tree = kind == ResultKind::kTree;
  const bool flat = kind == ResultKind::kFlat;
  const bool html = kind == ResultKind::kHtml;
  const bool ncdu = kind == ResultKind::kNcdu;
  // A nested form writes every folder, sizes in bytes and times in ISO 8601.
  const bool nested = traits.nested;
  const bool files_only = f.RadioButtonFilesOnly.checked;
  const bool dirs_only = f.RadioButtonDirsOnly.checked;
  const bool dos = f.RadioButtonDos.checked;
  const bool utf8 = f.RadioButtonUtf8.checked;

  // A page is written in Windows-1251 or UTF-8; code page 866 is for plain text only.
  f.GroupBoxCodePage.enabled = f.RadioButtonWin.enabled = f.RadioButtonUtf8.enabled =
      !traits.utf8_only;
  f.RadioButtonDos.enabled = traits.allows_dos && !traits.utf8_only;
  // Trees and nested forms include folders whatever this button says, so the choice is offered
  // only for the other forms.
  f.RadioButtonFilesOnly.enabled = !tree && !nested;
  f.CheckBoxHideStartDir.enabled = !files_only && !nested;
  f.EditFilePref.enabled = f.LabelFilePref.enabled = tree && !dirs_only;
  f.CheckBoxDirsUpper.enabled = !files_only;
  f.CheckBoxFilesLower.enabled = !dirs_only;
  f.CheckBoxSkipEmptyDirs.enabled = !files_only;
  f.CheckBoxPseudoGraph.enabled = tree && (dos || utf8);
  // Index 0 is the entry for no sorting and -1 means nothing is selected; neither has an order to
  // reverse.
  f.CheckBoxReverseSort.enabled = f.ComboBoxSort.item_index > 0;
  f.LabelPaths.enabled = f.ComboBoxPaths.enabled = !tree && !nested;
  f.LabelQuotes.enabled = f.ComboBoxQuotes.enabled = flat;
  f.LabelSizes.enabled = f.ComboBoxSizes.enabled = !tree && !nested && CheckShowSizes(f);
  // Relies on the state of ComboBoxSizes set just before. In a flat list with the size ticked,
  // index 1 (kilobytes) enables the precision, while index 0 (bytes) disables it.
  f.EditSizePrecision.enabled = f.LabelSizePrecision.enabled =
      f.ComboBoxSizes.enabled && f.ComboBoxSizes.item_index != 0;
  f.CheckListBoxInfo.enabled = !tree && !ncdu;
  const int selected = f.CheckListBoxInfo.item_index;
  // The five items have indexes 0 to 4, so the first cannot go up and the last cannot go down. At
  // index 2 both buttons are on; at -1 both are off.
  f.SpeedButtonUp.enabled = f.CheckListBoxInfo.enabled && selected >= 1 && selected <= 4;
  f.SpeedButtonDown.enabled = f.CheckListBoxInfo.enabled && selected >= 0 && selected <= 3;
  f.CheckBoxShowHeaders.enabled = f.CheckListBoxInfo.enabled && !nested;
  // The ncdu export writes both sizes and lets ncdu count the links itself.
  f.CheckBoxLinksOnce.enabled = f.CheckBoxDiskUsage.enabled = !ncdu;
  f.GroupBoxDelimiter.enabled = flat;
  f.RadioButtonSemicolon.enabled = f.RadioButtonComma.enabled = f.RadioButtonTabulation.enabled =
      f.RadioButtonUserDelimiter.enabled = f.EditUserDelimiter.enabled = flat;
  f.LabelDirSizeSubstitute.enabled = f.EditDirSizeSubstitute.enabled =
      !tree && !nested && !files_only;
  f.LabelDateTimeFormat.enabled = f.EditDateTimeFormat.enabled = !tree && !nested;
  f.GroupBoxTitle.enabled = f.CheckBoxTitleText.enabled = html;
  // The text field needs both an HTML result and its own tick.
  f.EditTitleText.enabled = f.GroupBoxTitle.enabled && f.CheckBoxTitleText.checked;
  f.CheckBoxTitleStartDir.enabled = f.GroupBoxTitle.enabled;
  f.CheckBoxHtmlCatalog.enabled = html;
  f.LabelStylesFile.enabled = f.EditStylesFile.enabled = traits.needs_style_sheet;
}

}  // namespace kesh
