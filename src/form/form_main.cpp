/*
 * Gives the window's data its starting captions, ticks, ranges and list entries, mostly by plain
 * assignment, which raises no events. The radio groups hold addresses of this object's own
 * members, so a copied form would have buttons switching off those of the first one.
 */
#include "form/form_main.h"

#include "platform/program_version.h"

namespace kesh::form {

FormMain::FormMain() {
  caption = kProgramTitle;
  ButtonStart.caption = "Построить дерево";
  ButtonOpenResult.caption = "Открыть результат";
  ButtonAbout.caption = "О программе";

  MakeRadioGroup({&RadioButtonResultTree, &RadioButtonResultFlat, &RadioButtonResultHtml,
                  &RadioButtonResultJson, &RadioButtonResultNcdu});
  MakeRadioGroup({&RadioButtonFilesOnly, &RadioButtonFilesAndDirs, &RadioButtonDirsOnly});
  MakeRadioGroup({&RadioButtonWin, &RadioButtonDos, &RadioButtonUtf8});
  MakeRadioGroup({&RadioButtonSemicolon, &RadioButtonComma, &RadioButtonTabulation,
                  &RadioButtonUserDelimiter});
  // One button per group is ticked directly, which bypasses the group logic, so no second button
  // of the same group may be ticked here.
  RadioButtonResultTree.checked = true;
  RadioButtonFilesAndDirs.checked = true;
  RadioButtonWin.checked = true;
  RadioButtonSemicolon.checked = true;

  CheckBoxPseudoGraph.checked = true;
  CheckBoxPseudoGraph.enabled = false;
  // The flag has to come before SetItems, which sorts only when it is already set.
  EditFileMask.sorted = true;
  EditFileMask.SetItems({"*.*", "*.rar;*.zip;*.exe"});
  EditFilePref.text = ">";
  EditMaxLevel.text = "255";
  EditMaxLevel.min_value = 1;
  EditMaxLevel.max_value = 255;
  ComboBoxSettings.sorted = true;

  // The position of an entry is its meaning: DeriveSettings turns the index into a typed option,
  // and EnableDisableControls tests for index 0. Reordering these lists changes what a choice
  // does.
  ComboBoxSort.items = {"отсутствует", "по названиям", "по размерам", "по времени создания",
                        "по времени изменения"};
  ComboBoxPaths.items = {"полный", "от стартовой папки", "от корня диска"};
  ComboBoxQuotes.items = {"никогда", "динамически", "всегда"};
  ComboBoxSizes.items = {"в байтах", "в килобайтах", "в мегабайтах"};
  EditSizePrecision.text = "1";
  EditSizePrecision.min_value = 0;
  EditSizePrecision.max_value = 3;
  CheckListBoxInfo.items = {{kInfoName}, {kInfoSize}, {kInfoCTime}, {kInfoMTime}, {kInfoAttr}};
  // Matches the tree form ticked above, as the delimiter is enabled only for the flat form.
  GroupBoxDelimiter.enabled = false;
  EditUserDelimiter.text = "?";

  CheckBoxTitleText.checked = true;
  EditTitleText.text = "KeshArborix HTML-результат";
  CheckBoxTitleStartDir.checked = true;

  ButtonIntegrate.caption = "Встроиться в Проводник";
  ButtonRemove.caption = "Удалиться из Проводника";
}

}  // namespace kesh::form
