/*
 * Picks the file to open out of a typed text and tells whether the folder of a file name is there.
 */
#include "window/result_file_name.h"

#include "platform/path_kind.h"
#include "platform/paths.h"

namespace kesh {

namespace {

// The cast keeps bytes above 0x7F, such as those of UTF-8 letters, from turning negative and
// counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string FirstCommandLineWord(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::string word;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && IsBlank(c)) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

}  // namespace

std::string ResultFileToOpen(const std::string& text) {
  if (KindOfPath(text) == PathKind::kOther) return text;
  return FirstCommandLineWord(text);
}

bool FolderOfFileExists(std::string_view name) {
  const std::string folder = ExtractFileDir(name);
  return folder.empty() || KindOfPath(folder) == PathKind::kFolder;
}

}  // namespace kesh
