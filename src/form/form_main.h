// The main window's controls as plain data, with the initial values the window is created with.
// Control names are the window's own; pages hold their controls in the order of the tables of
// the window's layout. Nothing here runs a rule or a command: the window model attaches those.
#pragma once

#include "form/controls.h"

namespace kesh::form {

// Texts of the five info items; an item is identified by its text, never by its position.
inline constexpr const char* kInfoName = "Название";
inline constexpr const char* kInfoSize = "Размер";
inline constexpr const char* kInfoCTime = "Время создания";
inline constexpr const char* kInfoMTime = "Время изменения";
inline constexpr const char* kInfoAttr = "Атрибуты";

struct FormMain {
  FormMain();
  FormMain(const FormMain&) = delete;
  FormMain& operator=(const FormMain&) = delete;

  std::string caption;

  // Bottom row.
  Widget PageControlMain;
  int active_page = 0;
  Button ButtonStart;
  Button ButtonOpenResult;
  Button ButtonHelp;
  Button ButtonAbout;

  // Page "Главные".
  Widget LabelStartDir;
  CheckBox CheckBoxFreezeStartDir;
  Edit EditStartDir;
  Widget GroupBoxResultType;
  RadioButton RadioButtonResultTree;
  RadioButton RadioButtonResultFlat;
  RadioButton RadioButtonResultHtml;
  RadioButton RadioButtonResultJson;
  RadioButton RadioButtonResultNcdu;
  Widget GroupBoxContent;
  RadioButton RadioButtonFilesOnly;
  RadioButton RadioButtonFilesAndDirs;
  RadioButton RadioButtonDirsOnly;
  Widget GroupBoxCodePage;
  RadioButton RadioButtonWin;
  RadioButton RadioButtonDos;
  RadioButton RadioButtonUtf8;
  CheckBox CheckBoxPseudoGraph;
  Widget LabelFileMask;
  ComboBox EditFileMask;
  Widget LabelFilePref;
  Edit EditFilePref;
  Widget LabelMaxLevel;
  SpinEdit EditMaxLevel;
  CheckBox CheckBoxDirsUpper;
  CheckBox CheckBoxFilesLower;
  CheckBox CheckBoxSkipHidden;
  CheckBox CheckBoxSkipEmptyDirs;
  Widget LabelExcludeMask;
  Edit EditExcludeMask;
  Widget LabelSettings;
  ComboBox ComboBoxSettings;
  Button ButtonSaveSettings;
  Widget LabelResultFile;
  CheckBox CheckBoxFreezeResultFile;
  Edit EditResultFile;

  // Page "Дополнительно".
  Widget LabelSort;
  ComboBox ComboBoxSort;
  CheckBox CheckBoxReverseSort;
  Widget LabelPaths;
  ComboBox ComboBoxPaths;
  Widget LabelQuotes;
  ComboBox ComboBoxQuotes;
  Widget LabelSizes;
  ComboBox ComboBoxSizes;
  Widget LabelSizePrecision;
  SpinEdit EditSizePrecision;
  CheckBox CheckBoxHideStartDir;
  CheckBox CheckBoxLinksOnce;
  CheckBox CheckBoxDiskUsage;
  Widget LabelDirSizeSubstitute;
  Edit EditDirSizeSubstitute;
  Widget LabelDateTimeFormat;
  Edit EditDateTimeFormat;
  Widget GroupBoxInfo;
  CheckListBox CheckListBoxInfo;
  Button SpeedButtonUp;
  Button SpeedButtonDown;
  CheckBox CheckBoxShowHeaders;
  Widget GroupBoxDelimiter;
  RadioButton RadioButtonSemicolon;
  RadioButton RadioButtonComma;
  RadioButton RadioButtonTabulation;
  RadioButton RadioButtonUserDelimiter;
  Edit EditUserDelimiter;

  // Page "HTML".
  Widget GroupBoxTitle;
  CheckBox CheckBoxTitleText;
  Edit EditTitleText;
  CheckBox CheckBoxTitleStartDir;
  CheckBox CheckBoxHtmlCatalog;
  Widget LabelStylesFile;
  Edit EditStylesFile;

  // Page "Проводник".
  Button ButtonIntegrate;
  Button ButtonRemove;
  Widget LabelWarning;
};

}  // namespace kesh::form
