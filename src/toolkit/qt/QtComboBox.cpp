/*
 * Passes the user's choice in a combo box on to OnChange, and fills and selects its items for the
 * window's code.
 */
#include "toolkit/qt/QtComboBox.h"

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtText.h"

QtComboBox::QtComboBox(QComboBox* widget) : widget_(widget) {
  QObject::connect(widget, &QComboBox::activated, this, [this] { Dispatch(OnChange); });
}

void QtComboBox::SetItemIndex(int index) {
  // An index outside the list, such as 3 among three items, clears the selection.
  widget_->setCurrentIndex(index >= 0 && index < widget_->count() ? index : -1);
}

void QtComboBox::AddItem(const std::string& caption) {
  widget_->addItem(FromUtf8(caption));
}
