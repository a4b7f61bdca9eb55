// Explorer's verb end to end, on the Windows platform of Qt (an X server under Wine): the
// «Проводник» page adds the verb under the user's classes; its command, with the window program
// (kesharborix.exe) in place of this test's and a folder in place of "%1" as Explorer fills it in,
// opens the window with that folder as its start folder (its start-folder field looks as that of a
// window opened here on the folder does, and not as one on another folder); the page removes the
// verb again. The time from the start to the shown window is printed. And the console's program
// (kesharborix.com) asked for the window starts the window's program.
#include <windows.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/program_paths.h"
#include "platform/shell.h"
#include "settings/memory_registry.h"
#include "support/temp_tree.h"
#include "support/win32/wide.h"
#include "ui/main_window.h"
#include "ui/window_application.h"
#include "window/window_environment.h"

namespace kesh::test_support {
namespace {

constexpr wchar_t kCommandKey[] = L"Software\\Classes\\Folder\\shell\\KeshArborix\\command";

class NoShell : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string&) override { return OpenOutcome::kOpened; }
  bool OpenUrl(const std::string&) override { return true; }
};

std::optional<std::wstring> RegisteredCommand() {
  DWORD size = 0;
  if (::RegGetValueW(HKEY_CURRENT_USER, kCommandKey, nullptr, RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring command(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_CURRENT_USER, kCommandKey, nullptr, RRF_RT_REG_SZ, nullptr,
                     command.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  command.resize(command.find(L'\0'));
  return command;
}

// A window of this process on the folder, shown where the program shows it.
class LocalWindow {
 public:
  explicit LocalWindow(const std::string& folder)
      : window_(store_, shell_, ProcessWindowEnvironment(), {folder}) {
    window_.ShowCentred();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QTest::qWait(300);
  }
  void Click(int page, const char* button) {
    window_.findChild<QTabWidget*>("PageControlMain")->setCurrentIndex(page);
    window_.findChild<QPushButton*>(button)->click();
  }
  // Where the start-folder field is on the screen.
  QRect StartFolderField() const {
    const QWidget* field = window_.findChild<QWidget*>("EditStartDir");
    return QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
  }

 private:
  MemoryRegistry store_;
  NoShell shell_;
  TFormMain window_;
};

constexpr int kExplorerPage = 3;

QImage ScreenAt(const QRect& place) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
      .toImage();
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return different;
}

// A shown window of a process that passes the test, and that process's id.
std::pair<HWND, DWORD> ShownWindowOf(const std::function<bool(DWORD process)>& wanted) {
  struct Search {
    const std::function<bool(DWORD)>& wanted;
    HWND found;
    DWORD process;
  } search{wanted, nullptr, 0};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (!::IsWindowVisible(window) || !search->wanted(owner)) return TRUE;
        search->found = window;
        search->process = owner;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return {search.found, search.process};
}

// The same within 30 seconds; no window when none was shown by then.
std::pair<HWND, DWORD> AwaitShownWindowOf(const std::function<bool(DWORD process)>& wanted) {
  const auto start = std::chrono::steady_clock::now();
  std::pair<HWND, DWORD> shown{nullptr, 0};
  while (shown.first == nullptr &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    QTest::qWait(20);
    shown = ShownWindowOf(wanted);
  }
  return shown;
}

std::wstring ProgramOf(DWORD process) {
  const HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return {};
  std::wstring path(MAX_PATH, L'\0');
  DWORD size = MAX_PATH;
  if (!::QueryFullProcessImageNameW(handle, 0, path.data(), &size)) size = 0;
  ::CloseHandle(handle);
  path.resize(size);
  return path;
}

// Closes the window as its close button does and returns the exit status of its process.
DWORD CloseAndWait(HWND window, HANDLE process) {
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
  DWORD status = 1;
  ::GetExitCodeProcess(process, &status);
  ::CloseHandle(process);
  return status;
}

STARTUPINFOW NoStartUpOptions() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return startup;
}

TEST(ExplorerVerb, ThePageAddsTheVerbThatOpensTheWindowOnTheFolderAndRemovesIt) {
  TempDir dir;
  const std::string folder = dir / "Отчёты и планы";
  const std::string other = dir / "Другая";
  MakeFolder(folder);
  MakeFolder(other);

  LocalWindow(other).Click(kExplorerPage, "ButtonIntegrate");
  const std::optional<std::wstring> registered = RegisteredCommand();
  ASSERT_TRUE(registered);
  const std::wstring this_program = L"\"" + Wide(ProgramFile()) + L"\"";
  EXPECT_EQ(*registered, this_program + L" \"%1\"");

  std::wstring command = *registered;
  command.replace(0, this_program.size(), L"\"" + Wide(KESH_WINDOW_BINARY) + L"\"");
  command.replace(command.find(L"%1"), 2, Wide(folder));
  STARTUPINFOW startup = NoStartUpOptions();
  PROCESS_INFORMATION started{};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
  ::CloseHandle(started.hThread);
  const HWND shown =
      AwaitShownWindowOf([&](DWORD process) { return process == started.dwProcessId; }).first;
  ASSERT_NE(shown, nullptr);
  std::printf("the window showed %lld ms after the start\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count()));
  QTest::qWait(1000);
  QRect field;
  {
    // The place of the field only: the window here is not shown while the screen is read.
    LocalWindow place(folder);
    field = place.StartFolderField();
  }
  QTest::qWait(300);
  const QImage opened = ScreenAt(field);
  EXPECT_EQ(CloseAndWait(shown, started.hProcess), 0u);

  const auto field_of = [&](const std::string& start_folder) {
    LocalWindow window(start_folder);
    return ScreenAt(field);
  };
  const int from_folder = DifferentPixels(opened, field_of(folder));
  const int from_other = DifferentPixels(opened, field_of(other));
  EXPECT_LT(from_folder * 4, from_other) << from_folder << " against " << from_other;

  LocalWindow(other).Click(kExplorerPage, "ButtonRemove");
  EXPECT_FALSE(RegisteredCommand());
}

// The console's program, asked for the window, starts the window's program beside it and returns
// at once, as a window program started from a console does.
TEST(TwoFaces, TheConsoleProgramStartsTheWindowAndReturns) {
  TempDir dir;
  std::set<DWORD> shown_before;
  ShownWindowOf([&](DWORD process) {
    shown_before.insert(process);
    return false;
  });
  std::wstring command = L"\"" + Wide(KESH_CONSOLE_BINARY) + L"\" \"" + Wide(dir.path()) + L"\"";
  STARTUPINFOW startup = NoStartUpOptions();
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
  ::CloseHandle(started.hThread);
  EXPECT_EQ(::WaitForSingleObject(started.hProcess, 10000), WAIT_OBJECT_0);
  DWORD status = 1;
  ::GetExitCodeProcess(started.hProcess, &status);
  ::CloseHandle(started.hProcess);
  EXPECT_EQ(status, 0u);

  const auto [shown, process] = AwaitShownWindowOf([&](DWORD candidate) {
    return !shown_before.contains(candidate) &&
           ProgramOf(candidate).ends_with(L"\\kesharborix.exe");
  });
  ASSERT_NE(shown, nullptr);
  const HANDLE handle =
      ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(CloseAndWait(shown, handle), 0u);
}

}  // namespace
}  // namespace kesh::test_support

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kesh::PrepareWindowApplication();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
