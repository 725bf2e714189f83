#include "toolkit/qt/QtKeys.h"

#include "toolkit/qt/QtText.h"

uint16_t VirtualKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

std::optional<char> TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return '\r';
    // X11 gives these a text (U+007F, U+0009), but they type nothing: Delete and Shift+Delete
    // edit, Tab moves the focus, Shift+Insert and Ctrl+Insert paste and copy as the context menu
    // does.
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Insert:
    case Qt::Key_Paste:
    case Qt::Key_Copy:
    case Qt::Key_Cut:
      return std::nullopt;
    default:
      break;
  }
  // By the key, not the text: a real X server sends Ctrl+V as the text U+0016, a test event as
  // "v". Ctrl+V, Ctrl+C and Ctrl+X thus give the control characters a filter drops.
  if (event.modifiers() & Qt::ControlModifier) {
    int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>(key - Qt::Key_A + 1);
    return std::nullopt;
  }
  QString text = event.text();
  if (text.isEmpty() || text[0].isNull()) return std::nullopt;
  if (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F) return std::nullopt;
  if (text[0].unicode() < 0x80) return static_cast<char>(text[0].unicode());
  // Only the filtered numeric edits look at characters, and they let no other through.
  std::optional<std::string> bytes = ToCp932(text.left(1));
  return bytes && !bytes->empty() ? (*bytes)[0] : '?';
}
