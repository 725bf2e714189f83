/*
 * Converts a UTF-8 caption, then refits the widget around it.
 */
#include "QtLabel.h"

#include "QtText.h"

void QtLabel::SetCaption(const std::string& caption) {
  widget_->setText(FromUtf8(caption));
  widget_->adjustSize();
}
