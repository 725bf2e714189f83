#pragma once

#include <QString>
#include <optional>
#include <string>

// Code page 932 bytes and Qt's Unicode strings; ASCII, the common case, skips the table.
QString FromCp932(const std::string& bytes);
// Text coming in: the JIS forms are taken in; nothing for a character that code page 932 cannot
// hold.
std::optional<std::string> ToCp932(const QString& text);
inline QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text);
}
