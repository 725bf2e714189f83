#include "MainWindow.h"

#include <QApplication>

#include "toolkit/qt/QtColor.h"
#include "toolkit/qt/QtLegibleStyle.h"
#include "toolkit/qt/QtServices.h"
#include "ui_Main.h"

MainWindow::MainWindow(Services* services) {
  // The desktop's style and palette with its check boxes and dim texts (disabled ones, say) made
  // readable, for the window and its dialogs; before the edits take their colors from it.
  QtLegibleStyle::Install();
  QApplication::setPalette(LegiblePalette(QApplication::palette()));
  Ui::Main design;
  design.setupUi(&form_);
  form_.BindControls();
  if (services == nullptr) {
    ownServices_ = std::make_unique<QtServices>(&form_);
    services = ownServices_.get();
  }
  start_ = std::make_unique<WindowStart>(form_, *services);
}
