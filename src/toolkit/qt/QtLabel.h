#pragma once

#include <QLabel>

#include "toolkit/Controls.h"

// A label that is never narrower than its caption, so a longer count is never cut off: the
// design's width is the least it takes, and a label placed by a layout pushes the next along.
class QtLabel : public TLabel {
 public:
  explicit QtLabel(QLabel* widget) : widget_(widget), designWidth_(widget->minimumWidth()) {}
  std::string Caption() const override { return widget_->text().toStdString(); }
  void SetCaption(const std::string& caption) override;

 private:
  QLabel* widget_;
  int designWidth_;
};
