/*
 * Changes an environment variable for the guard's lifetime and then restores its former state, so
 * nested guards on one name must end in reverse order.
 */
#include "support/scoped_env.h"

#include <stdlib.h>

#include <utility>

namespace kesh::test_support {

namespace {

void SetOrUnset(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before the change, as setenv may invalidate the pointer from getenv.
  if (const char* old = ::getenv(name_.c_str())) old_ = old;
  SetOrUnset(name_, value);
}

ScopedEnv::~ScopedEnv() { SetOrUnset(name_, old_); }

}  // namespace kesh::test_support
