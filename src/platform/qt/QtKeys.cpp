#include "QtKeys.h"

#include <QKeySequence>

#include "QtText.h"

uint16_t VirtualKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

std::optional<char> TypedCharacter(const QKeyEvent& event) {
  // The key first: a real X server sends Ctrl+V as the text U+0016, a test event as "v".
  if (event.matches(QKeySequence::Paste)) return '\x16';
  if (event.matches(QKeySequence::Copy)) return '\x03';
  if (event.matches(QKeySequence::Cut)) return '\x18';
  switch (event.key()) {
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    default:
      break;
  }
  if (event.modifiers() & Qt::ControlModifier) {
    int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>(key - Qt::Key_A + 1);
    return std::nullopt;
  }
  QString text = event.text();
  if (text.isEmpty() || text[0].isNull()) return std::nullopt;
  if (text[0].unicode() < 0x80) return static_cast<char>(text[0].unicode());
  // Only the filtered numeric edits look at characters, and they let no other through.
  std::optional<std::string> bytes = ToCp932(text.left(1));
  return bytes && !bytes->empty() ? (*bytes)[0] : '?';
}
