#include "toolkit/qt/QtCheckBox.h"

QtCheckBox::QtCheckBox(QCheckBox* widget) : widget_(widget) {
  // Every change of state the user makes: a click, the space bar, a mnemonic.
  QObject::connect(widget, &QCheckBox::toggled, this, [this] { UserClicked(); });
}
