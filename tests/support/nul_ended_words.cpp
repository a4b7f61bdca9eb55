/*
 * Splits bytes at their NULs and keeps empty words: a, NUL, NUL, b gives "a", "" and "b".
 */
#include <algorithm>

#include "support/run_program.h"

namespace kesh::test_support {

std::vector<std::string> NulEndedWords(const std::string& bytes) {
  std::vector<std::string> words;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end =
        std::min(bytes.find('\0', start), bytes.size());  // the last NUL may be missing
    words.push_back(bytes.substr(start, end - start));
    // Steps over the NUL, so a closing one adds no empty word.
    start = end + 1;
  }
  return words;
}

}  // namespace kesh::test_support
