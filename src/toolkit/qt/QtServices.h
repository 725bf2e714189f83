#pragma once

#include <QWidget>

#include "toolkit/Services.h"

// The services over Qt's message boxes, clipboard, file dialogs and event loop.
class QtServices : public Services {
 public:
  // Dialogs are modal over this window.
  explicit QtServices(QWidget* window) : window_(window) {}

  void ShowMessage(const std::string& text) override;
  QuestionAnswer AskOkCancel(const std::string& text, const std::string& caption) override;
  QuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
  void ShowError(const std::string& message) override;
  std::unique_ptr<ClipboardText> NewClipboardText() override;
  void SetClipboard(std::unique_ptr<ClipboardText> text) override;
  std::optional<std::string> OpenFileName(const std::string& filter,
                                          const std::string& defaultExtension) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& defaultExtension) override;
  void SetBusyCursor(bool busy) override;
  void ProcessMessages() override;
  void Terminate() override;
  std::string ExeName() const override;

  // The display has gone: from now on messages go to standard error, questions are answered
  // with Cancel and the file dialogs with nothing, as no box can open.
  static void WithoutDisplay();

 private:
  QWidget* window_;
};

// "description|pattern|..." as the program writes a filter, in Qt's "description;;..." form.
QString QtFileFilter(const std::string& filter);
