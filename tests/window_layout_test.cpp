#include <QAccessible>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <memory>

#include "WindowFixture.h"
#include "toolkit/qt/QtJapanese.h"

namespace {

// The label's whole caption lies inside its parent and at least `gap` pixels clear of the
// widget that follows it.
void ExpectWhole(QLabel* label, QWidget* next = nullptr, int gap = 0) {
  const QRect shown = label->geometry();
  const int needed = label->fontMetrics().horizontalAdvance(label->text());
  EXPECT_GE(shown.width(), needed) << label->objectName().toStdString();
  EXPECT_LE(shown.right(), label->parentWidget()->contentsRect().right())
      << label->objectName().toStdString();
  if (next != nullptr) {
    EXPECT_LE(shown.left() + needed + gap, next->geometry().left())
        << label->objectName().toStdString();
  }
}

}  // namespace

TEST_F(WindowTest, TheLargestCountsAndSummariesShowWhole) {
  // The largest run: 99,999 items of 999 sub-addresses, the tab split, head only.
  ReplaceText("Edt_DataCount", "99999");
  Click("Chk_SubAddress_Enable");
  ReplaceText("Edt_SubAddress_MaxCount", "999");
  Click("Chk_SubAddress_Delimiter_Tab");
  Click("Chk_SubAddress_OnlyTop");
  // The preview's title stands whole where the strip has room for it beside the counters, at the
  // widest window, and is left out where it has not, never cut; the counters stay apart.
  QWidget& form = window.Form();
  for (const int width : {form.width(), form.maximumWidth()}) {
    form.resize(width, form.height());
    for (const char* wrap : {"0", "15"}) {  // "2/99899001" and "13334/14985"
      ReplaceText("Edt_ReturnCount", wrap);
      Key("Edt_ReturnCount", Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(Caption("Lbl_DataCount"), "199798002");
      ExpectWhole(Find<QLabel>("Lbl_DataCount"), Find<QLabel>("Label20"), 4);
      ExpectWhole(Find<QLabel>("Lbl_ColRow"));
      QLabel* title = Find<QLabel>("Label7");
      EXPECT_EQ(title->isVisible(), width == form.maximumWidth()) << width;
      if (title->isVisible()) ExpectWhole(title, Find<QWidget>("Btn_Preview"));
    }
    EXPECT_EQ(Caption("Lbl_ColRow"), "13334/14985");
  }
  // Back to a short run: the title again, whole.
  form.resize(form.minimumWidth() + 280, form.height());
  Click("Chk_SubAddress_Enable");
  Key("Edt_ReturnCount", Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Find<QLabel>("Label7")->isVisible(); }));
  ExpectWhole(Find<QLabel>("Label7"), Find<QWidget>("Btn_Preview"));
  // Stored in slot 1, whose summary shows the longest sub-address row.
  Click("Btn_Expand");
  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Store");
  EXPECT_TRUE(Caption("Lbl_Prev_SubAddress").endsWith("[ﾃﾞｰﾀ先頭のみ]"));
  for (const char* label :
       {"Lbl_Prev_DataSetting", "Lbl_Prev_Padding", "Lbl_Prev_SubAddress", "Lbl_Prev_DataHorz"}) {
    ExpectWhole(Find<QLabel>(label));
  }
}

TEST_F(WindowTest, TheBottomBarStandsAsDrawnAtEveryWidth) {
  // Places in the bar; the exit button keeps its distance from the right edge.
  struct Place {
    const char* name;
    int left, top;
    bool fromRight;
  };
  const Place places[] = {{"Btn_Copy", 8, 8, false},
                          {"Btn_Expand", 80, 8, false},
                          {"Chk_StayOnTop", 144, 5, false},
                          {"Chk_AckMsg", 144, 20, false},
                          {"Btn_Exit", 584 - 511, 8, true}};
  QWidget& form = window.Form();
  auto* bar = Find<QWidget>("Pnl_BottomBar");
  for (const int width : {584, form.maximumWidth()}) {
    form.resize(width, form.height());
    QApplication::processEvents();
    for (const Place& p : places) {
      const QPoint at = Find<QWidget>(p.name)->mapTo(bar, QPoint(0, 0));
      EXPECT_EQ(at, QPoint(p.fromRight ? width - p.left : p.left, p.top)) << p.name << " " << width;
    }
  }
}

TEST_F(WindowTest, CollapsedTheSlotPanelIsHiddenWhateverTheFrame) {
  QWidget* slotPanel = Find<QWidget>("GroupBox5");
  EXPECT_FALSE(slotPanel->isVisible());
  Click("Btn_Expand");
  EXPECT_TRUE(slotPanel->isVisible());
  Click("Btn_Expand");
  EXPECT_FALSE(slotPanel->isVisible());
}

TEST_F(WindowTest, QtsOwnTextsAreJapanese) {
  ASSERT_TRUE(InstallQtJapanese()) << "Qt's Japanese translations are not installed";
  QMessageBox box(QMessageBox::NoIcon, "", "",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
  for (QAbstractButton* button : box.buttons()) {
    EXPECT_FALSE(button->text().contains(QRegularExpression("[A-Za-z]{2}")) &&
                 button->text() != "OK")
        << button->text().toStdString();
  }
  std::unique_ptr<QMenu> menu(EditWidget("Edt_Prefix")->createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    EXPECT_TRUE(
        action->text().contains(QRegularExpression("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")))
        << action->text().toStdString();
  }
  QFileDialog dialog;
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.windowTitle(), "名前を付けて保存");
}

TEST_F(WindowTest, AssistiveTechnologyNamesEachFieldByItsOwnLabel) {
  const std::pair<const char*, const char*> names[] = {
      {"Edt_StartNo", "開始番号:"},
      {"Cmb_DataType", "基数ﾀｲﾌﾟ:"},
      {"Edt_DataCount", "ｶｳﾝﾄ:"},
      {"Edt_Increment", "増分量:"},
      {"Cmb_Padding", "ﾀｲﾌﾟ:"},
      {"Edt_Digits", "桁数:"},
      {"Edt_Prefix", "ﾌﾟﾚﾌｨｯｸｽ"},
      {"Edt_Suffix", "ｻﾌｨｯｸｽ"},
      {"Cmb_SubAddress_Type", "基数:"},
      {"Edt_SubAddress_Delimiter", "区切り:"},
      {"Edt_SubAddress_MaxCount", "ｶｳﾝﾄ:"},
      {"Edt_ReturnCount", "区切ﾃﾞｰﾀ数:"},
      {"Cmb_StoreNo", "No."},
      {"Stg_Data", "ﾌﾟﾚﾋﾞｭｰ"},
      {"Btn_Expand", "展開/折りたたみ"},
  };
  for (const auto& [widget, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find<QWidget>(widget));
    ASSERT_NE(accessible, nullptr) << widget;
    // A drop-down list's name is its choice; its label comes as the label relation, which is how
    // assistive technology names it on Linux.
    QStringList labels{accessible->text(QAccessible::Name)};
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
      labels << label->text(QAccessible::Name);
    }
    EXPECT_TRUE(labels.contains(QString::fromUtf8(name))) << widget;
  }
}
