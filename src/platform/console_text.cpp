/*
 * Formats in two passes, measuring and then filling, and hands the text to WriteText; an empty or
 * failed measurement writes nothing.
 */
#include <cstdarg>
#include <string>

#include "platform/console.h"

namespace kesh {

void PrintText(std::FILE* stream, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list measuring;
  // Measuring uses up its list, so it gets a copy and the second pass the original.
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    WriteText(stream, text);
  }
  va_end(arguments);
}

}  // namespace kesh
