#include "MainWindow.h"

#include <QApplication>

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtColor.h"
#include "toolkit/qt/QtServices.h"
#include "ui_Main.h"

MainWindow::MainWindow(Services* services) {
  // The desktop's palette with its dim texts (disabled ones, say) made readable, for the window
  // and its dialogs; before the edits take their colours from it.
  QApplication::setPalette(LegiblePalette(QApplication::palette()));
  Ui::Main design;
  design.setupUi(&form_);
  form_.BindControls();
  if (services == nullptr) {
    ownServices_ = std::make_unique<QtServices>(&form_);
    services = ownServices_.get();
  }
  SetErrorBox([services](const std::string& message) { services->ShowError(message); });
  form1_ = std::make_unique<TForm1>(BindTForm1Controls(form_), *services);
  form_.OnCloseQuery = [this] { return form1_->FormCloseQuery(); };
}

MainWindow::~MainWindow() {
  form_.OnCloseQuery = nullptr;
  SetErrorBox(nullptr);
}

void MainWindow::Create() {
  Dispatch([this] { form1_->FormCreate(); });
}

void MainWindow::Show() {
  form_.Centre();
  form_.show();
  // The first of the design's tab order, as a new window's focus.
  form_.findChild<QWidget*>("Btn_Copy")->setFocus(Qt::OtherFocusReason);
}
