/*
 * Checks that the ten preset slots survive being saved to a file and read back, and that a
 * damaged, cut-off or missing file gives the right message. The expected file is spelt out as
 * text: a header line, then ten blocks of 21 lines. Most cases cut or edit that text, write it to
 * a fresh path and read it into slots prefilled with odd values, so what a read assigned can be
 * told from what it left alone. The saving cases go through the writer itself and compare bytes,
 * slots and the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageFolder.h"
#include "model/SettingState.h"
#include "storage/PresetFile.h"

namespace {

using storage::PresetSlots;
using storage::ReadPresetFile;
using storage::WritePresetFile;

// One block of ten factory slots, as saved.
std::string FactoryBlock(int index) {
  // The 21 lines here must stay in step with kBlockMessages, since the tests count lines with 1 +
  // 21 * slot + line, the 1 being the header. Only the number after "No:" changes from block to
  // block.
  return "No: " + std::to_string(index) +
         "\r\nRadix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\n"
         "Prefix_Str: X\r\nSuffix: 0\r\nSuffix_Str: NULL\r\nPadding: 2\r\nDigits: 3\r\n"
         "SubAdd_Enable: 0\r\nSubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\n"
         "SubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\nDataHorz: 0\r\n"
         "ReturnCount: 1\r\nVertHorzInverse: 0\r\n";
}

std::string FactoryFile() {
  std::string file = "DataCount: 10\r\n";
  for (int index = 0; index < 10; ++index) file += FactoryBlock(index);
  return file;
}

// The message of each line of a block; the first 17 name the slot.
const std::vector<std::string> kBlockMessages = {
    "'ﾃﾞｰﾀNo'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'基数ﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'開始番号'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'増分量'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ﾌﾟﾚﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ﾊﾟﾃﾞｨﾝｸﾞﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ﾊﾟﾃﾞｨﾝｸﾞ桁数'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ 桁埋め'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ 区切り文字'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ ﾀﾌﾞ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ 先頭のみ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.",
    "'ｻﾌﾞｱﾄﾞﾚｽ 基数'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'横方向ﾃﾞｰﾀ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'改行ﾃﾞｰﾀ数'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'縦横入替'ﾊﾟﾗﾒｰﾀ読出異常です。",
};

// The first `count` lines of `text`.
std::string Head(const std::string& text, size_t count) {
  // The text has to hold at least `count` lines ending in CRLF. The search starts where the last
  // line ended, and the 2 steps over the CRLF, so the result keeps its final line end. A count of
  // 0 gives an empty string.
  size_t end = 0;
  for (size_t i = 0; i < count; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

PresetSlots FactorySlots() {
  // These come from the model's own defaults and not from the text above, so comparing the two
  // catches a change made on one side only.
  SettingState state;
  state.SetDefaults();
  return state.Slots;
}

// Slots that differ from the factory ones in every field, each slot in its own way.
PresetSlots OldSlots() {
  PresetSlots slots;
  for (int index = 0; index < 10; ++index) {
    SEQ_SETTING& s = slots[index];
    // Slot 0 gets 50 and "old0", slot 9 gets 59 and "old9". A value that lands in the wrong slot,
    // or one that a read leaves alone, can therefore be recognized.
    s.Radix = s.StartNo = s.Count = s.Increment = s.Padding = s.Digits = 50 + index;
    s.SubAddCount = s.SubAddRadix = s.ReturnCount = 50 + index;
    s.PrefixStr = s.SuffixStr = s.SubAddDelimiter = "old" + std::to_string(index);
    s.SubAddEnable = s.SubAddPadding = s.SubAddDelimiterTab = s.SubAddOnlyTop = true;
    s.DataHorz = s.VertHorzInverse = true;
  }
  return slots;
}

class PresetFile : public StorageFolder {
 protected:
  // The file is written anew on each call, so one test can read many contents in turn. The caller
  // fills `slots` beforehand, because the tests also look at what a failed read leaves in them.
  int Read(const std::string& content, PresetSlots& slots, std::string& message) {
    WriteBytes(PathOf("presets.tlyp"), content);
    return ReadPresetFile(PathOf("presets.tlyp"), slots, message);
  }
};

TEST_F(PresetFile, TenFactorySlotsGiveThe211LinesAndReadBackUnchanged) {
  const std::string path = PathOf("presets.tlyp");
  std::string message;
  ASSERT_EQ(WritePresetFile(path, FactorySlots(), message), 1) << message;
  EXPECT_EQ(ReadBytes(path), FactoryFile());

  // Starting from the odd values proves that the read sets each compared field; factory slots here
  // would hide a field it forgot.
  PresetSlots slots = OldSlots();
  ASSERT_EQ(ReadPresetFile(path, slots, message), 1) << message;
  EXPECT_EQ(slots, FactorySlots());
  EXPECT_EQ(message, "");
}

TEST_F(PresetFile, DataCountDecidesHowManySlotsAreRead) {
  // A count above ten is capped at ten, and zero or a negative count reads no slot yet still
  // succeeds.
  struct Case {
    std::string count;
    int slotsRead;
  } cases[] = {{"3", 3}, {"25", 10}, {"0", 0}, {"-4", 0}, {"10", 10}};
  for (const Case& c : cases) {
    std::string content = FactoryFile();
    ReplaceFirst(content, "DataCount: 10", "DataCount: " + c.count);
    // The blocks beyond the expected number are cut off, so a reader that went on would run out of
    // text and fail. For a count of 3, 1 + 21 * 3 = 64 lines remain.
    if (c.slotsRead < 10) content.resize(Head(content, 1 + 21 * c.slotsRead).size());
    PresetSlots slots = OldSlots();
    std::string message;
    ASSERT_EQ(Read(content, slots, message), 1) << c.count << ": " << message;
    for (int index = 0; index < 10; ++index) {
      // Slots past the count must keep their old values and not be reset to the defaults.
      EXPECT_EQ(slots[index], index < c.slotsRead ? FactorySlots()[index] : OldSlots()[index])
          << c.count << ", slot " << index;
    }
  }
}

TEST_F(PresetFile, EachCutOffLineShowsItsMessageWithTheSlotForTheFirst17) {
  const std::string file = FactoryFile();
  for (int index : {0, 2, 9}) {
    for (size_t line = 0; line < 21; ++line) {
      PresetSlots slots = OldSlots();
      std::string message;
      EXPECT_EQ(Read(Head(file, 1 + 21 * index + line), slots, message), -1);
      // The first 17 messages end in an open "(No.", so the slot number and the closing bracket
      // are added here. The last four are complete as they stand.
      const std::string slotPart = line < 17 ? std::to_string(index) + ")" : "";
      EXPECT_EQ(message, kBlockMessages[line] + slotPart) << "slot " << index << " line " << line;
    }
  }
}

TEST_F(PresetFile, BadHeadersShowTheirMessages) {
  // A missing or non-numeric count gives the count message, while a complete pair under another
  // key gives the message that names that key. The key's case matters, as "datacount:" shows.
  struct Case {
    std::string content;
    std::string message;
  } cases[] = {
      {"", "'ﾃﾞｰﾀ数'読出異常です。"},
      {"DataCount:", "'ﾃﾞｰﾀ数'読出異常です。"},
      {"DataCount: ten", "'ﾃﾞｰﾀ数'読出異常です。"},
      {"Data_Count: 10\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Data_Count:"},
      {"datacount: 10\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->datacount:"},
      {"StayOnTop: 0\r\nAckMsg: 1\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->StayOnTop:"},  // "setting.dat"
  };
  for (const Case& c : cases) {
    PresetSlots slots = OldSlots();
    std::string message;
    EXPECT_EQ(Read(c.content, slots, message), -1) << c.content;
    EXPECT_EQ(message, c.message) << c.content;
    // The header is checked before any block, so a bad one must leave the slots as they were.
    EXPECT_EQ(slots, OldSlots());
  }
}

TEST_F(PresetFile, ShowsThePathWhenTheFileCannotBeOpened) {
  PresetSlots slots = OldSlots();
  std::string message;
  EXPECT_EQ(ReadPresetFile(PathOf("none.tlyp"), slots, message), -1);
  EXPECT_EQ(message, "ﾌｧｲﾙを開けません。(読出し)\n -> " + PathOf("none.tlyp"));
  EXPECT_EQ(slots, OldSlots());
}

TEST_F(PresetFile, AFailureInSlotTwoKeepsWhatCameBefore) {
  // Ends after the "Digits:" line of block 2.
  PresetSlots slots = OldSlots();
  std::string message;
  // Header, two whole blocks and 11 lines make 1 + 42 + 11 = 54 lines, so "SubAdd_Enable:" is the
  // first one missing.
  ASSERT_EQ(Read(Head(FactoryFile(), 1 + 21 * 2 + 11), slots, message), -1);
  EXPECT_EQ(message, "'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.2)");

  PresetSlots expected = OldSlots();
  expected[0] = expected[1] = FactorySlots()[0];
  // Slot 2 ends up mixed: the values up to Digits are new, while the sub-address fields, DataHorz,
  // ReturnCount and VertHorzInverse stay old. A failed read does not roll back, so a caller that
  // needs the old slots must keep a copy.
  SEQ_SETTING& partial = expected[2];
  partial.Radix = partial.Increment = 1;
  partial.StartNo = 0;
  partial.Count = 10;
  partial.PrefixStr = "X";
  partial.SuffixStr = "";
  partial.Padding = 2;
  partial.Digits = 3;
  EXPECT_EQ(slots, expected);
}

TEST_F(PresetFile, BlockLinesFailOnTheirOwnTerms) {
  // Despite the name, this is only the "DataCount: 10" line, which has to come before any block.
  const std::string block0 = Head(FactoryFile(), 1);
  struct Case {
    std::string content;
    std::string message;
  } cases[] = {
      // Right after "Prefix_Str:": an empty prefix, then the next line fails.
      {block0 + Head(FactoryBlock(0), 6) + "Prefix_Str:",
       "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
      {block0 + Head(FactoryBlock(0), 5), "'ﾌﾟﾚﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
      {block0 + Head(FactoryBlock(0), 6), "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
      {block0 + "No: x", "'ﾃﾞｰﾀNo'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
  };
  for (const Case& c : cases) {
    PresetSlots slots = OldSlots();
    std::string message;
    EXPECT_EQ(Read(c.content, slots, message), -1);
    EXPECT_EQ(message, c.message);
  }

  std::string content = FactoryFile();
  // The search for "Count: 10" has to start at block 5, after 1 + 21 * 5 = 106 lines. From the
  // beginning it would match inside "DataCount: 10".
  const size_t block5 = Head(content, 1 + 21 * 5).size();
  ReplaceFirst(content, "Count: 10", "Count: ten", block5);
  PresetSlots slots = OldSlots();
  std::string message;
  EXPECT_EQ(Read(content, slots, message), -1);
  EXPECT_EQ(message, "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.5)");
  EXPECT_EQ(slots[4], FactorySlots()[4]);
  EXPECT_EQ(slots[5].StartNo, 0);
  // The failing number itself is not stored either: Count is still 55, although StartNo just
  // before it was already replaced by 0.
  EXPECT_EQ(slots[5].Count, OldSlots()[5].Count);
}

TEST_F(PresetFile, BlocksArePlacedByOrderAndValuesStoredAsRead) {
  // Both blocks say "No: 7" yet land in slots 0 and 1, so the number in a block has to be present
  // but does not choose the slot.
  std::string content = "DataCount: 2\n" + FactoryBlock(7) + FactoryBlock(7);
  // Only the carriage return is erased, which leaves plain LF line ends.
  for (size_t at; (at = content.find("\r\n")) != std::string::npos;) content.erase(at, 1);
  ReplaceFirst(content, "Radix: 1", "Base: 7");     // keys are not compared
  ReplaceFirst(content, "Prefix: 1", "Prefix: 0");  // read and dropped
  ReplaceFirst(content, "SubAdd_Enable: 0", "SubAdd_Enable: 2");
  ReplaceFirst(content, "Count: 10", "Count: -5");
  PresetSlots slots = OldSlots();
  std::string message;
  ASSERT_EQ(Read(content, slots, message), 1) << message;
  EXPECT_EQ(slots[0].Radix, 7);
  EXPECT_EQ(slots[0].Count, -5);
  EXPECT_EQ(slots[0].PrefixStr, "X");
  EXPECT_FALSE(slots[0].SubAddEnable);  // on only for 1
  EXPECT_EQ(slots[1], FactorySlots()[1]);
  EXPECT_EQ(slots[2], OldSlots()[2]);
}

TEST_F(PresetFile, AwkwardTextsRoundTripInEverySlot) {
  const std::vector<std::string> texts = {"",
                                          " ",
                                          "NULL",
                                          " A ",
                                          "a b",
                                          "\t\r\n",
                                          "100%",
                                          std::string(300, 'l'),
                                          "\x94\xd4 \x8d\x86",
                                          "%41",
                                          std::string("\0", 1),
                                          "No: 3"};
  PresetSlots written = FactorySlots();
  for (int index = 0; index < 10; ++index) {
    written[index].PrefixStr = texts[index];
    // The offsets of 1 and 2 put three different texts in each slot. With twelve texts and ten
    // slots, slot 9 reaches the last two, so each text is used at least once.
    written[index].SuffixStr = texts[(index + 1) % texts.size()];
    written[index].SubAddDelimiter = texts[(index + 2) % texts.size()];
  }
  const std::string path = PathOf("presets.tlyp");
  std::string message;
  ASSERT_EQ(WritePresetFile(path, written, message), 1);
  PresetSlots read = OldSlots();
  ASSERT_EQ(ReadPresetFile(path, read, message), 1) << message;
  EXPECT_EQ(read, written);

  // Without the trailer the file reads as the token rule says.
  ASSERT_EQ(Read(Head(ReadBytes(path), 211), read, message), 1) << message;
  // These values come from the first 211 lines alone, 1 + 21 * 10, and so show what the slot lines
  // carry by themselves.
  EXPECT_EQ(read[1].PrefixStr, "");  // only a blank: NULL
  EXPECT_EQ(read[2].PrefixStr, "");  // NULL itself
  EXPECT_EQ(read[3].PrefixStr, "A");
  EXPECT_EQ(read[4].PrefixStr, "a_b");
  EXPECT_EQ(read[1].SuffixStr, "");  // NULL itself
}

TEST_F(PresetFile, AFailedSaveReportsItAndKeepsTheOldFile) {
  const std::string path = PathOf("presets.tlyp");
  std::string message;
  ASSERT_EQ(WritePresetFile(path, FactorySlots(), message), 1);
  PresetSlots changed = FactorySlots();
  // The new content has to be longer than the 4096 given to FailingWrites, and it has to differ
  // from the old, or an overwritten file would look the same as a kept one.
  changed[9].SubAddDelimiter = std::string(5000, '-');
  {
    FailingWrites failing(4096);
    EXPECT_EQ(WritePresetFile(path, changed, message), -1);
  }
  EXPECT_EQ(message, SaveFailure("ﾌｧｲﾙに書込めません。(保存)", path, FullDisk()));
  EXPECT_EQ(ReadBytes(path), FactoryFile());
  // One entry in the folder means that the failed save left no second file beside the old one.
  EXPECT_EQ(EntryCount(), 1u);

  const std::string noFolder = PathOf("none/presets.tlyp");
  EXPECT_EQ(WritePresetFile(noFolder, changed, message), -1);
  EXPECT_EQ(message, SaveFailure("ﾌｧｲﾙを開けません。(保存)", noFolder, NoFolder()));
}

}  // namespace
