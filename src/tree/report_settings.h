// The options of one build, read-only while the build runs: the scanner and every writer take
// their options from here and nowhere else. All texts are UTF-8; names from the file system keep
// their raw bytes.
//
// The choices are typed. The window's lists and the store hold them as numbers (the index of the
// selected item, -1 when none is selected); OptionFromIndex is the one place where such a number
// becomes an option, and every number outside an option's items becomes its kNone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace kesh {

// kJson is nested JSON; kNcdu is the export that ncdu and gdu read (JSON too).
enum class ResultKind : uint8_t { kTree, kFlat, kHtml, kJson, kNcdu };

// The order of a folder's entries; files and folders are ordered each on their own. kNone (no
// item chosen) keeps the reading order, but a reversed kNone mirrors it, as kReadOrder never is.
enum class SortOrder : uint8_t { kReadOrder, kName, kSize, kCreationTime, kLastWriteTime, kNone };

// The path in front of names in flat lists and HTML pages, and how the start folder's own line
// reads; kNone writes the start folder as it is and the paths in full.
enum class PathForm : uint8_t { kFull, kFromStartDir, kFromDriveRoot, kNone };

enum class Quoting : uint8_t { kNever, kDynamic, kAlways, kNone };

// The unit of the size column; kNone writes no number at all.
enum class SizeScale : uint8_t { kBytes, kKilobytes, kMegabytes, kNone };

enum class ColumnKind : uint8_t { kNone, kName, kSize, kCreationTime, kLastWriteTime, kAttributes };

inline constexpr int kColumnSlots = 5;

// The option a stored or selected number stands for: the items in their order from 0, every other
// number kNone.
template <typename Option>
constexpr Option OptionFromIndex(int32_t index) {
  constexpr auto none = static_cast<int32_t>(Option::kNone);
  return index >= 0 && index < none ? static_cast<Option>(index) : Option::kNone;
}

struct ReportSettings {
  std::string
      StartDir;  // always ends in "/"; upper-cased with DirsUpper (the text the report shows)
  std::string ScanDir;     // the start folder as typed, with its "/" (relative where too long)
  std::string StartDrive;  // the drive part of the start folder, in the case StartDir shows
  int32_t MaxLevel = 255;
  std::string FileMask = "*.*";
  std::vector<std::string> MaskList;
  // Names of files and folders left out, wherever they stand; empty leaves out nothing.
  std::string ExcludeMask;
  std::vector<std::string> ExcludeList;
  std::string FilePref;
  bool IncludeFiles = true;
  bool IncludeDirs = true;
  bool DirsUpper = false;
  bool FilesLower = false;
  // Of the tree and the flat list; an HTML page is in UTF-8 or else in Windows-1251.
  CodePage ResultCodePage = CodePage::kWin1251;
  ResultKind ResultType = ResultKind::kTree;
  bool PseudoGraph = false;
  bool SkipHidden = false;
  bool SkipEmptyDirs = false;
  bool HideStartDir = false;
  PathForm PathMode = PathForm::kFull;
  std::string DelimiterChar = ";";  // one character (UTF-8)
  SortOrder SortMode = SortOrder::kName;
  bool ReverseSort = false;
  SizeScale SizeUnit = SizeScale::kBytes;
  // A file of several hard links counts once in folder totals: where it is first met in walk
  // order.
  bool LinksOnce = false;
  // Sizes are the bytes allocated on the device rather than the apparent ones.
  bool DiskUsage = false;
  int32_t SizePrecision = 1;  // 0..3
  Quoting QuoteMode = Quoting::kNever;
  std::string DirSizeSubstitute;
  std::string DateTimeFormat;
  bool ShowHeaders = false;
  bool TitleTextOn = true;
  std::string TitleText;
  bool TitleStartDir = true;
  bool HtmlCatalog = false;  // an HTML page is the catalogue that folds and searches
  std::array<ColumnKind, kColumnSlots> ColumnKinds{};
  std::array<std::string, kColumnSlots> ColumnHeaders{};
  std::array<bool, kColumnSlots> ColumnSeparated{};

  // Whether any slot shows the given column kind.
  bool Shows(ColumnKind kind) const;
  // Whether the walk writes a line for an entry of this kind.
  bool Lists(bool is_dir) const { return is_dir ? IncludeDirs : IncludeFiles; }
};

}  // namespace kesh
