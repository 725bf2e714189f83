#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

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

// Whatever brings a text in (a paste, an input method's commit): a character code page 932
// cannot hold refuses all of it, and the error box names the first such character; the JIS
// forms Linux input methods type are taken in as the characters code page 932 keeps.
TEST_F(WindowKeysTest, TextWithACharacterCodePage932LacksIsRefusedAndJisFormsAreTakenIn) {
  const std::string refused = " はｼﾌﾄJISにない文字のため、入力できません.";
  struct Case {
    const char* edit;
    bool inputMethod;  // else pasted with Ctrl+V
    const char* before;
    const char* put;
    const char* shown;  // the edit's text after it
    std::string bytes;  // what the panel takes from it
    std::string error;  // the error box, if any
  } cases[] = {
      {"Edt_Prefix", false, "D", "Añb", "D", "D", "'ñ' (U+00F1)" + refused},
      {"Edt_Prefix", false, "D", "5€", "D", "D", "'€' (U+20AC)" + refused},
      {"Edt_Suffix", false, "", "ab😀", "", "", "'😀' (U+1F600)" + refused},
      {"Edt_SubAddress_Delimiter", false, ".", "a\u200Bb", ".", ".", "U+200B" + refused},
      {"Edt_Prefix", true, "D", "é", "D", "D", "'é' (U+00E9)" + refused},
      {"Edt_Prefix", false, "", "〜‖−¢£", "～∥－￠￡", "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92",
       ""},
      {"Edt_SubAddress_Delimiter", false, "", "¬—", "￢―", "\x81\xCA\x81\x5C", ""},
      {"Edt_Suffix", true, "", "〜", "～", "\x81\x60", ""},
  };
  Click("Chk_Suffix");
  const auto taken = [&](const char* edit) {
    const SEQ_SETTING& current = window.Form1().State().Current;
    return std::string(edit) == "Edt_Prefix"   ? current.PrefixStr
           : std::string(edit) == "Edt_Suffix" ? current.SuffixStr
                                               : current.SubAddDelimiter;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.put);
    services.errors.clear();
    QLineEdit* widget = EditWidget(c.edit);
    widget->setText(QString::fromUtf8(c.before));
    widget->setFocus();
    if (c.inputMethod) {
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromUtf8(c.put));
      QApplication::sendEvent(widget, &commit);
    } else {
      QApplication::clipboard()->setText(QString::fromUtf8(c.put));
      Key(c.edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->text(), QString::fromUtf8(c.shown));
    Key(c.edit, Qt::Key_Return);
    EXPECT_EQ(taken(c.edit), c.bytes);
    EXPECT_EQ(services.errors,
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}
