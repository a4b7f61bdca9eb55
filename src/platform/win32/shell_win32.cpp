// The desktop's opener on Windows: the shell's association of the file's type is asked first, so
// that a missing file and a type without an application are told apart, as on Linux; then
// ShellExecuteExW starts the application without waiting for it.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/win32/wide_text.h"

namespace kesh {
namespace {

// The shell's "open" of a file's type has a command.
bool HasApplication(const std::wstring& extension) {
  if (extension.empty()) return false;
  DWORD length = 0;
  const HRESULT result = ::AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_COMMAND,
                                             extension.c_str(), L"open", nullptr, &length);
  return (result == S_OK || result == S_FALSE) && length > 1;
}

// Some shell extensions need COM on the calling thread.
bool ShellOpen(const std::wstring& target) {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool started = ::ShellExecuteExW(&info) != FALSE;
  if (SUCCEEDED(com)) ::CoUninitialize();
  return started;
}

class WindowsShell final : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string& path) override {
    // Absolute, so that nothing in the name can pass for an address or a command.
    std::wstring file = win32::LongPathOf(win32::WideFromUtf8(path));
    const DWORD attributes =
        path.empty() || file.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return OpenOutcome::kNotFound;
    if (file.starts_with(L"\\\\?\\UNC\\")) {
      file.replace(0, 8, L"\\\\");
    } else if (file.starts_with(L"\\\\?\\")) {
      file.erase(0, 4);  // applications are handed the path as users know it
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !HasApplication(win32::WideFromUtf8(ExtractFileExt(path))))
      return OpenOutcome::kNoApplication;
    return ShellOpen(file) ? OpenOutcome::kOpened : OpenOutcome::kNoApplication;
  }

  bool OpenUrl(const std::string& url) override { return ShellOpen(win32::WideFromUtf8(url)); }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<WindowsShell>(); }

}  // namespace kesh
