#include "QtCheckBox.h"

#include "toolkit/EventDispatch.h"

QtCheckBox::QtCheckBox(QCheckBox* widget) : widget_(widget) {
  // toggled, not clicked: a state set from code must reach the handler too.
  QObject::connect(widget, &QCheckBox::toggled, this, [this] { Dispatch(OnClick); });
}

void QtCheckBox::SetChecked(bool checked) {
  SetterScope scope;
  widget_->setChecked(checked);
}
