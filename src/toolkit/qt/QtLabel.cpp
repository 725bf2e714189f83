#include "toolkit/qt/QtLabel.h"

#include <algorithm>

#include "toolkit/qt/QtText.h"

void QtLabel::SetCaption(const std::string& caption) {
  // A label's size hint takes in its least width, which would keep a shorter caption as wide as
  // the longest one before it: the hint is measured from the design's width.
  widget_->setMinimumWidth(designWidth_);
  widget_->setText(FromUtf8(caption));
  widget_->setMinimumWidth(std::max(designWidth_, widget_->sizeHint().width()));
  widget_->adjustSize();
}
