/*
 * Puts a QLineEdit behind handlers such as OnChange, OnExit and OnKeyPress, with its text as code
 * page 932 bytes. The constructor moves the length limit into a validator and installs this object
 * as the event filter, so eventFilter sees the widget's events first, and returning true keeps one
 * from it. FilterKey calls OnKeyDown before OnKeyPress, which can drop the character.
 */
#include "QtEdit.h"

#include <QKeyEvent>

#include "QtColor.h"
#include "QtCp932Validator.h"
#include "platform/EventDispatch.h"
#include "QtKeys.h"
#include "QtText.h"

QtEdit::QtEdit(QLineEdit* widget) : widget_(widget) {
  // Qt's own limit counts characters; ours counts bytes, and QLineEdit's default means none.
  constexpr int kNoLimit = 32767;
  // Read before the limit is lifted below: 10 becomes 10 bytes, room for five kanji, and 32767
  // becomes 0, no limit to the validator.
  int maxBytes = widget->maxLength() == kNoLimit ? 0 : widget->maxLength();
  widget->setMaxLength(kNoLimit);
  widget->setValidator(new QtCp932Validator(maxBytes, widget));
  widget->installEventFilter(this);
  QObject::connect(widget, &QLineEdit::textChanged, this, [this] { Dispatch(OnChange); });
}

std::string QtEdit::Text() const {
  // Text that code page 932 cannot hold reads as empty.
  return ToCp932(widget_->text()).value_or(std::string());
}

void QtEdit::SetText(const std::string& text) {
  SetterScope scope;
  widget_->setText(FromCp932(text));
}

void QtEdit::SetColor(TColor color) {
  color_ = color;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Base, ToQColor(color, *widget_));
  widget_->setPalette(palette);
}

bool QtEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return FilterKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
      Dispatch(OnExit);
      return false;
    case QEvent::FocusIn:
      // A filtered edit takes keystrokes only: composed input would never pass its filter.
      widget_->setAttribute(Qt::WA_InputMethodEnabled, !OnKeyPress);
      return false;
    case QEvent::InputMethod:
      return static_cast<bool>(OnKeyPress);
    default:
      return false;
  }
}

bool QtEdit::FilterKey(QKeyEvent* event) {
  if (OnKeyDown) {
    uint16_t key = VirtualKey(*event);
    if (key != 0) Dispatch([&] { OnKeyDown(key); });
  }
  if (!OnKeyPress) return false;
  std::optional<char> typed = TypedCharacter(*event);
  if (!typed) return false;
  // A copy the handler can change; setting it to 0 discards the keystroke.
  char key = *typed;
  bool handled = Dispatch([&] { OnKeyPress(key); });
  // A filter that failed discards the character as well.
  return !handled || key == 0;
}
