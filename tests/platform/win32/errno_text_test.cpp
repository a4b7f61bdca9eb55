// The reasons of failures as the program gives them on Windows: the system's messages in Russian
// (Wine has them for every code here), trimmed to read after "Причина: ", and the C library's text
// where the system has no message.
#include "platform/errno_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/win32/system_error_text.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

TEST(WindowsErrnoTextTest, TheSystemsRussianMessageTrimmed) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOENT, "Путь не найден"},  // of a missing file as of a missing folder
      {EACCES, "Доступ запрещён"}, {ENOSPC, "Диск полностью заполнен"},
      {EPIPE, "Канал закрыт"},     {EIO, "Ошибка ввода/вывода на устройстве"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(ErrnoText(error), text) << error;
  EXPECT_EQ(win32::SystemErrorText(ERROR_FILE_NOT_FOUND), "Файл не найден");
  EXPECT_EQ(ErrnoText(0), "");
  // No Windows error becomes EDOM; Wine has no message for ERROR_DIRECTORY_NOT_SUPPORTED.
  EXPECT_EQ(ErrnoText(EDOM), std::strerror(EDOM));
  EXPECT_EQ(ErrnoText(EISDIR), std::strerror(EISDIR));
}

// Each errno value a Windows error becomes is told by a code that becomes that value again, and
// every such message reads as a reason: no line end, no closing period.
TEST(WindowsErrnoTextTest, EveryValueIsToldByItsOwnCode) {
  for (const int error : {ENOENT, EACCES, EROFS, ENOTDIR, EISDIR, EEXIST, EMFILE, ENOMEM, ENOSPC,
                          ENAMETOOLONG, ELOOP, EBADF, EPIPE, EAGAIN, EIO}) {
    SCOPED_TRACE(error);
    const DWORD code = win32::Win32FromErrno(error);
    EXPECT_NE(code, DWORD{ERROR_SUCCESS});
    EXPECT_EQ(win32::ErrnoFromWin32(code), error);
    const std::string text = ErrnoText(error);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), '.') << text;
  }
}

}  // namespace
}  // namespace kesh
