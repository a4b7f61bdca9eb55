// End-to-end under Wine: kesharborix.com run on real folders, with the presets in the real (Wine)
// registry; whole result files compared. Wine's own facts show where they reach a report: the
// creation time is the write time, and names with a leading "." are hidden. The times are UTC
// (tools/test-windows), the user Russian.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/worked_example.h"
#include "support/run_program.h"
#include "support/temp_tree.h"
#include "support/win32/wide.h"

namespace kesh::test_support {
namespace {

using ::testing::HasSubstr;

const std::string kBinary = KESH_BINARY;
constexpr const char* kDate = "04.03.2021 05:06:07";
const std::wstring kStore = L"Software\\Ostrevan\\KeshArborix";

// The store of the user under its original key, emptied before and after each test.
class StoredPresets {
 public:
  StoredPresets() { Clear(); }
  ~StoredPresets() { Clear(); }

  void Set(const std::wstring& subkey, const std::wstring& name, const std::wstring& text) {
    Put(subkey, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }
  void Set(const std::wstring& subkey, const std::wstring& name, DWORD number) {
    Put(subkey, name, REG_DWORD, &number, sizeof number);
  }
  void SetBytes(const std::wstring& subkey, const std::wstring& name, std::string bytes) {
    Put(subkey, name, REG_BINARY, bytes.data(), bytes.size());
  }

 private:
  static void Clear() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kStore.c_str()); }
  static void Put(const std::wstring& subkey, const std::wstring& name, DWORD type,
                  const void* data, size_t size) {
    const std::wstring key = subkey.empty() ? kStore : kStore + L"\\" + subkey;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), type, data,
                      static_cast<DWORD>(size));
  }
};

class WindowsCli : public WorkedExampleTest {
 protected:
  WindowsCli() : WorkedExampleTest('\\') {}
};

TEST_F(WindowsCli, TheWorkedExampleInBothBranchStyles) {
  EXPECT_EQ(Build({}), WorkedExampleTree(work_ + "\\", false));
  EXPECT_EQ(Build({"CodePage=1"}), WorkedExampleTree(work_ + "\\", true));
}

// The attribute column shows the bits as Windows keeps them: Wine marks every file for archiving,
// a read-only file read-only, and a name with a leading "." hidden; folders carry their own bit.
TEST_F(WindowsCli, TheAttributeColumnShowsTheSystemsOwnBits) {
  const std::string folder = dir_ / "Attributes";
  MakeFile(folder + "\\plain.txt", 1);
  MakeFile(folder + "\\.dotted", 1);
  MakeFile(folder + "\\locked.txt", 1);
  MakeFolder(folder + "\\sub");
  ASSERT_TRUE(::SetFileAttributesW(Wide(folder + "\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  const ProgramResult result =
      Run({"--build", "--flat", "--set", "ShowInfoSize=0,1", "--set", "ShowInfoCTime=0,2", "--set",
           "ShowInfoMTime=0,3", "--set", "ShowInfoAttr=1,4", "-o", out_, folder});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(out_),
            Crlf({folder + "\\;~~~~~D", folder + "\\.dotted;~H~A~~", folder + "\\locked.txt;R~~A~~",
                  folder + "\\plain.txt;~~~A~~", folder + "\\sub;~~~~~D"}));
}

// Names the ANSI code page of an English Windows lacks, on the command line and in the folder, in
// each of the report's code pages.
TEST_F(WindowsCli, CyrillicNamesInEveryCodePage) {
  const std::string folder = dir_ / "Папка с отчётами";
  MakeFile(folder + "\\Ёлка.txt", 1);
  const std::string lines = Crlf({folder + "\\", "`---Ёлка.txt"});
  const struct {
    const char* code_page;
    std::string report;
  } cases[] = {{"CodePage=0", ToCodePage(lines)},
               {"CodePage=1", ToCodePage(lines, "CP866")},
               {"CodePage=2", lines}};
  for (const auto& c : cases) {
    const ProgramResult result =
        Run({"--build", "--set", c.code_page, "--set", "PseudoGraph=0", "-o", out_, folder});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadFile(out_), c.report) << c.code_page;
  }
}

TEST_F(WindowsCli, FlatListWithHeader) {
  MakeFile(dir_ / "Work\\.profile", 1000);  // hidden under Wine
  SetMtime(work_);
  const std::vector<std::string> sets = {"ResultType=1", "ShowHeaders=1", "ShowInfoAttr=0,4",
                                         "SkipHidden=1", "RelativePaths=1"};
  const std::string d = std::string(";") + kDate + ";" + kDate;
  EXPECT_EQ(Build(sets),
            ToCodePage(Crlf({"Название;Размер (б);Время создания;Время изменения", ".\\;150" + d,
                             ".\\a.txt;10" + d, ".\\b.txt;20" + d, ".\\Docs;30" + d,
                             ".\\Docs\\c.doc;30" + d, ".\\Src;90" + d, ".\\Src\\main.c;40" + d,
                             ".\\Src\\Lib;50" + d, ".\\Src\\Lib\\x.h;50" + d})));
  // From the drive root: the drive part is left out.
  const std::string no_drive = work_.substr(2);
  EXPECT_EQ(Build({"ResultType=1", "ShowInfoSize=0,1", "ShowInfoCTime=0,2", "ShowInfoMTime=0,3",
                   "ShowInfoAttr=0,4", "RelativePaths=2", "SkipHidden=1"},
                  {"1"}),
            Crlf({no_drive + "\\", no_drive + "\\a.txt", no_drive + "\\b.txt", no_drive + "\\Docs",
                  no_drive + "\\Src"}));
}

TEST_F(WindowsCli, HtmlPageWithTheStyleSheet) {
  WriteFile(dir_ / "Стиль.css", "td { color: red; }\r\n");
  const std::string page = dir_ / "Страница.htm";
  const ProgramResult result = Run(
      {"--build", "--set", "ResultType=2", "--set", "StylesFile=" + (dir_ / "Стиль.css"), "--set",
       "ShowInfoCTime=0,2", "--set", "ShowInfoAttr=0,4", "--set", "MaxLevel=1", "-o", page, work_});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string html = ReadFile(page);
  EXPECT_THAT(html, HasSubstr("<style type=\"text/css\">\r\n<!--\r\ntd { color: red; }\r\n-->"));
  EXPECT_THAT(html, HasSubstr("<h2 class=\"with_h1\" align=\"center\">" + work_ + "</h2>\r\n"));
  EXPECT_THAT(html, HasSubstr("<tr class=\"even\"><td>" + work_ + "\\a.txt</td><td>10</td><td>" +
                              kDate + "</td>\r\n"));
  EXPECT_THAT(html, HasSubstr("</table>\r\n</div>\r\n</body>\r\n</html>\r\n"));
}

// Standard output is binary: CR LF stays CR LF.
TEST_F(WindowsCli, StandardOutputKeepsTheBytes) {
  const ProgramResult to_stdout = Run({"--build", "-o", "-", work_, "1"});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.out, Crlf({work_ + "\\", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));
}

TEST_F(WindowsCli, TheResultFileInsideTheStartFolderIsLeftOut) {
  const ProgramResult result = Run({"--build", "--set", "MaxLevel=1", work_});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(work_ + "\\Arborix.txt"),
            Crlf({work_ + "\\", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));
  // Named in another case and by a relative path: the same file.
  ProgramOptions in_work;
  in_work.working_dir = work_;
  ASSERT_EQ(Run({"--build", "--set", "MaxLevel=1", "-o", "ARBORIX.TXT", "."}, in_work).status, 0);
  EXPECT_EQ(ReadFile(work_ + "\\Arborix.txt"),
            Crlf({".\\", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));
}

// With the reason in Russian, as the program's messages are: the system's message (Wine's here).
// The JSON form's "error" keeps the C library's text, for its readers.
TEST_F(WindowsCli, AMissingFolderStyleSheetAndResultFolderAreNamedWithTheReason) {
  const ProgramResult missing = Run({"--build", "-o", out_, dir_ / "nowhere"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(ReadFile(out_), Crlf({dir_ / "nowhere\\"}));
  EXPECT_THAT(missing.err, HasSubstr("Не удалось прочитать папку " + (dir_ / "nowhere") +
                                     "\\: Путь не найден\r\n"));
  EXPECT_EQ(Run({"--build", "--json", "-o", out_, dir_ / "nowhere"}).status, 3);
  EXPECT_THAT(ReadFile(out_), HasSubstr("\"error\":\"No such file or directory\""));

  const ProgramResult no_folder = Run({"--build", "-o", dir_ / "no folder\\r.txt", work_});
  EXPECT_EQ(no_folder.status, 1);
  EXPECT_THAT(no_folder.err, HasSubstr("Не могу открыть файл-результат на запись!"));
  EXPECT_THAT(no_folder.err, HasSubstr("Причина: Путь не найден\r\n"));

  const ProgramResult no_css =
      Run({"--build", "--set", "ResultType=2", "--set", "StylesFile=" + (dir_ / "none.css"), "-o",
           dir_ / "p.htm", work_});
  EXPECT_EQ(no_css.status, 1);
  EXPECT_THAT(no_css.err, HasSubstr("Не могу открыть CSS-файл на чтение!"));
  EXPECT_THAT(no_css.err, HasSubstr("Причина: Путь не найден\r\n"));
}

// The user's presets in the registry under the original key, written as the original program
// left them; --set goes over the stored values, and nothing is written back.
TEST_F(WindowsCli, APresetFromTheRegistryWithTheCommandLineOverIt) {
  StoredPresets store;
  const std::wstring named = L"NamedSettings\\Список";
  store.Set(named, L"StartDir", Wide(work_ + "\\"));
  store.Set(named, L"ResultFile", Wide(dir_ / "stored.txt"));
  store.Set(named, L"ResultType", 1);
  store.Set(named, L"ShowHeaders", 1);
  store.Set(named, L"RelativePaths", 1);
  for (const wchar_t* column :
       {L"ShowInfoSize", L"ShowInfoCTime", L"ShowInfoMTime", L"ShowInfoAttr"})
    store.SetBytes(named, column, std::string(2, '\0'));
  store.SetBytes(named, L"ShowInfoSize", std::string("\0\1", 2));
  store.SetBytes(named, L"ShowInfoCTime", std::string("\0\2", 2));
  store.SetBytes(named, L"ShowInfoMTime", std::string("\0\3", 2));
  store.SetBytes(named, L"ShowInfoAttr", std::string("\0\4", 2));
  store.Set(L"", L"MaxLevel", L"1");

  const ProgramResult list = Run({"--list-presets"});
  EXPECT_EQ(list.out, "<без названия>\nСписок\n");
  ProgramResult result = Run({"--build", "--preset", "список", "--set", "MaxLevel=1"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "stored.txt"),
            ToCodePage("Название\r\n") + ".\\\r\n.\\a.txt\r\n.\\b.txt\r\n.\\Docs\r\n.\\Src\r\n");
  result = Run(
      {"--build", "--preset", "Список", "--set", "ShowHeaders=0", "-o", out_, dir_ / "Work\\Src"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(out_), ".\\\r\n.\\main.c\r\n.\\Lib\r\n.\\Lib\\x.h\r\n");

  // The unnamed preset: its stored depth applies.
  result = Run({"--build", "--preset", "", "-o", out_, work_});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadFile(out_), Crlf({work_ + "\\", "|---a.txt", "|---b.txt", "|---Docs", "`---Src"}));

  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, (kStore + L"\\" + named).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD values = 0;
  ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  EXPECT_EQ(values, 9u);  // as stored
}

// A copy of the program in a folder of its own, run from there: the style sheet beside it.
TEST_F(WindowsCli, ACopiedProgramFindsItsStyleSheetBesideItself) {
  const std::string folder = dir_ / "Программа";
  MakeFolder(folder);
  const std::string program = folder + "\\kesharborix.com";
  ASSERT_TRUE(::CopyFileW(Wide(kBinary).c_str(), Wide(program).c_str(), FALSE));
  WriteFile(folder + "\\KeshArborix.css", "body { }\r\n");
  StoredPresets store;
  store.Set(L"", L"ResultType", 2);
  ProgramOptions in_folder;
  in_folder.working_dir = folder;
  const ProgramResult result =
      RunProgram(program, {"--build", "--preset", "", "-o", "report.htm", work_}, in_folder);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(ReadFile(folder + "\\report.htm"), HasSubstr("<!--\r\nbody { }\r\n-->"));
}

// The screen of this process's console, line by line, trailing blanks left out.
std::wstring ConsoleScreen() {
  const HANDLE screen = ::GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(screen, &info)) return {};
  std::wstring text;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, line.data(), info.dwSize.X, {0, row}, &read);
    line.erase(line.find_last_not_of(L' ') + 1);
    text += line + L"\n";
  }
  return text;
}

void ClearConsole() {
  const HANDLE screen = ::GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  ::GetConsoleScreenBufferInfo(screen, &info);
  DWORD written = 0;
  ::FillConsoleOutputCharacterW(screen, L' ', info.dwSize.X * info.dwSize.Y, {0, 0}, &written);
  ::SetConsoleCursorPosition(screen, {0, 0});
}

// Runs the program on this process's console, its standard streams the console's own; its exit
// status.
DWORD RunOnConsole(const std::string& arguments) {
  std::wstring command = L"\"" + Wide(kBinary) + L"\" " + Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return ~0u;
  ::WaitForSingleObject(process.hProcess, 30000);
  DWORD status = ~0u;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return status;
}

// On a console the names of the presets and the messages on standard error read as they were
// written, whatever the console's code page; the program gives the console its code page back.
TEST(WindowsCliConsole, PresetNamesAndMessagesReadInEveryCodePage) {
  StoredPresets store;
  store.Set(L"NamedSettings\\Отчёт о папках", L"ResultType", 1);
  ::FreeConsole();
  ASSERT_TRUE(::AllocConsole());
  for (const UINT code_page : {866u, 1251u, 437u}) {
    SCOPED_TRACE(code_page);
    ASSERT_TRUE(::SetConsoleOutputCP(code_page));
    ClearConsole();
    EXPECT_EQ(RunOnConsole("--list-presets"), 0u);
    EXPECT_EQ(RunOnConsole("--нет-такого"), 2u);
    const std::wstring screen = ConsoleScreen();
    EXPECT_NE(screen.find(L"Отчёт о папках\n"), std::wstring::npos) << Utf8(screen);
    EXPECT_NE(screen.find(L"kesharborix: неизвестный параметр --нет-такого\n"), std::wstring::npos)
        << Utf8(screen);
    EXPECT_EQ(::GetConsoleOutputCP(), code_page);
  }
  ::FreeConsole();
}

TEST(WindowsCliUsage, VersionHelpAndErrors) {
  const ProgramResult version = RunProgram(kBinary, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "KeshArborix 1.8\n");
  const ProgramResult help = RunProgram(kBinary, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("--list-presets"));
  // Windows' own examples, and where the presets are kept.
  EXPECT_THAT(help.out, HasSubstr("-o - C:\\src\n"));
  EXPECT_THAT(help.out, HasSubstr("HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix"));
  const ProgramResult wrong = RunProgram(kBinary, {"--build", "--set", "NoSuchValue=1"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_THAT(wrong.err, HasSubstr("NoSuchValue"));
}

}  // namespace
}  // namespace kesh::test_support
