#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "generator/Generator.h"
#include "model/PanelValues.h"
#include "platform/IntegerText.h"

// A generator host that plays the panel and records what the generator did to the window.
// Edit texts follow the panel values unless a test sets one; questions are answered from a queue
// and an unexpected question fails the test instead of hanging.
class RecordingHost : public GeneratorHost {
 public:
  explicit RecordingHost(const PanelValues& panel) : panel_(panel) { ReadPanel(); }

  SEQ_SETTING current;
  SequenceGrid grid;
  std::string dataCount = "-";
  std::string colRow = "--/--";
  std::vector<std::string> messages;
  std::vector<std::string> questions;  // text, then caption
  std::deque<WidthAnswer> answers;
  std::vector<PanelEdit> focus;
  std::map<PanelEdit, std::string> texts;  // edit texts set by the test or the generator
  std::map<PanelEdit, bool> disabled;
  int readPanelCalls = 0;
  int pumpCalls = 0;
  int gridsSet = 0;

  PanelValues& panel() { return panel_; }

  void SetGrid(const SequenceGrid& g) override {
    grid = g;
    ++gridsSet;
  }
  void SetDataCountCaption(const std::string& caption) override { dataCount = caption; }
  void SetColRowCaption(const std::string& caption) override { colRow = caption; }
  const PanelValues& Panel() const override { return panel_; }
  std::string EditText(PanelEdit edit) const override {
    if (auto found = texts.find(edit); found != texts.end()) return found->second;
    return PanelEditText(panel_, edit);
  }
  void SetEditText(PanelEdit edit, const std::string& text) override { texts[edit] = text; }
  bool EditEnabled(PanelEdit edit) const override {
    auto found = disabled.find(edit);
    return found == disabled.end() || !found->second;
  }
  void SetFocus(PanelEdit edit) override { focus.push_back(edit); }
  void ReadPanel() override {
    ++readPanelCalls;
    if (auto digits = texts.find(PanelEdit::Digits); digits != texts.end()) {
      panel_.Digits = StrToIntDef(digits->second, 0);
    }
    current = RecordFromPanel(panel_);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  WidthAnswer AskWidthCorrection(const std::string& text, const std::string& caption) override {
    questions.push_back(text);
    questions.push_back(caption);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return WidthAnswer::Cancel;
    }
    WidthAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ProcessMessages() override { ++pumpCalls; }

  // The copy as the window runs it: read the panel, generate, again after a width correction.
  GenerateResult Copy(std::string& text) {
    GenerateResult result;
    do {
      text.clear();
      StringSink sink(text);
      ReadPanel();
      result = Generate(current, true, *this, &sink);
    } while (result == GenerateResult::Retry);
    return result;
  }

  GenerateResult Preview() {
    ReadPanel();
    return Generate(current, false, *this, nullptr);
  }

 private:
  PanelValues panel_;
};
