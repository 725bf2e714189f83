#pragma once

#include <string>

#include "CliOptions.h"
#include "generator/GeneratorHost.h"
#include "model/SeqSetting.h"

// The generator's host without a window: the panel is the command line's, messages go to
// standard error, and the width question is answered by the options or on the terminal.
class TerminalHost : public GeneratorHost {
 public:
  TerminalHost(const CliOptions& options, const PanelValues& panel);

  // The record the run works on, rebuilt by every ReadPanel. With UTF-8 output its texts are
  // already UTF-8: the list is made of whole texts and ASCII, so it comes out converted.
  const SEQ_SETTING& Current() const { return current_; }

  void SetGrid(const SequenceGrid&) override {}
  void SetDataCountCaption(const std::string&) override {}
  void SetColRowCaption(const std::string&) override {}
  const PanelValues& Panel() const override { return panel_; }
  std::string EditText(PanelEdit edit) const override;
  void SetEditText(PanelEdit edit, const std::string& text) override;
  bool EditEnabled(PanelEdit edit) const override;
  void SetFocus(PanelEdit) override {}
  void ReadPanel() override;
  void ShowMessage(const std::string& text) override;
  WidthAnswer AskWidthCorrection(const std::string& text, const std::string& caption) override;
  void ProcessMessages() override {}

 private:
  PanelValues panel_;
  SEQ_SETTING current_;
  WidthPolicy width_;
  OutputEncoding encoding_;
};
