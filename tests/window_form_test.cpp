#include <sys/wait.h>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "ListNotation.h"
#include "WindowFixture.h"
#include "toolkit/qt/QtEdit.h"
#include "toolkit/qt/QtServices.h"

namespace {

const char* const kAllEdits[] = {"Edt_Prefix",
                                 "Edt_Suffix",
                                 "Edt_Digits",
                                 "Edt_StartNo",
                                 "Edt_DataCount",
                                 "Edt_Increment",
                                 "Edt_SubAddress_Delimiter",
                                 "Edt_SubAddress_MaxCount",
                                 "Edt_ReturnCount"};

bool Painted(QLineEdit* edit, QColor color) {
  return edit->palette().color(QPalette::Base) == color;
}

}  // namespace

TEST_F(WindowTest, StartsWithTheDesignValuesAndAPreview) {
  EXPECT_EQ(window.Form().windowTitle(), "TallymintVer.0.07c");
  EXPECT_EQ(ComboWidget("Cmb_DataType")->currentText(), "10");
  EXPECT_EQ(ComboWidget("Cmb_Padding")->currentText(), "なし");
  EXPECT_EQ(ComboWidget("Cmb_SubAddress_Type")->currentText(), "10");
  EXPECT_EQ(ComboWidget("Cmb_StoreNo")->count(), 10);
  EXPECT_EQ(ComboWidget("Cmb_StoreNo")->currentText(), "1");
  EXPECT_FALSE(EditWidget("Edt_Digits")->isEnabled());
  EXPECT_TRUE(EditWidget("Edt_Prefix")->isEnabled());
  EXPECT_FALSE(EditWidget("Edt_Suffix")->isEnabled());
  EXPECT_FALSE(EditWidget("Edt_SubAddress_MaxCount")->isEnabled());
  EXPECT_FALSE(ComboWidget("Cmb_SubAddress_Type")->isEnabled());
  EXPECT_FALSE(CheckWidget("Chk_SubAddress_OnlyTop")->isEnabled());
  EXPECT_FALSE(CheckWidget("Chk_DataHorz")->isVisible());
  EXPECT_TRUE(CheckWidget("Chk_AckMsg")->isChecked());
  EXPECT_EQ(Caption("Lbl_DataCount"), "10");
  EXPECT_EQ(Caption("Lbl_ColRow"), "1/10");
  EXPECT_EQ(Cell(1, 1), "D0");
  EXPECT_EQ(Cell(1, 10), "D9");
  EXPECT_FALSE(window.Form1().IsExpanded());
  EXPECT_EQ(Find<QPushButton>("Btn_Expand")->text(), "▼");
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(WindowTest, KeyFiltersLetThroughOnlyWhatFitsTheField) {
  struct Case {
    const char* edit;
    int radix;  // of Cmb_DataType, for the start field
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Edt_DataCount", 1, "1a2-3.", "123"},
      {"Edt_DataCount", 1, "1234567", "12345"},  // five bytes at most
      {"Edt_Digits", 1, "x42", "42"},
      {"Edt_SubAddress_MaxCount", 1, "99 9", "999"},
      {"Edt_ReturnCount", 1, "-7", "7"},
      {"Edt_Increment", 1, "-1-2", "-1-2"},
      {"Edt_Increment", 1, "+5+", "5"},  // a minus, never a plus
      {"Edt_StartNo", 1, "-12a.", "-12."},
      {"Edt_StartNo", 1, "5-", "5"},  // a minus only into an empty field
      {"Edt_StartNo", 0, "1789.", "17."},
      {"Edt_StartNo", 0, "-7", "7"},
      {"Edt_StartNo", 2, "fFg9-", "fF9"},
  };
  Click("Chk_SubAddress_Enable");
  for (const Case& c : cases) {
    Choose("Cmb_DataType", c.radix);
    Clear(c.edit);
    if (std::string(c.edit) == "Edt_Digits") Choose("Cmb_Padding", 2);
    Type(c.edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(EditWidget(c.edit)->text(), QString::fromUtf8(c.shown)) << c.edit << " " << c.typed;
  }
  // The shortcut for paste types a control character, which the digit filter discards.
  QApplication::clipboard()->setText("77");
  Clear("Edt_DataCount");
  Key("Edt_DataCount", Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(EditWidget("Edt_DataCount")->text(), "");
  // Backspace passes every filter.
  Type("Edt_DataCount", "12");
  Key("Edt_DataCount", Qt::Key_Backspace);
  EXPECT_EQ(EditWidget("Edt_DataCount")->text(), "1");
}

TEST_F(WindowTest, LengthLimitsCountCodePage932Bytes) {
  Clear("Edt_Prefix");
  Type("Edt_Prefix", "番号番号番号");  // two bytes each: five fit in ten
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "番号番号番");
  Clear("Edt_Prefix");
  Type("Edt_Prefix", "ｻﾌﾞｱﾄﾞﾚｽABCD");  // half-width katakana are one byte each
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "ｻﾌﾞｱﾄﾞﾚｽAB");
  // Paste goes through the same check, and a character the files cannot hold is refused.
  Clear("Edt_Suffix");
  EditWidget("Edt_Suffix")->setEnabled(true);
  EditWidget("Edt_Suffix")->insert("😀");
  EXPECT_EQ(EditWidget("Edt_Suffix")->text(), "");
  EditWidget("Edt_Suffix")->insert("①②③④⑤⑥");
  EXPECT_EQ(EditWidget("Edt_Suffix")->text(), "①②③④⑤");  // twelve bytes: cut to ten
  // The delimiter has no limit.
  Clear("Edt_SubAddress_Delimiter");
  EditWidget("Edt_SubAddress_Delimiter")->setEnabled(true);
  EditWidget("Edt_SubAddress_Delimiter")->insert(QString(100, '='));
  EXPECT_EQ(EditWidget("Edt_SubAddress_Delimiter")->text().size(), 100);
}

TEST_F(WindowTest, TypedTextReachesThePreviewInCodePage932) {
  Type("Edt_Prefix", "番");
  EXPECT_EQ(Cell(1, 1),
            "D\x94\xd4"
            "0");
  EXPECT_EQ(window.Form1().State().Current.PrefixStr, "D\x94\xd4");
}

TEST_F(WindowTest, StartNumberWidensTheDigitsAndRefreshesThePreview) {
  Choose("Cmb_Padding", 2);
  Clear("Edt_StartNo");
  Type("Edt_StartNo", "1234");
  EXPECT_EQ(EditWidget("Edt_Digits")->text(), "4");
  EXPECT_EQ(Cell(1, 1), "D1234");
  Key("Edt_StartNo", Qt::Key_Backspace);
  Key("Edt_StartNo", Qt::Key_Backspace);
  EXPECT_EQ(EditWidget("Edt_Digits")->text(), "4");  // never shrinks
  // With padding off too, and an empty digits field takes the length.
  Choose("Cmb_Padding", 0);
  Clear("Edt_Digits");
  Type("Edt_StartNo", "5");
  EXPECT_EQ(EditWidget("Edt_Digits")->text(), "3");
}

TEST_F(WindowTest, ChangingTheRadixResetsTheStartNumber) {
  Clear("Edt_StartNo");
  Type("Edt_StartNo", "255");
  Key("Edt_StartNo", Qt::Key_Return);
  EXPECT_EQ(Cell(1, 1), "D255");
  Choose("Cmb_DataType", 2);
  EXPECT_EQ(EditWidget("Edt_StartNo")->text(), "0");
  EXPECT_EQ(Cell(1, 1), "D0");
  EXPECT_EQ(Cell(1, 10), "D9");
  Choose("Cmb_DataType", 2);  // choosing the same radix resets it too
  EXPECT_EQ(EditWidget("Edt_StartNo")->text(), "0");
}

TEST_F(WindowTest, EnableRulesFollowTheirHandlers) {
  const QColor white(255, 255, 255);
  const QColor face = EditWidget("Edt_Suffix")->palette().color(QPalette::Button);
  Click("Chk_Suffix");
  EXPECT_TRUE(EditWidget("Edt_Suffix")->isEnabled());
  EXPECT_TRUE(Painted(EditWidget("Edt_Suffix"), white));
  Click("Chk_Prefix");
  EXPECT_FALSE(EditWidget("Edt_Prefix")->isEnabled());
  EXPECT_TRUE(Painted(EditWidget("Edt_Prefix"), face));
  EXPECT_EQ(Cell(1, 1), "0");

  Click("Chk_SubAddress_Enable");
  EXPECT_TRUE(ComboWidget("Cmb_SubAddress_Type")->isEnabled());
  EXPECT_TRUE(EditWidget("Edt_SubAddress_Delimiter")->isEnabled());
  EXPECT_TRUE(Painted(EditWidget("Edt_SubAddress_MaxCount"), white));
  EXPECT_FALSE(CheckWidget("Chk_SubAddress_OnlyTop")->isEnabled());
  EXPECT_EQ(Caption("Lbl_DataCount"), "160");
  Click("Chk_SubAddress_Delimiter_Tab");
  EXPECT_FALSE(EditWidget("Edt_SubAddress_Delimiter")->isEnabled());
  EXPECT_TRUE(Painted(EditWidget("Edt_SubAddress_Delimiter"), face));
  EXPECT_TRUE(CheckWidget("Chk_SubAddress_OnlyTop")->isEnabled());
  EXPECT_EQ(Caption("Lbl_ColRow"), "2/160");
  Click("Chk_SubAddress_OnlyTop");
  EXPECT_TRUE(window.Form1().State().Panel.SubAddOnlyTop);
  Click("Chk_SubAddress_Delimiter_Tab");  // the box stays ticked, but reads as off
  EXPECT_TRUE(CheckWidget("Chk_SubAddress_OnlyTop")->isChecked());
  EXPECT_FALSE(window.Form1().State().Panel.SubAddOnlyTop);
  Click("Chk_SubAddress_Enable");
  EXPECT_FALSE(EditWidget("Edt_SubAddress_MaxCount")->isEnabled());
  EXPECT_TRUE(Painted(EditWidget("Edt_SubAddress_MaxCount"), face));

  Choose("Cmb_Padding", 1);
  EXPECT_TRUE(EditWidget("Edt_Digits")->isEnabled());
  Choose("Cmb_Padding", 0);
  EXPECT_FALSE(EditWidget("Edt_Digits")->isEnabled());
  EXPECT_EQ(EditWidget("Edt_Digits")->text(), "3");
  // Not painted: disabled, it keeps the ground it has when enabled.
  const QPalette digits = EditWidget("Edt_Digits")->palette();
  EXPECT_EQ(digits.color(QPalette::Disabled, QPalette::Base),
            digits.color(QPalette::Active, QPalette::Base));
}

TEST_F(WindowTest, EnterInEveryEditRefreshesThePreview) {
  for (const char* edit : kAllEdits) {
    EditWidget(edit)->setEnabled(true);
    EditWidget("Edt_DataCount")->setText("4");  // no change handler: nothing refreshes yet
    EXPECT_EQ(Caption("Lbl_DataCount"), "10") << edit;
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(Caption("Lbl_DataCount"), "4") << edit;
    EditWidget("Edt_DataCount")->setText("10");
    Key("Edt_DataCount", Qt::Key_Enter);
  }
  // Leaving the delimiter edit refreshes it too.
  EditWidget("Edt_DataCount")->setText("6");
  EditWidget("Edt_SubAddress_Delimiter")->setFocus();
  EditWidget("Edt_Increment")->setFocus();
  EXPECT_EQ(Caption("Lbl_DataCount"), "6");
}

TEST_F(WindowTest, ApplyPanelKeepsTheHandlersQuiet) {
  SEQ_SETTING setting = window.Form1().State().Current;
  setting.Count = 3;
  setting.SubAddEnable = true;
  setting.PrefixStr = "";
  auto& form1 = window.Form1();
  form1.SetCurrentForTest(setting);
  form1.LoadCurrentToPanel();
  EXPECT_EQ(EditWidget("Edt_DataCount")->text(), "3");
  EXPECT_TRUE(CheckWidget("Chk_SubAddress_Enable")->isChecked());
  EXPECT_FALSE(CheckWidget("Chk_Prefix")->isChecked());
  // No handler ran: no preview refresh and no enable rule.
  EXPECT_EQ(Caption("Lbl_DataCount"), "10");
  EXPECT_FALSE(EditWidget("Edt_SubAddress_MaxCount")->isEnabled());
  EXPECT_TRUE(EditWidget("Edt_Prefix")->isEnabled());
}

TEST_F(WindowTest, BadDecimalStartNumberShowsTheErrorBoxAndStopsTheHandler) {
  EditWidget("Edt_StartNo")->setText("1.5");  // as a paste from the context menu puts it
  EXPECT_TRUE(services.errors.empty());
  // Enter is a key for the preview and a character for the start number's filter: both read
  // the panel, and both fail.
  Key("Edt_StartNo", Qt::Key_Return);
  EXPECT_EQ(services.errors, std::vector<std::string>(2, "'1.5' は整数ではありません."));
  EXPECT_EQ(Caption("Lbl_DataCount"), "10");
  // Typing into it fails the filter's panel read: the character is discarded as well.
  Type("Edt_StartNo", "7");
  EXPECT_EQ(EditWidget("Edt_StartNo")->text(), "1.5");
  EXPECT_EQ(services.errors.size(), 3u);
  // A handler that fails reading the panel skips its rule and its refresh.
  Click("Chk_Suffix");
  EXPECT_EQ(services.errors.size(), 4u);
  EXPECT_FALSE(EditWidget("Edt_Suffix")->isEnabled());
  // The copy fails the same way and leaves the clipboard alone.
  Click("Btn_Copy");
  EXPECT_EQ(services.errors.size(), 5u);
  EXPECT_FALSE(services.clipboard);
  EXPECT_EQ(services.busyCursors, 0);
  // A lone minus, typed into the empty field, reads as no start number.
  Clear("Edt_StartNo");
  Type("Edt_StartNo", "-");
  Key("Edt_StartNo", Qt::Key_Return);
  EXPECT_EQ(services.errors.size(), 5u);
  EXPECT_EQ(window.Form1().State().Panel.StartNo, -1);
  EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(WindowTest, PreviewOfExampleOne) {
  ReplaceText("Edt_DataCount", "3");
  Choose("Cmb_Padding", 2);
  Click("Chk_SubAddress_Enable");
  ReplaceText("Edt_SubAddress_MaxCount", "2");
  Key("Edt_SubAddress_MaxCount", Qt::Key_Return);
  EXPECT_EQ(Caption("Lbl_DataCount"), "6");
  EXPECT_EQ(Caption("Lbl_ColRow"), "1/6");
  const char* cells[] = {"D000.0", "D000.1", "D001.0", "D001.1", "D002.0", "D002.1"};
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(Cell(1, row), cells[row - 1]);
  EXPECT_EQ(Cell(0, 6), "5");
}

TEST_F(WindowTest, CopyWithEachAnswerToTheWidthQuestion) {
  ReplaceText("Edt_DataCount", "200");
  Choose("Cmb_Padding", 2);
  ReplaceText("Edt_Digits", "2");
  Click("Chk_AckMsg");  // no confirmation

  services.answers = {QuestionAnswer::Cancel};
  Click("Btn_Copy");
  ASSERT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(services.questions.back().caption, "桁数補正確認");
  EXPECT_EQ(services.messages, std::vector<std::string>{"連番作成を中止しました。"});
  EXPECT_FALSE(services.clipboard);

  services.answers = {QuestionAnswer::No};
  Click("Btn_Copy");
  ASSERT_TRUE(services.clipboard);
  EXPECT_EQ(services.clipboard->substr(0, 6), Spell("D00→↵"));
  EXPECT_NE(services.clipboard->find(Spell("↵D100→↵")), std::string::npos);

  services.answers = {QuestionAnswer::Yes};
  Click("Btn_Copy");
  EXPECT_EQ(services.questions.size(), 3u);  // the second run asks nothing
  EXPECT_EQ(EditWidget("Edt_Digits")->text(), "3");
  EXPECT_EQ(services.clipboard->substr(0, 7), Spell("D000→↵"));
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.busyCursors, 0);
}

TEST_F(WindowTest, CopyConfirmsTheNumberOfCells) {
  Click("Chk_SubAddress_Enable");
  Click("Chk_SubAddress_Delimiter_Tab");
  Click("Btn_Copy");
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"ﾃﾞｰﾀをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。\n( ｶｳﾝﾄ = 320 )"});
  ASSERT_TRUE(services.clipboard);
  EXPECT_EQ(services.clipboard->substr(0, 7), Spell("D0→0→↵"));
  EXPECT_EQ(std::count(services.clipboard->begin(), services.clipboard->end(), '\n'), 160);
}

// Japanese texts reach Qt's own clipboard as UTF-8 however the list is written: one column
// block (written in place when it is ASCII), split at the tab, or in blocks side by side.
TEST_F(WindowTest, JapaneseTextReachesTheRealClipboardAsUtf8InEveryLayout) {
  QtServices real(&window.Form());
  services.realClipboard = &real;
  ReplaceText("Edt_Prefix", "番");
  Click("Chk_Suffix");
  Type("Edt_Suffix", "号");
  ReplaceText("Edt_DataCount", "2");
  struct Step {
    const char* layout;
    std::function<void()> change;
    const char* list;
  } steps[] = {
      {"one column block", [] {}, "番0号→↵番1号→↵"},
      {"split at the tab",
       [this] {
         Click("Chk_SubAddress_Enable");
         ReplaceText("Edt_SubAddress_MaxCount", "2");
         Click("Chk_SubAddress_Delimiter_Tab");
       },
       "番0→0号→↵番0→1号→↵番1→0号→↵番1→1号→↵"},
      {"blocks side by side",
       [this] {
         Click("Chk_SubAddress_Delimiter_Tab");
         ReplaceText("Edt_SubAddress_Delimiter", "ー");
         ReplaceText("Edt_ReturnCount", "1");
       },
       "番0ー0号→番1ー0号→↵番0ー1号→番1ー1号→↵"},
  };
  for (const Step& step : steps) {
    step.change();
    QApplication::clipboard()->clear();
    Click("Btn_Copy");
    const QMimeData* served = QApplication::clipboard()->mimeData();
    ASSERT_NE(served, nullptr) << step.layout;
    EXPECT_EQ(served->data("text/plain").toStdString(), Spell(step.list)) << step.layout;
  }
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(WindowTest, LongCopyHandlesMessagesAndLetsNoSecondRunStart) {
  ReplaceText("Edt_DataCount", "60000");
  Click("Chk_AckMsg");
  int clicksDuringRun = 0;
  QTimer::singleShot(0, [&] {
    // A second copy and a panel change while the first runs: ignored and put off.
    ++clicksDuringRun;
    Click("Btn_Copy");
    EditWidget("Edt_Prefix")->setText("Q");
  });
  int closesDuringRun = 0;
  Click("Btn_Copy");
  EXPECT_EQ(clicksDuringRun, 1);
  EXPECT_GE(services.pumps, 1);  // at the start, then every few milliseconds
  ASSERT_TRUE(services.clipboard);
  EXPECT_EQ(services.clipboard->substr(0, 5), Spell("D0→↵"));  // the run's own setting
  EXPECT_EQ(Cell(1, 1), "Q0");  // the change put off reaches the preview afterwards

  // Closing during a run waits for it: the window closes once the copy has returned.
  QTimer::singleShot(0, [&] {
    ++closesDuringRun;
    EXPECT_FALSE(window.Form().close());
    EXPECT_TRUE(window.Form().isVisible());
  });
  Click("Btn_Copy");
  EXPECT_EQ(closesDuringRun, 1);
  EXPECT_FALSE(window.Form().isVisible());
}

TEST(WindowStart, WithoutADisplayAnswersItsOptionsAndSaysWhyThereIsNoWindow) {
  // What a command prints, both streams, and its exit status.
  auto run = [](const std::string& command, int& status) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    if (pipe == nullptr) {
      ADD_FAILURE() << command;
      return out;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = pclose(pipe);
    return out;
  };
  struct Case {
    const char* arguments;
    int status;
    const char* output;  // found in what it prints
    int lines;
  } cases[] = {
      {"", 1, "(DISPLAY is not set)", 1},
      {"--help", 0, "Usage: tallymint [FILE]", 10},
      {"--version", 0, "tallymint (Tallymint) " TALLYMINT_VERSION "\nCopyright (c) 2026", 5},
      // A file named so, and the value of one of Qt's options.
      {"-- --help", 1, "no display", 1},
      {"-style --version", 1, "no display", 1},
      // A display named that does not answer: said so, where Qt would abort.
      {"-display :9999 x.tlyp", 1, "(the display ':9999' does not answer)", 1},
  };
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  for (const Case& c : cases) {
    int status = -1;
    const std::string out = run(noDisplay + TALLYMINT_WINDOW + " " + c.arguments, status);
    EXPECT_TRUE(WIFEXITED(status)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.lines) << out;
    EXPECT_NE(out.find(c.output), std::string::npos) << out;
  }
  // A Wayland display named that takes no connection, alone or beside an X display that does
  // not answer either: said so, where Qt would abort.
  const std::pair<const char*, const char*> waylandCases[] = {
      {"XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY=tallymint-none-0", "tallymint-none-0"},
      {"WAYLAND_DISPLAY=/nonexistent/wayland-0 DISPLAY=:9999", "/nonexistent/wayland-0"},
  };
  for (const auto& [environment, display] : waylandCases) {
    int status = -1;
    const std::string out = run(noDisplay + environment + " " + TALLYMINT_WINDOW, status);
    EXPECT_TRUE(WIFEXITED(status)) << environment;
    EXPECT_EQ(WEXITSTATUS(status), 1) << environment;
    EXPECT_NE(out.find(std::string("(the Wayland display '") + display + "' does not answer)"),
              std::string::npos)
        << out;
  }
  // The clipboard's keeper, handed a list where no display answers, ends quietly.
  for (const char* display : {"-u DISPLAY", "DISPLAY=:9999"}) {
    int status = -1;
    const std::string out =
        run(std::string("printf '\\003\\000\\000\\000\\000\\000\\000\\000abc' | env ") + display +
                " " + TALLYMINT_WINDOW + " --keep-clipboard",
            status);
    EXPECT_TRUE(WIFEXITED(status)) << display;
    EXPECT_EQ(WEXITSTATUS(status), 1) << display;
    EXPECT_EQ(out, "") << display;
  }
}

TEST_F(WindowTest, ExpandAndCollapse) {
  auto* panel1 = Find<QWidget>("Panel1");
  Click("Btn_Expand");
  EXPECT_TRUE(window.Form1().IsExpanded());
  EXPECT_EQ(Find<QPushButton>("Btn_Expand")->text(), "▲");
  EXPECT_EQ(window.Form().Height(), 504);
  EXPECT_GE(panel1->height(), 169);
  EXPECT_EQ(panel1->y(), 253);
  Click("Btn_Expand");
  EXPECT_EQ(Find<QPushButton>("Btn_Expand")->text(), "▼");
  EXPECT_EQ(window.Form().Height(), 332);
  // The bar stands right under the main panel, with no strip of the slot panel between them.
  EXPECT_EQ(panel1->height(), 0);
  EXPECT_EQ(Find<QWidget>("Pnl_BottomBar")->geometry(), QRect(0, 252, 584, 41));
}

TEST_F(WindowTest, ClosingAsksTheWindow) {
  EXPECT_TRUE(window.Form().close());
  EXPECT_FALSE(window.Form().isVisible());
}
