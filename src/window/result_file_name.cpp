#include "window/result_file_name.h"

#include <sys/stat.h>

namespace kesh {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// stat's verdict on a path: 0 when missing, else its mode.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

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
  const mode_t mode = ModeOf(text);
  if (mode != 0 && !S_ISDIR(mode)) return text;
  return FirstCommandLineWord(text);
}

bool FolderOfFileExists(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return true;
  const std::string folder(slash == 0 ? std::string_view("/") : name.substr(0, slash));
  return S_ISDIR(ModeOf(folder));
}

}  // namespace kesh
