#include "toolkit/qt/QtLabel.h"

#include <algorithm>

#include "toolkit/qt/QtText.h"

void QtLabel::SetCaption(const std::string& caption) {
  widget_->setText(FromUtf8(caption));
  widget_->setMinimumWidth(std::max(designWidth_, widget_->sizeHint().width()));
  widget_->adjustSize();
}
