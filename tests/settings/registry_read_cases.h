// The read rules of the registry object, as a table of values and reads that every backend must
// answer alike: the memory keys, and on Windows the registry itself.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "settings/registry.h"
#include "settings/settings_test_support.h"

namespace kesh::test_support {

enum class Read { kString, kInteger, kBool, kBinary, kIntegerDefault, kExists };

struct ReadCase {
  const char* value;  // name of the value in the fixture's key
  Read read;
  std::string expected;  // the result as text, or the error's message
};

// The outcome of one read as text: strings as they are, numbers in decimal, the two-byte buffer
// (starting as AA BB) in hex.
inline std::string Outcome(const Registry& registry, const ReadCase& c) {
  try {
    switch (c.read) {
      case Read::kString:
        return registry.ReadString(c.value);
      case Read::kInteger:
        return std::to_string(registry.ReadInteger(c.value));
      case Read::kBool:
        return registry.ReadBool(c.value) ? "true" : "false";
      case Read::kIntegerDefault:
        return std::to_string(registry.ReadIntegerDefault(c.value, 77));
      case Read::kExists:
        return registry.ValueExists(c.value) ? "exists" : "missing";
      case Read::kBinary: {
        uint8_t buffer[2] = {0xAA, 0xBB};
        registry.ReadBinaryData(c.value, buffer, 2);
        char text[8];
        std::snprintf(text, sizeof text, "%02x%02x", buffer[0], buffer[1]);
        return text;
      }
    }
  } catch (const RegistryError& error) {
    return error.what();
  }
  return "?";
}

// The values of the key that the reads look at.
inline std::vector<std::pair<std::string, RegValue>> RegistryReadFixture() {
  return {
      {"Text", Str("Фото")},
      {"WithNul", Str(std::string("ab\0cd", 5))},
      {"Expand", {RegType::kExpandString, "%HOME%"}},
      {"EmptyBinary", Bytes("")},
      {"Number", Dword(0xFFFFFFFE)},
      {"Two", Dword(2)},
      {"ShortDword", {RegType::kDword, "\x05"}},
      {"Long", Bytes("12345")},
      {"OneByte", Bytes("\x01")},
      {"TwoBytes", Bytes("\x01\x02")},
      {"ThreeBytes", Bytes("\x01\x02\x03")},
      {"Multi", {RegType::kMultiString, "\x07\x08"}},
  };
}

inline std::vector<ReadCase> RegistryReadCases() {
  return {{"Text", Read::kString, "Фото"},
          {"text", Read::kString, "Фото"},  // value names ignore case
          {"WithNul", Read::kString, "ab"},
          {"Expand", Read::kString, "%HOME%"},
          {"Missing", Read::kString, ""},
          {"EmptyBinary", Read::kString, ""},
          {"Number", Read::kString, "Invalid data type for 'Number'"},
          {"Number", Read::kInteger, "-2"},
          {"ShortDword", Read::kInteger, "5"},
          {"Two", Read::kBool, "true"},
          {"Missing", Read::kInteger, "Failed to get data for 'Missing'"},
          {"Long", Read::kInteger, "Failed to get data for 'Long'"},
          {"Long", Read::kBool, "Failed to get data for 'Long'"},
          {"TwoBytes", Read::kInteger, "Invalid data type for 'TwoBytes'"},
          {"Text", Read::kInteger, "Invalid data type for 'Text'"},
          {"Expand", Read::kBool, "Invalid data type for 'Expand'"},
          {"Multi", Read::kInteger, "Invalid data type for 'Multi'"},
          {"Missing", Read::kIntegerDefault, "77"},
          {"Two", Read::kIntegerDefault, "2"},
          // An existing value of another type is read, and fails, instead of giving the default.
          {"Text", Read::kIntegerDefault, "Invalid data type for 'Text'"},
          {"TwoBytes", Read::kBinary, "0102"},
          {"OneByte", Read::kBinary, "01bb"},
          {"Missing", Read::kBinary, "aabb"},
          {"Multi", Read::kBinary, "0708"},
          {"ThreeBytes", Read::kBinary, "Invalid data type for 'ThreeBytes'"},
          {"Text", Read::kBinary, "Invalid data type for 'Text'"},
          {"Expand", Read::kBinary, "Invalid data type for 'Expand'"},
          {"Two", Read::kBinary, "Invalid data type for 'Two'"},
          {"Long", Read::kExists, "exists"},
          {"Multi", Read::kExists, "exists"},
          {"Missing", Read::kExists, "missing"}};
}

}  // namespace kesh::test_support
