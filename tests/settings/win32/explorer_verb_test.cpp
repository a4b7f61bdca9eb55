// Explorer's verb on folders, in the registry of the current user: the command that starts the
// program with the folder as its first argument, whatever blanks and letters the paths hold.
#include <windows.h>

#include <shellapi.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/folder_action.h"
#include "settings/registry.h"
#include "settings/win32/test_registry_key.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

using ::testing::ElementsAre;

const std::wstring kVerb = L"Software\\Classes\\Folder\\shell\\KeshArborix";

std::vector<std::string> ArgumentsOf(const std::wstring& command_line) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(command_line.c_str(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(words[i]));
  ::LocalFree(words);
  return arguments;
}

// Read back from HKEY_CURRENT_USER itself: Wine does not show it in HKEY_CLASSES_ROOT.
TEST(ExplorerVerbTest, TheCommandStartsTheProgramWithTheChosenFolder) {
  const std::string program = "C:\\Program Files\\Кеш Арборикс\\kesharborix.exe";
  FolderActions actions(FolderActions::Places::FromEnvironment());
  actions.Install("C:\\old place\\kesharborix.exe");
  actions.Install(program);  // replaces the command

  const RawValue command = ReadRaw(HKEY_CURRENT_USER, kVerb + L"\\command", L"");
  ASSERT_EQ(command.type, static_cast<DWORD>(REG_SZ));
  const std::wstring text(reinterpret_cast<const wchar_t*>(command.data.data()),
                          command.data.size() / sizeof(wchar_t) - 1);
  EXPECT_EQ(Utf8(text), "\"" + program + "\" \"%1\"");

  // What the shell runs for the folder D:\Мои документы\2024 год.
  std::wstring started = text;
  started.replace(started.find(L"%1"), 2, L"D:\\Мои документы\\2024 год");
  EXPECT_THAT(ArgumentsOf(started), ElementsAre(program, "D:\\Мои документы\\2024 год"));

  actions.Remove();
  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, kVerb.c_str(), 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  actions.Remove();  // nothing there: silent
  EXPECT_EQ(
      ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\Folder\\shell", 0, KEY_READ, &key),
      ERROR_SUCCESS);  // the other verbs' key stays
  ::RegCloseKey(key);
}

}  // namespace
}  // namespace kesh::test_support
