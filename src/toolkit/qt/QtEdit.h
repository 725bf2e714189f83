#pragma once

#include <QLineEdit>
#include <QObject>

#include "toolkit/Controls.h"

// An edit over a QLineEdit. The design's length limit counts code page 932 bytes; key filters
// see each typed character before the line edit does.
class QtEdit : public QObject, public TEdit {
 public:
  explicit QtEdit(QLineEdit* widget);

  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetFocus() override { widget_->setFocus(); }
  std::string Text() const override;
  TColor Color() const override { return color_; }
  void SetColor(TColor color) override;

  QLineEdit* Widget() const { return widget_; }

 protected:
  void ShowText(const std::string& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the key goes no further.
  bool FilterKey(class QKeyEvent* event);
  // The ground: the color the window painted, else the palette's own; the same when the edit is
  // disabled, with the text legible on it in every state.
  void ApplyColors();

  QLineEdit* widget_;
  class QtCp932Validator* validator_;
  std::string setText_;  // the bytes last set from code, and the text they showed as
  QString shownText_;
  bool refusalShown_ = false;  // a refusal's message is on its way
  TColor color_ = clWhite;
  bool painted_ = false;
  QPalette system_;  // the palette the edit had before any color was set
};
