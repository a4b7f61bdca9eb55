// The options of one build, derived from the window before anything is opened, and read-only
// while the build runs: the scanner and every writer take their options from here and nowhere
// else. All texts are UTF-8; names from the file system keep their raw bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kesh {

enum class ResultKind : int32_t { kTree = 0, kFlat = 1, kHtml = 2 };

// Info column kinds of the slots.
enum ColumnKind : uint8_t {
  kColumnNone = 0,
  kColumnName = 1,
  kColumnSize = 2,
  kColumnCTime = 3,
  kColumnMTime = 4,
  kColumnAttr = 5,
};

inline constexpr int kColumnSlots = 5;

// Orders of a folder's entries (files and folders are ordered each on their own).
enum SortKind : int32_t {
  kSortNone = 0,
  kSortName = 1,
  kSortSize = 2,
  kSortCreationTime = 3,
  kSortLastWriteTime = 4,
};

struct ReportSettings {
  std::string StartDir;  // always ends in "/"; upper-cased with DirsUpper (the text the report shows)
  std::string ScanDir;   // the start folder as typed, with its "/": the folder actually read
  std::string StartDrive;  // the drive part of the start folder, in the case StartDir shows
  int32_t MaxLevel = 255;
  std::string FileMask = "*.*";
  std::vector<std::string> MaskList;
  std::string FilePref;
  bool IncludeFiles = true;
  bool IncludeDirs = true;
  bool DirsUpper = false;
  bool FilesLower = false;
  bool DosCodePage = false;
  int32_t ResultType = 0;  // a ResultKind value
  bool PseudoGraph = false;
  bool SkipHidden = false;
  bool SkipEmptyDirs = false;
  bool HideStartDir = false;
  int32_t PathMode = 0;       // 0 full, 1 from the start folder, 2 from the drive root, -1 none
  std::string DelimiterChar = ";";  // one character (UTF-8)
  int32_t SortMode = 1;       // a SortKind value; -1 or any other sorts nothing
  bool ReverseSort = false;
  int32_t SizeUnit = 0;       // 0 bytes, 1 kilobytes, 2 megabytes, -1 none
  int32_t SizePrecision = 1;  // 0..3
  int32_t QuoteMode = 0;      // 0 never, 1 dynamic, 2 always, -1 none
  std::string DirSizeSubstitute;
  std::string DateTimeFormat;
  bool ShowHeaders = false;
  bool TitleTextOn = true;
  std::string TitleText;
  bool TitleStartDir = true;
  std::array<uint8_t, kColumnSlots> ColumnKinds{};
  std::array<std::string, kColumnSlots> ColumnHeaders{};
  std::array<bool, kColumnSlots> ColumnSeparated{};

  ResultKind Kind() const { return static_cast<ResultKind>(ResultType); }
  bool IsTree() const { return ResultType == 0; }
  bool IsFlat() const { return ResultType == 1; }
  bool IsHtml() const { return ResultType == 2; }
  // Whether any slot shows the given column kind.
  bool Shows(ColumnKind kind) const;
};

}  // namespace kesh
