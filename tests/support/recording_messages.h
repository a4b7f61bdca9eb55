// A message host that records what it was asked to show and answers every question alike.
#pragma once

#include <string>
#include <vector>

#include "form/message_host.h"

namespace kesh::test_support {

class RecordingMessages : public form::MessageHost {
 public:
  void ShowError(const std::string& text, const std::string&) override { errors.push_back(text); }
  bool AskConfirmation(const std::string& text) override {
    questions.push_back(text);
    return answer_yes;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowException(const std::string& message) override { exceptions.push_back(message); }
  void Beep() override { ++beeps; }

  bool answer_yes = true;
  std::vector<std::string> errors;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> exceptions;
  int beeps = 0;
};

}  // namespace kesh::test_support
