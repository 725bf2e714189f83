/*
 * Converts between code page 932 bytes and QString: ASCII is the same in both and passes straight
 * through, the rest goes by way of UTF-8.
 */
#include "toolkit/qt/QtText.h"

#include <algorithm>

#include "platform/CodePage932.h"

namespace {

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

QString FromCp932(const std::string& bytes) {
  if (IsAscii(bytes))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return QString::fromStdString(Cp932ToUtf8Lossy(bytes));
}

std::optional<std::string> ToCp932(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  std::string bytes(utf8.constData(), static_cast<size_t>(utf8.size()));
  // Empty text counts as ASCII, so it gives an empty string, not nothing.
  if (IsAscii(bytes)) return bytes;
  return Utf8InputToCp932(bytes);
}
