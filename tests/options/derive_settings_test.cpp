/*
 * Checks how the choices in the main window become the settings of a report. A test fills a form,
 * calls DeriveSettings and compares fields of the ReportSettings it wrote; the depth goes through
 * DeriveMaxLevel and mask splitting also through SplitMasks. The form is an output too: a
 * corrected depth or an empty file mask is written back into its text field. Several tests reuse
 * one form and one settings object for successive calls, so a later call has to replace what an
 * earlier one left.
 */
#include "options/derive_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesh {
namespace {

using form::FormMain;

TEST(DeriveSettings, ForcingRulesFollowTheResultType) {
  // The two member pointers name the buttons to press, so one loop can serve every result type.
  // The flags after dos are the expected settings.
  struct Case {
    const char* what;
    form::RadioButton FormMain::*result;
    form::RadioButton FormMain::*content;
    bool dos;
    bool include_files, include_dirs, skip_empty, hide_start, dos_code_page, pseudo;
    // The expected quoting as an index of the combo box, where 2 is chosen each time: a 0 means
    // the choice was overruled.
    int quote_mode;
  };
  // In the JSON row, for example, files only, DOS and a hidden start folder are all chosen, yet
  // folders are listed, the start folder is shown and the code page is not DOS.
  const Case cases[] = {
      {"tree files only lists folders", &FormMain::RadioButtonResultTree,
       &FormMain::RadioButtonFilesOnly, false, true, true, true, true, false, false, 0},
      {"flat files only forces folder options off", &FormMain::RadioButtonResultFlat,
       &FormMain::RadioButtonFilesOnly, false, true, false, false, false, false, false, 2},
      {"html never uses DOS", &FormMain::RadioButtonResultHtml, &FormMain::RadioButtonFilesAndDirs,
       true, true, true, true, true, false, false, 2},
      {"tree with DOS draws boxes, never quotes", &FormMain::RadioButtonResultTree,
       &FormMain::RadioButtonDirsOnly, true, false, true, true, true, true, true, 0},
      {"json lists every folder and the start folder", &FormMain::RadioButtonResultJson,
       &FormMain::RadioButtonFilesOnly, true, true, true, true, false, false, true, 2},
      {"the ncdu export too", &FormMain::RadioButtonResultNcdu, &FormMain::RadioButtonDirsOnly,
       false, false, true, true, false, false, true, 2},
  };
  for (const Case& c : cases) {
    FormMain form;
    form.EditStartDir.text = "/data";
    (form.*c.result).SetChecked(true);
    (form.*c.content).SetChecked(true);
    form.RadioButtonDos.SetChecked(c.dos);
    // Pressed explicitly, so that a row without DOS does not lean on the form's default.
    if (!c.dos) form.RadioButtonWin.SetChecked(true);
    // This and the next options are switched on for every row, so a false in the table proves that
    // a rule forced the setting off.
    form.CheckBoxSkipEmptyDirs.checked = true;
    form.CheckBoxHideStartDir.checked = true;
    form.ComboBoxQuotes.SetItemIndex(2);
    form.CheckBoxHtmlCatalog.checked = true;
    ReportSettings s;
    DeriveSettings(form, s);
    EXPECT_EQ(s.HtmlCatalog, c.result == &FormMain::RadioButtonResultHtml) << c.what;
    EXPECT_EQ(s.IncludeFiles, c.include_files) << c.what;
    EXPECT_EQ(s.IncludeDirs, c.include_dirs) << c.what;
    EXPECT_EQ(s.SkipEmptyDirs, c.skip_empty) << c.what;
    EXPECT_EQ(s.HideStartDir, c.hide_start) << c.what;
    EXPECT_EQ(s.ResultCodePage == CodePage::kDos866, c.dos_code_page) << c.what;
    EXPECT_EQ(s.PseudoGraph, c.pseudo) << c.what;
    EXPECT_EQ(s.QuoteMode, OptionFromIndex<Quoting>(c.quote_mode)) << c.what;
    // The start folder gains a closing slash.
    EXPECT_EQ(s.StartDir, "/data/");
  }
}

// HTML replaces DOS by Windows-1251, while JSON and the ncdu export use UTF-8 whatever button is
// pressed. In these rows pseudographics are expected exactly where the code page is UTF-8.
TEST(DeriveSettings, CodePageFollowsItsButtonsAndTheResultType) {
  struct Case {
    form::RadioButton FormMain::*result;
    form::RadioButton FormMain::*code_page;
    CodePage expected;
    bool pseudo;
  };
  const Case cases[] = {
      {&FormMain::RadioButtonResultTree, &FormMain::RadioButtonUtf8, CodePage::kUtf8, true},
      {&FormMain::RadioButtonResultFlat, &FormMain::RadioButtonUtf8, CodePage::kUtf8, true},
      {&FormMain::RadioButtonResultHtml, &FormMain::RadioButtonUtf8, CodePage::kUtf8, true},
      {&FormMain::RadioButtonResultHtml, &FormMain::RadioButtonDos, CodePage::kWin1251, false},
      {&FormMain::RadioButtonResultTree, &FormMain::RadioButtonWin, CodePage::kWin1251, false},
      {&FormMain::RadioButtonResultJson, &FormMain::RadioButtonDos, CodePage::kUtf8, true},
      {&FormMain::RadioButtonResultNcdu, &FormMain::RadioButtonWin, CodePage::kUtf8, true},
  };
  for (const Case& c : cases) {
    FormMain form;
    form.EditStartDir.text = "/data";
    (form.*c.result).SetChecked(true);
    (form.*c.code_page).SetChecked(true);
    ReportSettings s;
    DeriveSettings(form, s);
    EXPECT_EQ(s.ResultCodePage, c.expected);
    EXPECT_EQ(s.PseudoGraph, c.pseudo);
  }
}

TEST(DeriveSettings, ExcludeMaskTextSplitsLikeTheFileMask) {
  FormMain form;
  form.EditStartDir.text = "/";
  form.EditExcludeMask.text = ".git;node_modules;*.tmp";
  ReportSettings s;
  DeriveSettings(form, s);
  EXPECT_EQ(s.ExcludeMask, ".git;node_modules;*.tmp");
  // The settings keep the mask both as typed and split; the pieces are taken literally, with no
  // wildcard added to a plain name.
  EXPECT_EQ(s.ExcludeList, (std::vector<std::string>{".git", "node_modules", "*.tmp"}));
  EXPECT_EQ(form.EditExcludeMask.text, ".git;node_modules;*.tmp") << "an exclude mask is kept";
}

TEST(DeriveSettings, MaskTextSplitsAtSemicolons) {
  // A semicolon at the end adds no piece, but one at the start or a doubled one leaves an empty
  // piece: "*.a;;*.b" gives three. Blanks around a piece are kept.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"*.rar;*.zip;*.exe", {"*.rar", "*.zip", "*.exe"}},
      {"*.rar;", {"*.rar"}},
      {";*.zip", {"", "*.zip"}},
      {"*.a; *.b", {"*.a", " *.b"}},
      {"*.a;;*.b", {"*.a", "", "*.b"}},
  };
  for (const auto& [text, pieces] : cases) EXPECT_EQ(SplitMasks(text), pieces) << text;

  // The file mask is left unset here, to see the default filled in.
  FormMain form;
  form.EditStartDir.text = "/";
  ReportSettings s;
  DeriveSettings(form, s);
  EXPECT_EQ(form.EditFileMask.text, "*.*") << "an empty mask becomes *.* in the window too";
  EXPECT_EQ(s.FileMask, "*.*");
}

TEST(DeriveSettings, DepthIsCorrectedAndShown) {
  // Zero, 256 and texts that are no number all become 255, the largest depth. A blank in front and
  // a hexadecimal prefix are accepted: " $1F" is 1 * 16 + 15 = 31.
  const std::pair<const char*, int> cases[] = {{"0", 255}, {"256", 255}, {"abc", 255},
                                               {"", 255},  {"12", 12},   {" $1F", 31}};
  for (const auto& [text, depth] : cases) {
    FormMain form;
    form.EditMaxLevel.text = text;
    EXPECT_EQ(DeriveMaxLevel(form), depth) << text;
    // The field shows the depth in use, in decimal: " $1F" turns into "31" and "abc" into "255".
    EXPECT_EQ(form.EditMaxLevel.text, std::to_string(depth));
  }
}

TEST(DeriveSettings, InfoSlotsKeepTheWindowOrder) {
  FormMain form;
  form.EditStartDir.text = "/";
  // Only slots 0 and 3 are checked. An unchecked item leaves kNone in its slot and the later ones
  // do not move up.
  form.CheckListBoxInfo.items = {{form::kInfoAttr, true},
                                 {form::kInfoSize, false},
                                 {form::kInfoCTime, false},
                                 {form::kInfoName, true},
                                 {form::kInfoMTime, false}};
  ReportSettings s;
  DeriveSettings(form, s);
  using enum ColumnKind;
  EXPECT_EQ(s.ColumnKinds, (std::array<ColumnKind, 5>{kAttributes, kNone, kNone, kName, kNone}));
  // The attributes are the first column shown and need no separator before them; the name in slot
  // 3 follows another column and does.
  EXPECT_EQ(s.ColumnSeparated, (std::array<bool, 5>{false, false, false, true, false}));

  // The header of the size column names the unit, and with -1, no unit chosen, it has no brackets.
  const std::pair<int, const char*> headers[] = {
      {0, "Размер (б)"}, {1, "Размер (кб)"}, {2, "Размер (Мб)"}, {-1, "Размер"}};
  for (const auto& [unit, header] : headers) {
    // Item 1 is the size in the order set above, so its header is expected in slot 1.
    form.CheckListBoxInfo.items[1].checked = true;
    form.ComboBoxSizes.SetItemIndex(unit);
    DeriveSettings(form, s);
    EXPECT_EQ(s.ColumnHeaders[1], header);
  }
}

TEST(DeriveSettings, UpperCaseStartFolderKeepsTheFolderRead) {
  FormMain form;
  // Mixed case, Cyrillic and "ё" together show that the upper case goes beyond ASCII.
  form.EditStartDir.text = "/tmp/Папка ё";
  form.CheckBoxDirsUpper.checked = true;
  ReportSettings s;
  DeriveSettings(form, s);
  EXPECT_EQ(s.StartDir, "/TMP/ПАПКА Ё/");
  EXPECT_EQ(s.ScanDir, "/tmp/Папка ё/") << "a case-sensitive file system needs the real name";
}

TEST(DeriveSettings, DelimiterChoices) {
  FormMain form;
  form.EditStartDir.text = "/";
  ReportSettings s;
  const std::pair<form::RadioButton FormMain::*, const char*> cases[] = {
      {&FormMain::RadioButtonSemicolon, ";"},
      {&FormMain::RadioButtonComma, ","},
      {&FormMain::RadioButtonTabulation, "\t"},
      {&FormMain::RadioButtonUserDelimiter, "ж"},
  };
  // Set before the loop, so the three fixed delimiters are seen to ignore it. Of two characters
  // the first is taken whole, both of its UTF-8 bytes.
  form.EditUserDelimiter.text = "жы";
  for (const auto& [button, delimiter] : cases) {
    (form.*button).SetChecked(true);
    DeriveSettings(form, s);
    EXPECT_EQ(s.DelimiterChar, delimiter);
  }
  // The user delimiter button is still pressed from the last round of the loop, so the empty text
  // is what counts, and it gives "?".
  form.EditUserDelimiter.text = "";
  DeriveSettings(form, s);
  EXPECT_EQ(s.DelimiterChar, "?");
}

}  // namespace
}  // namespace kesh
