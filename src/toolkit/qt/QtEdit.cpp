#include "toolkit/qt/QtEdit.h"

#include <QKeyEvent>

#include "toolkit/EventDispatch.h"
#include "toolkit/InputRefusal.h"
#include "toolkit/qt/QtColor.h"
#include "toolkit/qt/QtCp932Validator.h"
#include "toolkit/qt/QtKeys.h"
#include "toolkit/qt/QtText.h"

QtEdit::QtEdit(QLineEdit* widget) : widget_(widget) {
  // Qt's own limit counts characters; ours counts bytes, and QLineEdit's default means none.
  constexpr int kNoLimit = 32767;
  int maxBytes = widget->maxLength() == kNoLimit ? 0 : widget->maxLength();
  widget->setMaxLength(kNoLimit);
  validator_ = new QtCp932Validator(maxBytes, widget);
  // Shown once the edit has put its text back, not from inside the change that was refused.
  validator_->OnRefused = [this](const std::string& message) {
    if (refusalShown_) return;
    refusalShown_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
          refusalShown_ = false;
          ShowRefusedInput(message);
        },
        Qt::QueuedConnection);
  };
  widget->setValidator(validator_);
  widget->installEventFilter(this);
  system_ = widget->palette();
  ApplyColors();
  QObject::connect(widget, &QLineEdit::textChanged, this, [this] { UserChangedText(); });
}

std::string QtEdit::Text() const {
  const QString shown = widget_->text();
  if (shown == shownText_) return setText_;
  return ToCp932(shown).value_or(std::string());
}

void QtEdit::ShowText(const std::string& text) {
  // Bytes without a character (a lone lead byte from a file) show as '?'; until the user edits
  // the text, it is the bytes that were set, so a start and a close keep what the file held.
  setText_ = text;
  shownText_ = FromCp932(text);
  validator_->SetLimitApplies(false);
  widget_->setText(shownText_);
  validator_->SetLimitApplies(true);
}

void QtEdit::SetColor(TColor color) {
  color_ = color;
  painted_ = true;
  ApplyColors();
}

void QtEdit::ApplyColors() {
  QPalette palette = system_;
  const QColor ground =
      painted_ ? ToQColor(color_, *widget_) : system_.color(QPalette::Active, QPalette::Base);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, ground);
    // Some styles fill a disabled edit with the window's color: a painted one keeps its paint
    // there too, and an unpainted one's text stands out from both.
    if (painted_) palette.setColor(group, QPalette::Window, ground);
    // The design's white takes the light desktop's black text.
    QColor text = painted_ && IsDarkPalette(system_) && group != QPalette::Disabled
                      ? QColor(Qt::black)
                      : system_.color(group, QPalette::Text);
    palette.setColor(group, QPalette::Text,
                     LegibleOn(text, {ground, palette.color(group, QPalette::Window)}));
  }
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
  std::optional<char> typed = TypedCharacter(*event);
  // The line edit takes the key as the user typed it: the window's filters only drop keys.
  return !TEdit::FilterKey(VirtualKey(*event), typed);
}
