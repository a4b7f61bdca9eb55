// Shared pieces of the settings tests: an environment variable set for one test (from
// support/), a message host that records what it was asked to show, and short ways to spell values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/message_host.h"
#include "settings/reg_key.h"
#include "support/scoped_env.h"

namespace kesh::test_support {

class RecordingHost : public form::MessageHost {
 public:
  void ShowError(const std::string& text, const std::string& reason) override {
    errors.push_back(text + reason);
  }
  bool AskConfirmation(const std::string&) override { return true; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowException(const std::string& message) override { errors.push_back(message); }

  std::vector<std::string> errors;
  std::vector<std::string> messages;
};

inline RegValue Str(std::string text) { return {RegType::kString, std::move(text)}; }
inline RegValue Dword(uint32_t number) {
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return {RegType::kDword, data};
}
inline RegValue Bytes(std::string data) { return {RegType::kBinary, std::move(data)}; }

// UTF-16LE with its byte-order mark, as the registry editor on Windows exports; from ASCII and
// two-byte UTF-8 text (Cyrillic).
inline std::string Utf16LeWithBom(std::string_view utf8) {
  std::string bytes = "\xFF\xFE";
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned code = static_cast<unsigned char>(utf8[i]);
    if (code >= 0xC0) code = ((code & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    bytes += static_cast<char>(code & 0xFF);
    bytes += static_cast<char>(code >> 8);
  }
  return bytes;
}

}  // namespace kesh::test_support
