/*
 * Sets or unsets one environment variable while an object lives and restores the earlier state in
 * its destructor. Objects for the same name must end in the reverse order of their creation, or an
 * outdated value is what remains.
 */
#include "support/scoped_env.h"

#include <cstdlib>
#include <utility>

#include "support/win32/wide.h"

namespace kesh::test_support {

namespace {

// Both the process's environment and the C runtime's copy of it.
void SetOrUnset(const std::string& name, const std::optional<std::string>& value) {
  const std::wstring wide_name = Wide(name);
  const std::wstring wide_value = value ? Wide(*value) : std::wstring();
  ::SetEnvironmentVariableW(wide_name.c_str(), value ? wide_value.c_str() : nullptr);
  ::_wputenv_s(wide_name.c_str(), wide_value.c_str());
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // A variable that was not set leaves old_ empty, and the destructor then unsets it again.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  SetOrUnset(name_, value);
}

ScopedEnv::~ScopedEnv() { SetOrUnset(name_, old_); }

}  // namespace kesh::test_support
