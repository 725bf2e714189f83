#pragma once

#include <QLineEdit>
#include <QObject>

#include "platform/Controls.h"

// An edit over a QLineEdit. The design's length limit counts code page 932 bytes; key filters
// see each typed character before the line edit does.
class QtEdit : public QObject, public TEdit {
 public:
  explicit QtEdit(QLineEdit* widget);

  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetFocus() override { widget_->setFocus(); }
  std::string Text() const override;
  void SetText(const std::string& text) override;
  TColor Color() const override { return color_; }
  void SetColor(TColor color) override;

  QLineEdit* Widget() const { return widget_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterKey(class QKeyEvent* event);

  QLineEdit* widget_;
  TColor color_ = clWhite;
};
