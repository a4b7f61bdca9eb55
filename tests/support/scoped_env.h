// An environment variable set (or unset) for one scope, restored when the scope ends.
#pragma once

#include <optional>
#include <string>

namespace kesh::test_support {

class ScopedEnv {
 public:
  // Sets the variable to value; with no value, unsets it.
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;  // the value before; none when it was not set
};

}  // namespace kesh::test_support
