/*
 * Takes the window's place in a run: it hands out the panel it was built with, answers each edit
 * with fixed values, drops captions, messages and focus changes, and keeps only the last grid it
 * was given and a count of the turns offered.
 */
#pragma once

#include <string>

#include "generator/Generator.h"
#include "generator/GeneratorHost.h"

// The window's side of a run, with nothing to show: for measuring the generator alone.
class QuietHost : public GeneratorHost {
 public:
  explicit QuietHost(const PanelValues& panel) : panel_(panel) {}
  void SetGrid(const SequenceGrid& grid) override { grid_ = grid; }
  void SetDataCountCaption(const std::string&) override {}
  void SetColRowCaption(const std::string&) override {}
  const PanelValues& Panel() const override { return panel_; }
  std::string EditText(PanelEdit) const override { return "1"; }
  void SetEditText(PanelEdit, const std::string&) override {}
  bool EditEnabled(PanelEdit) const override { return true; }
  void SetFocus(PanelEdit) override {}
  void ReadPanel() override {}
  void ShowMessage(const std::string&) override {}
  // Answers at once, so a run never waits for a person.
  WidthAnswer AskWidthCorrection(const std::string&, const std::string&) override {
    return WidthAnswer::No;
  }
  void ProcessMessages() override { ++pumps; }

  const SequenceGrid& Grid() const { return grid_; }
  int64_t pumps = 0;

 private:
  PanelValues panel_;
  SequenceGrid grid_;
};
