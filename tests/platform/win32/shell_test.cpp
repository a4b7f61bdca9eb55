// Opening a document on Windows: a missing file and a type without an application are told apart
// before anything starts; otherwise the application of the type's "open" runs with the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/shell.h"
#include "support/temp_tree.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

// A file type whose "open" copies the opened file beside itself, with ".opened" added. Registered
// in HKEY_CLASSES_ROOT itself: Wine does not merge the user's classes into it.
class TestFileType {
 public:
  TestFileType() {
    Set(L".keshtest", L"KeshArborix.TestType");
    Set(L"KeshArborix.TestType\\shell\\open\\command", L"cmd.exe /c copy \"%1\" \"%1.opened\"");
  }
  ~TestFileType() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".keshtest");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"KeshArborix.TestType");
  }

 private:
  static void Set(const std::wstring& key, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
};

TEST(WindowsShellTest, TellsTheFailuresApartAndOpensWithTheTypesApplication) {
  TempDir temp;
  const std::unique_ptr<DesktopShell> shell = MakeDesktopShell();
  EXPECT_EQ(shell->OpenFile(temp / "missing.txt"), OpenOutcome::kNotFound);
  EXPECT_EQ(shell->OpenFile(""), OpenOutcome::kNotFound);
  WriteFile(temp / "report.kesh-unknown", "x");
  EXPECT_EQ(shell->OpenFile(temp / "report.kesh-unknown"), OpenOutcome::kNoApplication);

  const TestFileType type;
  const std::string report = temp / "Отчёт за год.keshtest";
  WriteFile(report, "report");
  EXPECT_EQ(shell->OpenFile(report), OpenOutcome::kOpened);
  for (int wait = 0; wait < 100 && ReadFile(report + ".opened").empty(); ++wait) ::Sleep(100);
  EXPECT_EQ(ReadFile(report + ".opened"), "report");
}

}  // namespace
}  // namespace kesh::test_support
