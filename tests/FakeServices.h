#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <deque>
#include <string>
#include <vector>

#include "toolkit/AllocationFault.h"
#include "toolkit/Services.h"

// Services that record every message and answer questions from a queue. A question nobody
// expected fails the test instead of waiting for a click that never comes.
class FakeServices : public Services {
 public:
  struct Question {
    std::string text;
    std::string caption;
  };

  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<Question> questions;
  std::deque<QuestionAnswer> answers;
  std::deque<std::string> fileNames;  // answers of the file dialogs; empty for a cancel
  std::optional<std::string> clipboard;
  int busyCursors = 0;  // shown and not yet put back
  int pumps = 0;
  bool terminated = false;
  std::string exeName = "/opt/tallymint/bin/tallymint";
  // When set, a copy goes to these services' clipboard, the real one, and `clipboard` stays
  // as it was.
  Services* realClipboard = nullptr;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  QuestionAnswer AskOkCancel(const std::string& text, const std::string& caption) override {
    return Answer(text, caption);
  }
  QuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
    return Answer(text, caption);
  }
  void ShowError(const std::string& message) override { errors.push_back(message + "."); }

  std::unique_ptr<ClipboardText> NewClipboardText() override {
    if (realClipboard != nullptr) return realClipboard->NewClipboardText();
    return std::make_unique<StringClipboard>();
  }
  void SetClipboard(std::unique_ptr<ClipboardText> text) override {
    if (realClipboard != nullptr) return realClipboard->SetClipboard(std::move(text));
    clipboard = static_cast<StringClipboard&>(*text).text;
  }
  std::optional<std::string> OpenFileName(const std::string&, const std::string&) override {
    return NextFileName();
  }
  std::optional<std::string> SaveFileName(const std::string&, const std::string&) override {
    return NextFileName();
  }
  void SetBusyCursor(bool busy) override { busyCursors += busy ? 1 : -1; }
  void ProcessMessages() override {
    ++pumps;
    QCoreApplication::processEvents();
  }
  void Terminate() override { terminated = true; }
  std::string ExeName() const override { return exeName; }

 private:
  // Sized up front as the real one is, by way of the seam that lets a test run out of memory.
  struct StringClipboard : ClipboardText {
    std::string text;
    void Write(const char* data, size_t size) override { text.append(data, size); }
    bool KeepsText() const override { return true; }
    void Reserve(int64_t size) override {
      CheckAllocation();
      text.reserve(text.size() + static_cast<size_t>(size));
    }
  };

  QuestionAnswer Answer(const std::string& text, const std::string& caption) {
    questions.push_back({text, caption});
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return QuestionAnswer::Cancel;
    }
    QuestionAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> NextFileName() {
    if (fileNames.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    std::string name = fileNames.front();
    fileNames.pop_front();
    if (name.empty()) return std::nullopt;
    return name;
  }
};
