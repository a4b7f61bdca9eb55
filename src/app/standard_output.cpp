/*
 * Writes the program's own texts to standard output and settles at the end whether they arrived.
 * Writes do not report failure to their callers: the first reason is kept in g_write_error, and
 * CloseStandardOutput, called once at exit, reports it and corrects the status.
 */
#include "app/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "app/headless_build.h"
#include "platform/console.h"
#include "platform/errno_text.h"

namespace kesh {

namespace {

int g_write_error = 0;  // errno of the first failed write

}  // namespace

void WriteStandardOutput(std::string_view text) {
  // Cleared so that an old errno is not taken for this write's reason; EIO stands in when none is
  // set.
  errno = 0;
  if (!WriteText(stdout, text) && g_write_error == 0) {
    g_write_error = errno != 0 ? errno : EIO;
  }
}

int CloseStandardOutput(int status) {
  // Read before fclose, after which the stream may not be used.
  const bool failed_before = std::ferror(stdout) != 0;
  errno = 0;
  if (std::fclose(stdout) == 0 && !failed_before) return status;
  const int error = g_write_error != 0 ? g_write_error : errno != 0 ? errno : EIO;
  PrintText(stderr, "kesharborix: ошибка записи в стандартный вывод: %s\n",
            ErrnoText(error).c_str());
  return status == kExitBuilt ? kExitFailed : status;
}

}  // namespace kesh
