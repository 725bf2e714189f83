#pragma once

#include <string>

#include "generator/SequenceGrid.h"
#include "model/PanelValues.h"

// The edits of the panel that the generator reads, writes or sends the focus to.
enum class PanelEdit { StartNo, DataCount, Increment, Digits, SubAddressMaxCount };

// The text an edit shows for the panel values: its number in decimal. For a host that has no
// edits of its own.
std::string PanelEditText(const PanelValues& panel, PanelEdit edit);

enum class WidthAnswer { Yes, No, Cancel };

// All the generator needs of the window. The window implements it over its controls, the
// command-line generator over a terminal, and the tests to record what happened.
class GeneratorHost {
 public:
  virtual ~GeneratorHost() = default;

  // The preview grid and the two counters above it ("Count:" and "列/行:").
  virtual void SetGrid(const SequenceGrid& grid) = 0;
  virtual void SetDataCountCaption(const std::string& caption) = 0;
  virtual void SetColRowCaption(const std::string& caption) = 0;

  // The panel values as the last panel read left them.
  virtual const PanelValues& Panel() const = 0;
  // Edit texts are code page 932 bytes. Writing one runs its change handler before returning.
  virtual std::string EditText(PanelEdit edit) const = 0;
  virtual void SetEditText(PanelEdit edit, const std::string& text) = 0;
  virtual bool EditEnabled(PanelEdit edit) const = 0;
  virtual void SetFocus(PanelEdit edit) = 0;
  // Reads the controls into the panel values and rebuilds the working setting.
  virtual void ReadPanel() = 0;

  // Messages and the question are UTF-8.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual WidthAnswer AskWidthCorrection(const std::string& text, const std::string& caption) = 0;

  // Lets the window handle the messages that wait, then returns; called often in a long run,
  // so it must be cheap when nothing waits.
  virtual void ProcessMessages() = 0;
};
