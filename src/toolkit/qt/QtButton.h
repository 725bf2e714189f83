/*
 * Adapts an existing QPushButton to the toolkit's button interface by forwarding to it; the
 * QObject base ties the click connection to the adapter's lifetime.
 */
#pragma once

#include <QObject>
#include <QPushButton>

#include "toolkit/Controls.h"

class QtButton : public QObject, public TButton {
 public:
  explicit QtButton(QPushButton* widget);

  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetFocus() override { widget_->setFocus(); }
  std::string Caption() const override { return widget_->text().toStdString(); }
  void SetCaption(const std::string& caption) override;

 private:
  /* Not deleted here; it must outlive any call made through it. */
  QPushButton* widget_;
};
