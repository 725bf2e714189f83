// The toolkit's contract over the Qt form of the design, offscreen.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "FormContract.h"
#include "toolkit/qt/QtForm.h"
#include "toolkit/qt/QtStringGrid.h"
#include "ui_Main.h"

// Outside an anonymous namespace, so that CTest names the tests "Qt.X<QtFormDriver>".
class QtFormDriver : public FormDriver {
 public:
  QtFormDriver() {
    Ui::Main design;
    design.setupUi(&form_);
    form_.BindControls();
    form_.show();
    form_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
  }

  ControlLookup& Lookup() override { return form_; }

  void Type(const std::string& text) override {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->end(false);
    // As the key events of an input without a key code of its own, which also carry Japanese.
    for (QChar ch : QString::fromStdString(text)) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(focus, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(focus, &release);
    }
  }

  void Press(Key key) override {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    switch (key) {
      case Key::Tab:
        return QTest::keyClick(focus, Qt::Key_Tab);
      case Key::Enter:
        return QTest::keyClick(focus, Qt::Key_Return);
      case Key::Backspace:
        return QTest::keyClick(focus, Qt::Key_Backspace);
      case Key::Space:
        return QTest::keyClick(focus, Qt::Key_Space);
      case Key::Down:
        return QTest::keyClick(focus, Qt::Key_Down);
      case Key::CtrlHome:
        return QTest::keyClick(focus, Qt::Key_Home, Qt::ControlModifier);
      case Key::CtrlEnd:
        return QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
    }
  }

  void Paste(const std::string& text) override {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    edit->end(false);
    edit->paste();
  }

  std::string FocusedName() override {
    // A scroll area's viewport holds the focus for it: the named widget is the one to report.
    for (QWidget* at = QApplication::focusWidget(); at != nullptr; at = at->parentWidget()) {
      if (!at->objectName().isEmpty() && !at->objectName().startsWith("qt_")) {
        return at->objectName().toStdString();
      }
    }
    return "";
  }

  void Repaint(TStringGrid& grid) override {
    dynamic_cast<QtStringGrid&>(grid).viewport()->repaint();
  }

  void CloseFromTitleBar() override { form_.windowHandle()->close(); }
  bool Open() override { return form_.isVisible(); }

 private:
  QtForm form_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, FormContract, QtFormDriver);
