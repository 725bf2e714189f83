#pragma once

#include "toolkit/win32/Win32Api.h"

// The window that owns the list the program put on the clipboard. The list is announced at
// once and handed to the clipboard when a program first asks for it, or when this window ends
// before that: under Wine the hand-over copies the whole text into Wine's server, seconds for
// the longest list, which a copy that is never pasted does not wait for. A reader gets the
// same bytes either way, and the system makes the Unicode form from them as before.
class Win32ClipboardOwner {
 public:
  Win32ClipboardOwner();
  // A list still only announced is handed over first, so that it outlives the program.
  ~Win32ClipboardOwner();
  Win32ClipboardOwner(const Win32ClipboardOwner&) = delete;
  Win32ClipboardOwner& operator=(const Win32ClipboardOwner&) = delete;

  // Opens the clipboard for this window, waiting a moment for another program that holds it.
  bool Open();
  // With the clipboard opened by Open() and emptied: announces the text as CF_TEXT and keeps
  // it until it is asked for. False when the clipboard refuses it; the caller keeps it then.
  bool Announce(HGLOBAL text);

 private:
  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void HandOver();
  void HandOverAll();

  HWND hwnd_ = nullptr;
  HGLOBAL text_ = nullptr;  // announced, not yet handed over
};
