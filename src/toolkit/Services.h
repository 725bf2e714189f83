#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/TextSink.h"
#include "toolkit/EventDispatch.h"

enum class QuestionAnswer { Ok, Cancel, Yes, No };

// A text bound for the clipboard: written into like any sink, and handed over whole.
class ClipboardText : public TextSink {};

// What the window needs of the application and the desktop. Messages, captions and file names
// are UTF-8.
class Services {
 public:
  virtual ~Services() = default;

  // A modal message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // Questions with a caption and no icon: OK/Cancel, or Yes/No/Cancel.
  virtual QuestionAnswer AskOkCancel(const std::string& text, const std::string& caption) = 0;
  virtual QuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
  // The application's error box: an error icon, the application title as caption, and the
  // message followed by a full stop.
  virtual void ShowError(const std::string& message) = 0;

  // Code page 932 list text, converted for the clipboard as it is written.
  virtual std::unique_ptr<ClipboardText> NewClipboardText() = 0;
  virtual void SetClipboard(std::unique_ptr<ClipboardText> text) = 0;

  // The file dialogs of the preset file; nothing when the user cancels.
  virtual std::optional<std::string> OpenFileName(const std::string& filter,
                                                  const std::string& defaultExtension) = 0;
  virtual std::optional<std::string> SaveFileName(const std::string& filter,
                                                  const std::string& defaultExtension) = 0;

  virtual void SetBusyCursor(bool busy) = 0;
  // Handles the window messages that wait, then returns.
  virtual void ProcessMessages() = 0;
  // Asks the message loop to end; returns at once.
  virtual void Terminate() = 0;
  // The full path of the running executable.
  virtual std::string ExeName() const = 0;
};

// The main window itself.
class TFormWindow {
 public:
  virtual ~TFormWindow() = default;
  // Asked on every way of closing; false keeps the window open.
  std::function<bool()> OnCloseQuery;
  // Told when the session ends with the window open (signing out, shutting down, a restart for
  // updates), where the system ends the program soon after, whatever runs at the time.
  std::function<void()> OnEndSession;

  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // The outer height, frame included.
  virtual int Height() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual int MinHeight() const = 0;
  virtual int MaxHeight() const = 0;
  // Runs the close query, then closes.
  virtual void Close() = 0;
  // Keeps the window above all others, or takes it out of that band, without moving it.
  virtual void SetStayOnTop(bool onTop) = 0;
  // False where the desktop gives a window no way to stay on top (a Wayland compositor).
  virtual bool CanStayOnTop() const { return true; }

 protected:
  // For the back end, on every way of closing: whether OnCloseQuery lets the window close. A
  // query that fails keeps it open, its error shown.
  bool CloseAllowed() {
    bool allowed = false;
    Dispatch([&] { allowed = !OnCloseQuery || OnCloseQuery(); });
    return allowed;
  }
  // For the back end, when the session ends: OnEndSession, its error shown.
  void SessionEnds() {
    Dispatch([&] {
      if (OnEndSession) OnEndSession();
    });
  }
};
