#pragma once

#include <QLabel>

#include "platform/Controls.h"

// A label that fits its width to its caption, so a longer count is never cut off.
class QtLabel : public TLabel {
 public:
  explicit QtLabel(QLabel* widget) : widget_(widget) {}
  std::string Caption() const override { return widget_->text().toStdString(); }
  void SetCaption(const std::string& caption) override;

 private:
  QLabel* widget_;
};
