#include "toolkit/win32/Win32Services.h"

#include <commdlg.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/SettingLocation.h"
#include "toolkit/HandlerError.h"
#include "toolkit/win32/Win32ClipboardText.h"
#include "toolkit/win32/Win32MessageLoop.h"
#include "toolkit/win32/Win32Text.h"

namespace {

int busyDepth = 0;
bool sessionEnding = false;
constexpr char kClipboardBusy[] = "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません。";

// The system's boxes and the file dialogs are of the dialog class.
BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  wchar_t className[16];
  if (GetClassNameW(window, className, 16) > 0 && std::wstring_view(className) == L"#32770") {
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

}  // namespace

std::wstring Win32FileFilter(const std::string& filter) {
  std::wstring wide = WideFromUtf8(filter);
  for (wchar_t& c : wide) {
    if (c == L'|') c = L'\0';
  }
  wide.push_back(L'\0');
  wide.push_back(L'\0');
  return wide;
}

bool Win32Services::Busy() {
  return busyDepth > 0;
}

void Win32Services::EndSession() {
  sessionEnding = true;
  EnumThreadWindows(GetCurrentThreadId(), &CancelDialog, 0);
}

int Win32Services::Box(const std::string& text, const std::string& caption, UINT type) {
  if (sessionEnding) return IDCANCEL;
  return MessageBoxW(form_, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                     type | MB_APPLMODAL);
}

void Win32Services::ShowMessage(const std::string& text) {
  Box(text, title_, MB_OK);
}

QuestionAnswer Win32Services::AskOkCancel(const std::string& text, const std::string& caption) {
  return Box(text, caption, MB_OKCANCEL) == IDOK ? QuestionAnswer::Ok : QuestionAnswer::Cancel;
}

QuestionAnswer Win32Services::AskYesNoCancel(const std::string& text, const std::string& caption) {
  switch (Box(text, caption, MB_YESNOCANCEL)) {
    case IDYES:
      return QuestionAnswer::Yes;
    case IDNO:
      return QuestionAnswer::No;
    default:
      return QuestionAnswer::Cancel;
  }
}

void Win32Services::ShowError(const std::string& message) {
  Box(ErrorBoxText(message), title_, MB_OK | MB_ICONERROR);
}

std::unique_ptr<ClipboardText> Win32Services::NewClipboardText() {
  return std::make_unique<Win32ClipboardText>();
}

void Win32Services::SetClipboard(std::unique_ptr<ClipboardText> text) {
  HGLOBAL list = static_cast<Win32ClipboardText&>(*text).Take();
  HGLOBAL locale = GlobalAlloc(GMEM_MOVEABLE, sizeof(LCID));
  if (locale != nullptr) {
    // Japanese: the system reads the text as code page 932 whatever its own code page is.
    *static_cast<LCID*>(GlobalLock(locale)) =
        MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    GlobalUnlock(locale);
  }
  // A copy that did not reach the clipboard ends the handler, so that it is not confirmed.
  if (!clipboardOwner_.Open()) {
    GlobalFree(list);
    if (locale != nullptr) GlobalFree(locale);
    throw HandlerFailure(kClipboardBusy);
  }
  EmptyClipboard();
  // Announced: the clipboard's owner keeps it until it is asked for. What the clipboard refuses
  // stays ours to free.
  const bool taken = clipboardOwner_.Announce(list);
  if (!taken) GlobalFree(list);
  if (locale != nullptr && SetClipboardData(CF_LOCALE, locale) == nullptr) GlobalFree(locale);
  CloseClipboard();
  if (!taken) throw HandlerFailure(kClipboardBusy);
}

std::optional<std::string> Win32Services::FileName(bool save, const std::string& filter,
                                                   const std::string& defaultExtension) {
  const std::wstring filterText = Win32FileFilter(filter);
  const std::wstring extension = WideFromUtf8(defaultExtension);
  std::vector<wchar_t> name(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = form_;
  dialog.lpstrFilter = filterText.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // A name that does not exist comes back too, so that the reader says why it cannot open it.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (sessionEnding) return std::nullopt;
  const BOOL chosen = save ? (dialog.Flags |= OFN_OVERWRITEPROMPT, GetSaveFileNameW(&dialog))
                           : GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  std::wstring chosenName = name.data();
  // The open dialog leaves a typed name as it is; it takes the preset files' extension as the
  // save dialog gives it, also when no such file exists, so that the reader names that file.
  if (!save && dialog.nFileExtension == 0 && !extension.empty()) chosenName += L"." + extension;
  return Utf8FromWide(chosenName);
}

std::optional<std::string> Win32Services::OpenFileName(const std::string& filter,
                                                       const std::string& defaultExtension) {
  return FileName(false, filter, defaultExtension);
}

std::optional<std::string> Win32Services::SaveFileName(const std::string& filter,
                                                       const std::string& defaultExtension) {
  return FileName(true, filter, defaultExtension);
}

void Win32Services::SetBusyCursor(bool busy) {
  busyDepth += busy ? 1 : -1;
  if (busyDepth < 0) busyDepth = 0;
  SetCursor(LoadCursorW(nullptr, Busy() ? IDC_WAIT : IDC_ARROW));
}

void Win32Services::ProcessMessages() {
  PumpWaitingMessages(form_);
}

void Win32Services::Terminate() {
  // Queued: a request made before the loop runs ends it at its first turn.
  PostQuitMessage(0);
}

std::string Win32Services::ExeName() const {
  return ExecutablePath();
}
