#pragma once

#include <QCheckBox>
#include <QObject>

#include "toolkit/Controls.h"

// A check box whose handler runs on every change of state, by a click or from code.
class QtCheckBox : public QObject, public TCheckBox {
 public:
  explicit QtCheckBox(QCheckBox* widget);

  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetFocus() override { widget_->setFocus(); }
  bool Checked() const override { return widget_->isChecked(); }

 protected:
  void ShowChecked(bool checked) override { widget_->setChecked(checked); }

 private:
  QCheckBox* widget_;
};
