// A table of texts and the results an operation on texts must give for them.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

namespace kesh::test_support {

struct TextCase {
  const char* input;
  const char* expected;
};

inline void ExpectEach(std::string (*operation)(std::string_view), const TextCase* begin,
                       const TextCase* end) {
  for (const TextCase* test = begin; test != end; ++test) {
    SCOPED_TRACE(std::string("\"") + test->input + "\"");
    EXPECT_EQ(operation(test->input), test->expected);
  }
}

}  // namespace kesh::test_support
