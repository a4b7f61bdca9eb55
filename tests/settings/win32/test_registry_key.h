// A key of the real registry of its own for one test, below HKEY_CURRENT_USER, removed with
// everything below it at the end; tests that run at once never share one.
#pragma once

#include <windows.h>

#include <string>

namespace kesh::test_support {

class TestRegistryKey {
 public:
  TestRegistryKey() {
    static int counter = 0;
    path_ = L"Software\\KeshArborix tests\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter++);
    ::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key_, nullptr);
  }
  ~TestRegistryKey() {
    ::RegCloseKey(key_);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  TestRegistryKey(const TestRegistryKey&) = delete;
  TestRegistryKey& operator=(const TestRegistryKey&) = delete;

  HKEY get() const { return key_; }

 private:
  std::wstring path_;
  HKEY key_ = nullptr;
};

// A value as the registry holds it below key, read with the system's own call: its type and data
// (texts as UTF-16 bytes with their closing NUL). Type REG_NONE with no data when it is missing.
struct RawValue {
  DWORD type = REG_NONE;
  std::string data;
};

inline RawValue ReadRaw(HKEY key, const std::wstring& subkey, const std::wstring& name) {
  RawValue value;
  DWORD size = 0;
  if (::RegGetValueW(key, subkey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                     nullptr, &size) != ERROR_SUCCESS)
    return {};
  value.data.resize(size);
  ::RegGetValueW(key, subkey.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.data.data(), &size);
  value.data.resize(size);
  return value;
}

// UTF-16 bytes of an ASCII text with the closing NUL, as REG_SZ data holds it.
inline std::string Utf16Data(const std::string& ascii) {
  std::string data;
  for (const char c : ascii) data += {c, '\0'};
  return data + std::string(2, '\0');
}

}  // namespace kesh::test_support
