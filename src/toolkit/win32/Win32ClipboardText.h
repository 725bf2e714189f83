#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/Services.h"
#include "toolkit/win32/Win32Api.h"

// The list as the clipboard keeps it: code page 932 bytes, which are the list's own, written
// straight into the movable memory that the clipboard takes over. Handed over as CF_TEXT with
// the Japanese locale, the system makes the Unicode form only when a program asks for it, so
// the memory stays at the size of the text.
class Win32ClipboardText : public ClipboardText {
 public:
  Win32ClipboardText() = default;
  ~Win32ClipboardText() override;
  Win32ClipboardText(const Win32ClipboardText&) = delete;
  Win32ClipboardText& operator=(const Win32ClipboardText&) = delete;

  void Write(const char* data, size_t size) override;
  bool KeepsText() const override { return true; }
  void Reserve(int64_t size) override;
  // The list's bytes are the clipboard's own: the writer fills them in place.
  char* Place(int64_t size) override;

  // The memory, ended by a NUL and cut to the text; the caller owns it from now on.
  HGLOBAL Take();
  size_t Size() const { return used_; }

 private:
  void Grow(size_t capacity);

  HGLOBAL memory_ = nullptr;
  char* data_ = nullptr;  // locked while the text is written
  size_t capacity_ = 0;   // bytes for text, the NUL not counted
  size_t used_ = 0;
};
