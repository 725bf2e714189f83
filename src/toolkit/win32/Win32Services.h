#pragma once

#include "toolkit/Services.h"
#include "toolkit/win32/Win32Api.h"
#include "toolkit/win32/Win32ClipboardOwner.h"

// The services over the system's message boxes, clipboard, common file dialogs, cursor and
// message loop. Boxes and dialogs are modal over the form.
class Win32Services : public Services {
 public:
  // The application's title is the caption of its messages and error box.
  Win32Services(HWND form, std::string title) : form_(form), title_(std::move(title)) {}

  void ShowMessage(const std::string& text) override;
  QuestionAnswer AskOkCancel(const std::string& text, const std::string& caption) override;
  QuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
  void ShowError(const std::string& message) override;
  std::unique_ptr<ClipboardText> NewClipboardText() override;
  // Throws when the clipboard stays held by another program, or refuses the text.
  void SetClipboard(std::unique_ptr<ClipboardText> text) override;
  std::optional<std::string> OpenFileName(const std::string& filter,
                                          const std::string& defaultExtension) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& defaultExtension) override;
  void SetBusyCursor(bool busy) override;
  void ProcessMessages() override;
  void Terminate() override;
  std::string ExeName() const override;

  // The form asks on WM_SETCURSOR, so that no control puts its own cursor back meanwhile.
  static bool Busy();
  // The session is ending: the boxes and dialogs open are cancelled, and from now on every box
  // answers at once as its cancel would, unseen, so that nothing holds the end up.
  static void EndSession();

 private:
  int Box(const std::string& text, const std::string& caption, UINT type);
  std::optional<std::string> FileName(bool save, const std::string& filter,
                                      const std::string& defaultExtension);

  HWND form_;
  std::string title_;
  Win32ClipboardOwner clipboardOwner_;
};

// "description|pattern|..." as the program writes a filter, in the dialogs' NUL-separated form.
std::wstring Win32FileFilter(const std::string& filter);
