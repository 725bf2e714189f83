// The ten slots: store, retrieve, the summary, and preset files through the dialogs.

#include <QFile>
#include <cerrno>
#include <cstring>

#include "WindowFixture.h"
#include "model/SettingState.h"
#include "storage/PresetFile.h"

namespace {

SEQ_SETTING Factory() {
  SettingState state;
  state.SetDefaults();
  return state.Current;
}

class WindowSlotsTest : public WindowTest {
 protected:
  const std::array<SEQ_SETTING, kSlotCount>& Slots() { return window.Form1().State().Slots; }
  std::string PresetPath() const { return folder.path().toStdString() + "/slots.tlyp"; }
  std::vector<QString> Summary() {
    std::vector<QString> texts;
    for (const char* label : {"Lbl_Prev_DataSetting", "Lbl_Prev_Padding", "Lbl_Prev_Prefix",
                              "Lbl_Prev_Suffix", "Lbl_Prev_SubAddress", "Lbl_Prev_DataHorz"}) {
      texts.push_back(Caption(label));
    }
    return texts;
  }
};

}  // namespace

TEST_F(WindowSlotsTest, SummaryOfTheFactorySlotAfterStartUp) {
  EXPECT_EQ(Summary(),
            (std::vector<QString>{
                "基数: 10  開始番号: 0  ｶｳﾝﾄ: 10  増分量: 1", "ﾀｲﾌﾟ: ｾﾞﾛ  桁数: 3", "X", "-",
                "無効  [基数: 10] 桁埋: -  区切り: [ . ]  ｶｳﾝﾄ: 16", "無効  区切ﾃﾞｰﾀ数: 1"}));
}

TEST_F(WindowSlotsTest, StoreAsksFirstAndWritesTheSelectedSlot) {
  Choose("Cmb_StoreNo", 9);
  ReplaceText("Edt_DataCount", "7");  // counts without Enter
  Click("Chk_AckMsg");                // the question is asked whatever this says
  services.answers = {QuestionAnswer::Cancel};
  Click("Btn_Store");
  ASSERT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(services.questions[0].text,
            "現在の設定値をNo.10に格納します。\n既存のﾃﾞｰﾀは上書きされますが、よろしいですか？");
  EXPECT_EQ(services.questions[0].caption, "設定値の格納");
  EXPECT_EQ(Slots()[9], Factory());

  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Store");
  EXPECT_EQ(Slots()[9], window.Form1().State().Current);
  EXPECT_EQ(Slots()[9].Count, 7);
  EXPECT_EQ(Slots()[9].PrefixStr, "D");
  EXPECT_EQ(Slots()[0], Factory());
  EXPECT_EQ(Caption("Lbl_Prev_DataSetting"), "基数: 10  開始番号: 0  ｶｳﾝﾄ: 7  増分量: 1");
  EXPECT_EQ(Caption("Lbl_Prev_Padding"), "ﾀｲﾌﾟ: なし  桁数: 3");
}

TEST_F(WindowSlotsTest, RetrieveWritesThePanelAndReappliesTheRules) {
  services.answers = {QuestionAnswer::Cancel};
  Click("Btn_Retrieve");
  ASSERT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(services.questions[0].text, "設定値をNo.1から読出します。\nよろしいですか？");
  EXPECT_EQ(services.questions[0].caption, "設定値の読出し");
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "D");

  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Retrieve");
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "X");
  EXPECT_TRUE(CheckWidget("Chk_Prefix")->isChecked());
  EXPECT_EQ(ComboWidget("Cmb_Padding")->currentIndex(), 2);
  EXPECT_TRUE(EditWidget("Edt_Digits")->isEnabled());
  EXPECT_FALSE(EditWidget("Edt_Suffix")->isEnabled());
  EXPECT_EQ(EditWidget("Edt_ReturnCount")->text(), "1");
  EXPECT_EQ(Caption("Lbl_ColRow"), "10/1");  // one item a block
  EXPECT_EQ(Cell(1, 1), "X000");
  EXPECT_EQ(window.Form1().State().Current, Factory());
}

// A slot comes back in its own radix and padding: the start number spelt in that radix, which
// the panel reads back as the same number, and the digits edit open for either padding.
TEST_F(WindowSlotsTest, RetrieveSpellsTheStartInItsRadixAndOpensItsPadding) {
  struct Case {
    int32_t radix;
    int32_t start;
    int32_t padding;
    const char* shown;  // in the start edit
    bool digitsOpen;
    const char* first;  // the first cell, once the panel is read again
  } cases[] = {
      {1, 255, 2, "255", true, "X255"},
      {2, 255, 1, "FF", true, "X FF"},
      {0, 8, 0, "10", false, "X10"},
  };
  SettingState file;
  file.SetDefaults();
  for (size_t i = 0; i < std::size(cases); ++i) {
    file.Slots[i].Radix = cases[i].radix;
    file.Slots[i].StartNo = cases[i].start;
    file.Slots[i].Padding = cases[i].padding;
  }
  std::string message;
  ASSERT_EQ(storage::WritePresetFile(PresetPath(), file.Slots, message), 1) << message;
  services.fileNames = {PresetPath()};
  Click("Btn_Load");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Choose("Cmb_StoreNo", static_cast<int>(i));
    services.answers = {QuestionAnswer::Ok};
    Click("Btn_Retrieve");
    EXPECT_EQ(EditWidget("Edt_StartNo")->text(), c.shown) << "slot " << i + 1;
    EXPECT_EQ(EditWidget("Edt_Digits")->isEnabled(), c.digitsOpen) << "slot " << i + 1;
    Key("Edt_StartNo", Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), c.first) << "slot " << i + 1;
  }
}

TEST_F(WindowSlotsTest, SwitchedOffTextsComeBackEmptyAndOff) {
  Click("Chk_Prefix");  // "D" stays in the disabled edit
  Click("Chk_Suffix");  // on, but empty
  services.answers = {QuestionAnswer::Ok, QuestionAnswer::Ok};
  Click("Btn_Store");
  Click("Btn_Retrieve");
  EXPECT_FALSE(CheckWidget("Chk_Prefix")->isChecked());
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "");
  EXPECT_FALSE(CheckWidget("Chk_Suffix")->isChecked());
  EXPECT_FALSE(EditWidget("Edt_Suffix")->isEnabled());
}

TEST_F(WindowSlotsTest, ChoosingASlotShowsItAndLeavesThePanel) {
  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Store");
  Choose("Cmb_StoreNo", 1);
  EXPECT_EQ(Caption("Lbl_Prev_Prefix"), "X");
  Choose("Cmb_StoreNo", 0);
  EXPECT_EQ(Caption("Lbl_Prev_Prefix"), "D");
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "D");
  EXPECT_EQ(Cell(1, 1), "D0");
}

TEST_F(WindowSlotsTest, SaveAndLoadThroughTheDialogs) {
  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Store");
  services.fileNames = {PresetPath()};
  Click("Btn_Save");
  EXPECT_EQ(services.messages, std::vector<std::string>{"設定値をﾌｧｲﾙに保存しました。"});
  const std::array<SEQ_SETTING, kSlotCount> saved = Slots();

  services.fileNames = {""};  // cancelled: nothing happens
  Click("Btn_Load");
  EXPECT_EQ(services.messages.size(), 1u);

  Choose("Cmb_StoreNo", 3);
  services.answers = {QuestionAnswer::Ok};
  Click("Btn_Store");  // slot 4 now differs from the file
  Choose("Cmb_StoreNo", 0);
  services.fileNames = {PresetPath()};
  Click("Btn_Load");
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages.back(), "ﾌｧｲﾙから設定値を読出しました。");
  EXPECT_EQ(Slots(), saved);
  EXPECT_EQ(Caption("Lbl_Prev_Prefix"), "D");
}

TEST_F(WindowSlotsTest, AFailedLoadKeepsWhatItReadAndTheSummary) {
  // A file whose third block ends after its digits.
  SettingState written;
  written.SetDefaults();
  for (SEQ_SETTING& slot : written.Slots) {
    slot.Count = 77;
    slot.SubAddEnable = true;
  }
  std::string text = storage::FormatPresetFile(written.Slots);
  size_t cut = 0;
  for (int block = 0; block < 3; ++block) cut = text.find("Digits:", cut + 1);
  text = text.substr(0, text.find('\n', cut) + 1);
  QFile file(QString::fromStdString(PresetPath()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.close();

  services.fileNames = {PresetPath()};
  Click("Btn_Load");
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.2)"});
  EXPECT_EQ(Slots()[0], written.Slots[0]);
  EXPECT_EQ(Slots()[1], written.Slots[1]);
  EXPECT_EQ(Slots()[2].Count, 77);        // read before the failing line
  EXPECT_FALSE(Slots()[2].SubAddEnable);  // the failing line and after: as they were
  EXPECT_EQ(Slots()[3], Factory());
  EXPECT_EQ(Caption("Lbl_Prev_DataSetting"), "基数: 10  開始番号: 0  ｶｳﾝﾄ: 10  増分量: 1");
}

// A preset file that opens and fails at its first read (as a locked part does on Windows) is
// named with the system's reason, and nothing of it is taken.
TEST_F(WindowSlotsTest, AnUnreadablePresetFileIsShownWithTheReason) {
  services.fileNames = {"/proc/self/mem"};
  Click("Btn_Load");
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"ﾌｧｲﾙを開けません。(読出し)\n -> /proc/self/mem\n (" +
                                     std::string(std::strerror(EIO)) + ")"});
  EXPECT_EQ(Slots()[0], Factory());
}
