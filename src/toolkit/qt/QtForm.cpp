#include "toolkit/qt/QtForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtButton.h"
#include "toolkit/qt/QtCheckBox.h"
#include "toolkit/qt/QtComboBox.h"
#include "toolkit/qt/QtEdit.h"
#include "toolkit/qt/QtLabel.h"
#include "toolkit/qt/QtStringGrid.h"
#include "toolkit/qt/QtText.h"

namespace {

template <typename Map>
auto& Find(const Map& map, const std::string& name) {
  auto found = map.find(name);
  if (found == map.end()) qFatal("the design has no control of this kind named %s", name.c_str());
  return *found->second;
}

}  // namespace

QtForm::QtForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {}

QtForm::~QtForm() = default;

void QtForm::BindControls() {
  designHeight_ = height();
  for (QLineEdit* widget : findChildren<QLineEdit*>()) {
    // A combo box's own line edit has no name of the design.
    if (!widget->objectName().isEmpty()) {
      edits_[widget->objectName().toStdString()] = std::make_unique<QtEdit>(widget);
    }
  }
  for (QCheckBox* widget : findChildren<QCheckBox*>()) {
    checkBoxes_[widget->objectName().toStdString()] = std::make_unique<QtCheckBox>(widget);
  }
  for (QComboBox* widget : findChildren<QComboBox*>()) {
    comboBoxes_[widget->objectName().toStdString()] = std::make_unique<QtComboBox>(widget);
  }
  for (QLabel* widget : findChildren<QLabel*>()) {
    labels_[widget->objectName().toStdString()] = std::make_unique<QtLabel>(widget);
  }
  for (QPushButton* widget : findChildren<QPushButton*>()) {
    buttons_[widget->objectName().toStdString()] = std::make_unique<QtButton>(widget);
  }
  for (QtStringGrid* widget : findChildren<QtStringGrid*>()) {
    grids_[widget->objectName().toStdString()] = widget;
  }
}

TEdit& QtForm::Edit(const std::string& name) {
  return Find(edits_, name);
}
TCheckBox& QtForm::CheckBox(const std::string& name) {
  return Find(checkBoxes_, name);
}
TComboBox& QtForm::ComboBox(const std::string& name) {
  return Find(comboBoxes_, name);
}
TLabel& QtForm::Label(const std::string& name) {
  return Find(labels_, name);
}
TButton& QtForm::Button(const std::string& name) {
  return Find(buttons_, name);
}
TStringGrid& QtForm::Grid(const std::string& name) {
  return Find(grids_, name);
}

std::string QtForm::Caption() const {
  return windowTitle().toStdString();
}
void QtForm::SetCaption(const std::string& caption) {
  setWindowTitle(FromUtf8(caption));
}

QSize QtForm::FrameSize() const {
  return frameGeometry().size() - geometry().size();
}

int QtForm::Height() const {
  return height() + FrameSize().height();
}

void QtForm::SetHeight(int height) {
  resize(width(), height - FrameSize().height());
}

int QtForm::MinHeight() const {
  return property("outerMinimumHeight").toInt();
}
int QtForm::MaxHeight() const {
  return property("outerMaximumHeight").toInt();
}

void QtForm::ApplySizeLimits() {
  QSize frame = FrameSize();
  setMinimumSize(property("outerMinimumWidth").toInt() - frame.width(),
                 MinHeight() - frame.height());
  setMaximumSize(property("outerMaximumWidth").toInt() - frame.width(),
                 MaxHeight() - frame.height());
  if (!framed_ && frame.height() > 0) {
    // The window opens at the design's height, raised to the smallest the limits allow.
    framed_ = true;
    resize(width(), std::max(designHeight_, MinHeight() - frame.height()));
  }
  HideAtMinimumHeight();
}

void QtForm::SetStayOnTop(bool onTop) {
  // On the window handle: a widget's window flag would hide the window and show it again.
  winId();
  windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void QtForm::Centre() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

void QtForm::Show() {
  Centre();
  show();
}

void QtForm::AfterShow(std::function<void()> work) {
  // The window stands once the event loop has run.
  QTimer::singleShot(0, this, std::move(work));
}

int QtForm::RunMessageLoop() {
  return QApplication::exec();
}

void QtForm::closeEvent(QCloseEvent* event) {
  if (CloseAllowed()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void QtForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ApplySizeLimits();
  // The frame is known only once the window manager has framed the window, and a window it
  // leaves where it was placed hears nothing of it: look again for a moment.
  auto* watch = new QTimer(this);
  watch->setInterval(50);
  QObject::connect(watch, &QTimer::timeout, this, [this, watch, tries = 0]() mutable {
    ApplySizeLimits();
    if (framed_ || ++tries == 40) watch->deleteLater();
  });
  watch->start();
}

void QtForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HideAtMinimumHeight();
}

void QtForm::HideAtMinimumHeight() {
  const bool smallest = minimumHeight() > 0 && height() <= minimumHeight();
  for (QWidget* panel : findChildren<QWidget*>()) {
    if (!panel->property("hiddenAtMinimumHeight").toBool()) continue;
    for (QWidget* content : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      content->setVisible(!smallest);
    }
  }
}

void QtForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  ApplySizeLimits();
}
