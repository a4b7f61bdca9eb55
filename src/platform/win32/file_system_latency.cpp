#include "platform/file_system_latency.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace kesh {

bool IsOnLatencyBoundFileSystem(const std::string& folder) {
  // The path as the user wrote it: GetDriveTypeW takes its volume root in the same form.
  const std::wstring path = win32::WideFromUtf8(folder);
  wchar_t volume[MAX_PATH + 1];
  if (!::GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1)) return false;
  return ::GetDriveTypeW(volume) == DRIVE_REMOTE;
}

}  // namespace kesh
