#include "toolkit/qt/QtForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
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
#include "toolkit/qt/QtSessionEnd.h"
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
  // Before the window is shown, so that the desktop knows them from its first frame on and
  // offers no maximising beyond them.
  const QSize frame = DesignFrame();
  setMinimumSize(property("outerMinimumWidth").toInt() - frame.width(),
                 MinHeight() - frame.height());
  setMaximumSize(property("outerMaximumWidth").toInt() - frame.width(),
                 MaxHeight() - frame.height());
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
  for (QWidget* widget : findChildren<QWidget*>()) {
    if (!widget->property("hiddenWhenCut").toBool()) continue;
    // Never narrower than its whole text: the gaps beside it give way first, then it goes.
    widget->setMinimumWidth(widget->sizeHint().width());
    widget->parentWidget()->installEventFilter(this);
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

QSize QtForm::DesignFrame() const {
  return property("designFrame").toSize();
}

int QtForm::Height() const {
  return height() + DesignFrame().height();
}

void QtForm::SetHeight(int height) {
  ownHeight_ = height - DesignFrame().height();
  resize(width(), ownHeight_);
}

int QtForm::MinHeight() const {
  return property("outerMinimumHeight").toInt();
}
int QtForm::MaxHeight() const {
  return property("outerMaximumHeight").toInt();
}

void QtForm::SetStayOnTop(bool onTop) {
  // On the window handle: a widget's window flag would hide the window and show it again.
  winId();
  windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

bool QtForm::CanStayOnTop() const {
  // Wayland has no request for it: a compositor keeps windows where its user puts them.
  return !QGuiApplication::platformName().startsWith("wayland");
}

void QtForm::EndSession() {
  // A box or dialog open over the window is answered as its cancel would, so that the handler
  // that opened it returns before the close.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
      dialog->reject();
    }
  }
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && !close()) QCoreApplication::quit();
  });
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
  int status = 0;
  {
    QtSessionEnd sessionEnd(*this);
    status = QApplication::exec();
  }
  // An end that passed no close (the session manager's, say) saves as the close does.
  if (isVisible()) close();
  return status;
}

void QtForm::closeEvent(QCloseEvent* event) {
  if (CloseAllowed()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void QtForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int height = event->size().height();
  if (ownHeight_ > 0 && height != ownHeight_) {
    if (height == outsideHeight_ && QGuiApplication::platformName().startsWith("wayland")) {
      // Some compositors (wlroots ones) send a floating window the last size they asked for
      // again whenever its activation changes, as a dialog opens or closes: not the user's
      // wish, so the height the window gave itself stays.
      QTimer::singleShot(0, this, [this] {
        if (ownHeight_ > 0) resize(width(), ownHeight_);
      });
    } else {
      ownHeight_ = 0;  // the user dragged the border, or the desktop arranged the window
    }
  }
  if (ownHeight_ == 0) outsideHeight_ = height;
  HideAtMinimumHeight();
}

void QtForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The window has no maximise button; a window manager that offers one all the same (openbox
  // does for every window that can be resized) is undone at once.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
    QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
  }
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
    HideWhatWouldBeCut(static_cast<QWidget*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

void QtForm::HideWhatWouldBeCut(QWidget* row) {
  if (row->layout() == nullptr) return;
  for (QWidget* widget : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!widget->property("hiddenWhenCut").toBool()) continue;
    // The row's least width counts only what it shows.
    const int whole = widget->minimumWidth();
    const int others =
        row->layout()->minimumSize().width() - (widget->isVisibleTo(row) ? whole : 0);
    const bool fits = others + whole <= row->width();
    if (fits == widget->isVisibleTo(row)) continue;
    widget->setVisible(fits);
    row->layout()->activate();  // the others take its room, or give it back, at once
  }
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
