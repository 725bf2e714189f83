/*
 * Answers the generator from a private copy of the panel. A Yes to the width question comes back
 * as a write to Digits, and ReadPanel then rebuilds the record that Current() hands to the next
 * run.
 */
#include "TerminalHost.h"

#include <cstdio>

#include "CliText.h"
#include "platform/CodePage932.h"
#include "platform/IntegerText.h"
#include "platform/StandardStreams.h"

TerminalHost::TerminalHost(const CliOptions& options, const PanelValues& panel)
    : panel_(panel), width_(options.width), encoding_(options.encoding) {
  // Fills `current_` before the first run asks for it.
  ReadPanel();
}

std::string TerminalHost::EditText(PanelEdit edit) const {
  return PanelEditText(panel_, edit);
}

void TerminalHost::SetEditText(PanelEdit edit, const std::string& text) {
  // The generator writes only the width after a Yes to its question.
  if (edit == PanelEdit::Digits) panel_.Digits = StrToIntDef(text, 0);
}

bool TerminalHost::EditEnabled(PanelEdit edit) const {
  return edit != PanelEdit::SubAddressMaxCount || panel_.SubAddEnable;
}

void TerminalHost::ReadPanel() {
  current_ = RecordFromPanel(panel_);
  // Only the record's copies are converted; `panel_` stays in code page 932, so a repeated
  // ReadPanel never converts twice.
  if (encoding_ == OutputEncoding::Utf8) {
    for (std::string* text :
         {&current_.PrefixStr, &current_.SuffixStr, &current_.SubAddDelimiter}) {
      *text = Cp932ToUtf8Lossy(*text);
    }
  }
}

void TerminalHost::ShowMessage(const std::string& text) {
  WriteStandardError(Message(text));
}

WidthAnswer TerminalHost::AskWidthCorrection(const std::string& text, const std::string& caption) {
  if (width_ == WidthPolicy::Fix) return WidthAnswer::Yes;
  if (width_ == WidthPolicy::Keep) return WidthAnswer::No;
  // Without a terminal nobody can answer, so the run goes on with the width unchanged.
  if (!StandardInputIsTerminal()) {
    WriteStandardError(
        Message("warning: " + caption + ": " + text + "\n(width kept; --fix-width widens it)"));
    return WidthAnswer::No;
  }
  for (;;) {
    WriteStandardError("tallymint-cli: " + caption + ": " + text + " [y]es / [n]o / [c]ancel: ");
    std::string answer;
    // End of input cancels, as asking again would loop forever; other answers, such as "Y" or an
    // empty line, repeat the question.
    if (!ReadStandardInputLine(answer)) return WidthAnswer::Cancel;
    if (answer == "y" || answer == "yes") return WidthAnswer::Yes;
    if (answer == "n" || answer == "no") return WidthAnswer::No;
    if (answer == "c" || answer == "cancel") return WidthAnswer::Cancel;
  }
}
