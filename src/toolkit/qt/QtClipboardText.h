#pragma once

#include <QByteArray>
#include <string>

#include "toolkit/Services.h"

// The list as the clipboard serves it: UTF-8 bytes as "text/plain", converted from code page
// 932 as they are written. Held as one QByteArray that the clipboard shares, never as a QString
// (two bytes a character, three times the text for an ASCII list).
class QtClipboardText : public ClipboardText {
 public:
  void Write(const char* data, size_t size) override;
  bool KeepsText() const override { return true; }
  // The code page 932 size; an ASCII list, the usual case, is as long in UTF-8.
  void Reserve(int64_t size) override;
  // An ASCII list is its own UTF-8: it is written straight into the clipboard's bytes.
  char* Place(int64_t size) override;

  // The bytes, cut to what was written.
  QByteArray Take();

 private:
  void Append(const char* data, size_t size);

  QByteArray bytes_;
  qsizetype used_ = 0;
  std::string carry_;  // the first byte of a character split between two writes
};
