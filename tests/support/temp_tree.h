// Real folders for tests: a temporary directory removed at the end, with helpers to make files
// and folders with given sizes and modification times.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kesh::test_support {

// A fresh folder, removed at the end with everything in it, at any depth and whatever rights the
// test left on it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's path, without a trailing "/".
  const std::string& path() const { return path_; }
  // path() + "/" + relative (Windows: "\" and the "/" in relative made "\" too).
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};

// 2021-03-04 05:06:07 UTC.
inline constexpr std::time_t kStamp = 1614834367;

// Makes a file (and its missing parent folders) holding size bytes (sparse), with the given
// modification time.
void MakeFile(const std::string& path, int64_t size = 0, std::time_t mtime = kStamp);
// Makes a folder (and missing parents).
void MakeFolder(const std::string& path);
// Sets the modification time of a file or folder without following links.
void SetMtime(const std::string& path, std::time_t mtime = kStamp);
// The whole content of a file.
std::string ReadFile(const std::string& path);
// Writes a file (and its missing parent folders) holding content.
void WriteFile(const std::string& path, std::string_view content);
// Writes a script that its owner may run.
void WriteProgram(const std::string& path, std::string_view script);

// UTF-8 text in Windows-1251 or code page 866, through the C library's converter.
std::string ToCodePage(std::string_view utf8, const char* code_page = "CP1251");

}  // namespace kesh::test_support
