#include <QApplication>
#include <QClipboard>

#include "WindowFixture.h"

namespace {

// The edits whose key filters drop what does not belong to a number.
const char* const kFilteredEdits[] = {"Edt_StartNo", "Edt_DataCount",           "Edt_Increment",
                                      "Edt_Digits",  "Edt_SubAddress_MaxCount", "Edt_ReturnCount"};

class WindowKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Every filtered edit usable.
    Choose("Cmb_Padding", 2);
    Click("Chk_SubAddress_Enable");
    window.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Form()));
  }
  // Puts the text in as the context menu's paste would, with the cursor at the start.
  void Fill(const char* edit, const QString& text) {
    EditWidget(edit)->setText(text);
    EditWidget(edit)->setCursorPosition(0);
  }
};

}  // namespace

TEST_F(WindowKeysTest, KeysWithoutACharacterNeverReachAFilter) {
  for (const char* edit : kFilteredEdits) {
    QLineEdit* widget = EditWidget(edit);

    widget->setFocus();
    Fill(edit, "12");
    Key(edit, Qt::Key_Delete);
    EXPECT_EQ(widget->text(), "2") << edit << " Delete";

    widget->setFocus();
    Key(edit, Qt::Key_Tab);
    EXPECT_FALSE(widget->hasFocus()) << edit << " Tab";
    widget->setFocus();
    Key(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(widget->hasFocus()) << edit << " Shift+Tab";

    widget->setFocus();
    Fill(edit, "");
    QApplication::clipboard()->setText("34");
    Key(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(widget->text(), "34") << edit << " Shift+Insert";
    // Ctrl+V types its control character, which every filter drops.
    Fill(edit, "");
    Key(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(widget->text(), "") << edit << " Ctrl+V";
  }
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(WindowKeysTest, DeleteStillEditsAStartNumberThatCannotBeRead) {
  Fill("Edt_StartNo", "1.5");
  Key("Edt_StartNo", Qt::Key_End);
  Key("Edt_StartNo", Qt::Key_Left);
  Key("Edt_StartNo", Qt::Key_Left);
  Key("Edt_StartNo", Qt::Key_Delete);
  Key("Edt_StartNo", Qt::Key_Delete);
  EXPECT_EQ(EditWidget("Edt_StartNo")->text(), "1");
  EXPECT_TRUE(services.errors.empty());
  Key("Edt_StartNo", Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1), "D001.0");  // zero padding and sub-addresses are on
}

TEST_F(WindowKeysTest, APasteLongerThanTheLimitKeepsWhatFits) {
  struct Case {
    const char* edit;
    const char* before;  // the cursor after its first character
    const char* pasted;
    const char* after;
  } cases[] = {
      {"Edt_DataCount", "", "1234567", "12345"},
      {"Edt_Digits", "", "987", "98"},
      {"Edt_Prefix", "AB", "123456789", "A12345678B"},
      // Ten bytes: three half-width katakana and three kanji; a fourth would be split.
      {"Edt_Prefix", "", "ｱｲｳ漢字漢字漢字", "ｱｲｳ漢字漢"},
      {"Edt_Suffix", "X", "字字字字字", "X字字字字"},
  };
  Click("Chk_Suffix");
  for (const Case& c : cases) {
    QLineEdit* widget = EditWidget(c.edit);
    widget->setText(QString::fromUtf8(c.before));
    widget->setCursorPosition(widget->text().isEmpty() ? 0 : 1);
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    widget->paste();
    EXPECT_EQ(widget->text(), QString::fromUtf8(c.after)) << c.edit << " " << c.pasted;
  }
  // Shift+Insert cuts the same way.
  Fill("Edt_ReturnCount", "");
  QApplication::clipboard()->setText("4444");
  Key("Edt_ReturnCount", Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(EditWidget("Edt_ReturnCount")->text(), "444");
}

TEST_F(WindowTest, TheFocusStartsOnTheCopyButton) {
  window.Show();
  window.Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Form()));
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Btn_Copy"));
}
