/*
 * Sends a push button's clicks through Dispatch and converts its captions from UTF-8.
 */
#include "toolkit/qt/QtButton.h"

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtText.h"

QtButton::QtButton(QPushButton* widget) : widget_(widget) {
  // OnClick is read at each click, so a handler assigned later still takes effect.
  QObject::connect(widget, &QPushButton::clicked, this, [this] { Dispatch(OnClick); });
}

void QtButton::SetCaption(const std::string& caption) {
  widget_->setText(FromUtf8(caption));
}
