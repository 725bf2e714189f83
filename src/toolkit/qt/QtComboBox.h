#pragma once

#include <QComboBox>
#include <QObject>

#include "toolkit/Controls.h"

// A drop-down list whose handler runs only on the user's choice, never when code selects or
// fills it.
class QtComboBox : public QObject, public TComboBox {
 public:
  explicit QtComboBox(QComboBox* widget);

  bool Enabled() const override { return widget_->isEnabled(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetFocus() override { widget_->setFocus(); }
  int ItemIndex() const override { return widget_->currentIndex(); }
  void SetItemIndex(int index) override;
  void ClearItems() override { widget_->clear(); }
  void AddItem(const std::string& caption) override;

 private:
  QComboBox* widget_;
};
