#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "FakeServices.h"
#include "MainWindow.h"
#include "toolkit/qt/QtStringGrid.h"

// The real window with its real widgets, over services that record what the user would see.
class WindowTest : public testing::Test {
 protected:
  // The executable's folder is a fresh one, so "setting.dat" starts missing.
  WindowTest() : window(&services) {
    services.exeName = folder.path().toStdString() + "/tallymint";
    qputenv("XDG_CONFIG_HOME", configFolder.path().toUtf8());
  }
  // Where an installed program keeps "setting.dat".
  std::string UserSettingFolder() const {
    return configFolder.path().toStdString() + "/Tallymint/";
  }
  std::string SettingPath() const { return folder.path().toStdString() + "/setting.dat"; }

  void SetUp() override {
    if (StartsAtSetUp()) Start();
  }
  // A test of the start-up itself prepares the folders first and starts the window then.
  virtual bool StartsAtSetUp() const { return true; }
  void Start() {
    window.Create();
    if (window.Form1().IsTerminated()) return;
    window.Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Form()));
  }

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = window.Form().findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* EditWidget(const char* name) { return Find<QLineEdit>(name); }
  QCheckBox* CheckWidget(const char* name) { return Find<QCheckBox>(name); }
  QComboBox* ComboWidget(const char* name) { return Find<QComboBox>(name); }
  QString Caption(const char* label) { return Find<QLabel>(label)->text(); }
  QtStringGrid& Grid() { return *Find<QtStringGrid>("Stg_Data"); }
  std::string Cell(int col, int row) { return Grid().Source().Cell(col, row); }

  // Keystrokes as the user types them, through the key filters. Text goes as key events that
  // carry it, which also works for Japanese.
  void Type(const char* edit, const QString& text) {
    QLineEdit* widget = EditWidget(edit);
    widget->setFocus();
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(widget, &release);
    }
  }
  void Key(const char* edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(EditWidget(edit), key, modifiers);
  }
  // Clears the edit as the user would, with Select All and Delete, which no filter sees.
  void Clear(const char* edit) {
    QLineEdit* widget = EditWidget(edit);
    widget->selectAll();
    widget->del();
  }
  void ReplaceText(const char* edit, const QString& text) {
    Clear(edit);
    Type(edit, text);
  }
  void Click(const char* checkOrButton) {
    QTest::mouseClick(Find<QAbstractButton>(checkOrButton), Qt::LeftButton);
  }
  // A choice in a drop-down list, as the user makes it.
  void Choose(const char* combo, int index) {
    QComboBox* widget = ComboWidget(combo);
    widget->setCurrentIndex(index);
    emit widget->activated(index);
  }

  QTemporaryDir folder;
  QTemporaryDir configFolder;
  FakeServices services;
  MainWindow window;
};
