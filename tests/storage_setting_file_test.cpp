/*
 * Checks the settings file: 22 lines of key and value, an older layout of 17 lines, and extra
 * lines at the end for texts that a plain line cannot carry. Contents are built by editing or
 * cutting the first-start text, then written and read into a panel holding marker values, so the
 * tests see both the message and which values changed. Saves are compared byte for byte, and
 * failed saves must leave the old file alone. Expected messages are looked up by line position, so
 * the order of the message table is part of the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "StorageFolder.h"
#include "model/PanelValues.h"
#include "model/SettingState.h"
#include "storage/SettingFile.h"
#include "storage/TokenReader.h"

namespace {

using storage::ReadSettingFile;
using storage::WriteSettingFile;

// What a first start writes: the controls' design values.
const std::string kFirstStartFile =
    "StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\n"
    "Radix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\n"
    "Suffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\n"
    "SubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\n"
    "SubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n";

// The message of each of the 22 lines, in file order.
const std::vector<std::string> kLineMessages = {
    "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'確認'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'横方向ﾃﾞｰﾀ'読出異常です。",
    "'改行ﾃﾞｰﾀ数'読出異常です。",
    "'縦横入替'読出異常です。",
    "'ﾃﾞｰﾀ数'読出異常です。",
    "'開始番号'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'増分量'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ﾌﾟﾚﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ﾊﾟﾃﾞｨﾝｸﾞﾀｲﾌﾟ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ﾊﾟﾃﾞｨﾝｸﾞ桁数'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ 桁埋め'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ 区切り文字'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ ﾀﾌﾞ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ 先頭のみ'ﾊﾟﾗﾒｰﾀ読出異常です。",
    "'ｻﾌﾞｱﾄﾞﾚｽ 基数'ﾊﾟﾗﾒｰﾀ読出異常です。",
};

// The pieces keep their CRLF, so Join puts back exactly the bytes that were split.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    // Each line, the last one too, has to end in CRLF. Without one, find gives npos, and adding 2
    // wraps round to 1.
    const size_t end = text.find("\r\n", start) + 2;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += lines[i];
  return text;
}

// Differs in every value from what any test file holds, so that each value a read assigns
// shows.
PanelValues Untouched() {
  PanelValues panel;
  panel.StayOnTop = panel.AckMsg = panel.DataHorz = panel.VertHorzInverse = true;
  panel.PrefixEnable = panel.SuffixEnable = panel.SubAddEnable = panel.SubAddPadding = true;
  panel.SubAddDelimiterTab = panel.SubAddOnlyTop = true;
  // The value 99 stands in none of the number lines of the first-start text, so a 99 after a read
  // means that the number was not assigned. StoreNo gets it too, to show that the file does not
  // carry that value.
  panel.ReturnCount = panel.StoreNo = panel.Radix = panel.StartNo = panel.Count = 99;
  panel.Increment = panel.Digits = panel.Padding = panel.SubAddCount = panel.SubAddRadix = 99;
  panel.PrefixStr = panel.SuffixStr = panel.SubAddDelimiter = "old";
  return panel;
}

class SettingFile : public StorageFolder {
 protected:
  // Replaces setting.dat on each call, so a test that still needs the bytes of an earlier save
  // must fetch them first.
  int Read(const std::string& content, PanelValues& panel, std::string& message) {
    WriteBytes(PathOf("setting.dat"), content);
    return ReadSettingFile(PathOf("setting.dat"), panel, message);
  }
  // The message of reading `content`, which must fail.
  std::string FailureOf(const std::string& content) {
    // The panel is local and thrown away; tests that care about values kept after a failure call
    // Read themselves.
    PanelValues panel = Untouched();
    std::string message;
    EXPECT_EQ(Read(content, panel, message), -1) << content;
    return message;
  }
};

TEST_F(SettingFile, FirstStartWritesTheDesignValuesAndReadsThemBack) {
  const std::string path = PathOf("setting.dat");
  std::string message;
  ASSERT_EQ(WriteSettingFile(path, DesignPanelValues(), message), 1) << message;
  EXPECT_EQ(ReadBytes(path), kFirstStartFile);

  PanelValues panel = Untouched();
  ASSERT_EQ(ReadSettingFile(path, panel, message), 1) << message;
  PanelValues expected = DesignPanelValues();
  expected.StoreNo = 99;  // not in the file
  EXPECT_EQ(panel, expected);
  EXPECT_EQ(message, "");
}

TEST_F(SettingFile, ReadsLfOnlyOneLineAndExtraLinesAlike) {
  std::string lfOnly = kFirstStartFile, oneLine = kFirstStartFile;
  // Only the carriage return goes, leaving LF. The next loop turns each CRLF into a blank instead,
  // so the whole file becomes one line.
  for (size_t at; (at = lfOnly.find("\r\n")) != std::string::npos;) lfOnly.erase(at, 1);
  for (size_t at; (at = oneLine.find("\r\n")) != std::string::npos;) oneLine.replace(at, 2, " ");
  for (const std::string& content :
       {lfOnly, oneLine, kFirstStartFile + "Radix: x\r\nanything at all\r\n"}) {
    // The reader goes by blanks between tokens and not by line ends, and it stops after the 22nd
    // pair. The extra "Radix: x" would be a bad number if it were still looked at.
    PanelValues panel = Untouched();
    std::string message;
    ASSERT_EQ(Read(content, panel, message), 1) << content;
    EXPECT_EQ(panel.Count, 10);
    EXPECT_EQ(panel.SubAddRadix, 1);
    EXPECT_EQ(panel.PrefixStr, "D");
  }
}

TEST_F(SettingFile, EachCutOffLineShowsItsOwnMessage) {
  const std::vector<std::string> lines = LinesOf(kFirstStartFile);
  ASSERT_EQ(lines.size(), 22u);
  for (size_t kept = 0; kept < lines.size(); ++kept) {
    // With `kept` lines present, the first missing one has index `kept`, which is also the index
    // of its message. Zero lines is the empty file, and 5 lines stop before "Radix:", which has
    // message 5.
    EXPECT_EQ(FailureOf(Join(lines, 0, kept)), kLineMessages[kept]) << "after line " << kept;
  }
  // The older layout is lines 6 to 22; its first line reports as the first line of either.
  for (size_t kept = 0; kept < 17; ++kept) {
    EXPECT_EQ(FailureOf(Join(lines, 5, 5 + kept)), kLineMessages[kept == 0 ? 0 : 5 + kept])
        << "older layout, after line " << kept;
  }
}

TEST_F(SettingFile, BadValuesAndKeysShowTheirMessages) {
  // The first key picks the layout: "StayOnTop:" the current one, "Radix:" the older one, and any
  // other is reported by name. A lone sign such as "-" or "+x" is not a number and fails on its
  // own line.
  struct Case {
    std::string content;
    std::string message;
  } cases[] = {
      {"", kLineMessages[0]},
      {"StayOnTop:", kLineMessages[0]},
      {"StayOnTop: yes", kLineMessages[0]},
      {"Foo: bar", kLineMessages[0]},  // the pair is incomplete before its key counts
      {"Foo: 1\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Foo:"},
      {"stayontop: 1\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->stayontop:"},
      {"\x94\xd4\x8d\x86: 1\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->番号:"},  // key shown converted
      {"DataCount: 10\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->DataCount:"},   // a preset file
      {"StayOnTop: 0 AckMsg: -", kLineMessages[1]},
      {"Radix: 1 Start_No: 0 Count: abc", kLineMessages[7]},
      {"Radix: 1 Start_No: +x", kLineMessages[6]},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.content), c.message) << c.content;
}

TEST_F(SettingFile, ShowsThePathWhenTheFileCannotBeOpened) {
  for (const std::string& path : {PathOf("missing.dat"), PathOf("")}) {
    PanelValues panel = Untouched();
    std::string message;
    EXPECT_EQ(ReadSettingFile(path, panel, message), -1);
    EXPECT_EQ(message, "ﾌｧｲﾙを開けません。(読出し)\n -> " + path);
    // A file that does not open must not disturb the values the caller already holds.
    EXPECT_EQ(panel, Untouched());
  }
}

TEST_F(SettingFile, AFailureKeepsTheValuesReadBeforeItAndNoOthers) {
  // Cut off right after the key of line 13: the suffix becomes empty and line 14 fails.
  const std::string content = Join(LinesOf(kFirstStartFile), 0, 12) + "Suffix_Str:";
  PanelValues panel = Untouched();
  std::string message;
  ASSERT_EQ(Read(content, panel, message), -1);
  EXPECT_EQ(message, kLineMessages[13]);

  PanelValues expected = Untouched();
  expected.StayOnTop = expected.DataHorz = expected.VertHorzInverse = false;
  expected.AckMsg = expected.PrefixEnable = true;
  expected.SuffixEnable = false;
  expected.ReturnCount = expected.StartNo = 0;
  expected.Radix = expected.Increment = 1;
  expected.Count = 10;
  expected.PrefixStr = "D";
  expected.SuffixStr = "";
  EXPECT_EQ(panel, expected);
}

TEST_F(SettingFile, OlderLayoutClearsTheFirstFourValuesAndKeepsAckMsg) {
  // Index 6 skips the original Radix line, which the new one replaces, and gives 1 + 16 = 17 lines
  // in all.
  const std::string content = "Radix: 2\r\n" + Join(LinesOf(kFirstStartFile), 6, 22);
  PanelValues panel = Untouched();
  std::string message;
  ASSERT_EQ(Read(content, panel, message), 1) << message;
  // Values the older layout lacks are cleared and not left at the markers. AckMsg is the
  // exception: it stays true because the panel held true before the read.
  EXPECT_FALSE(panel.StayOnTop);
  EXPECT_FALSE(panel.DataHorz);
  EXPECT_FALSE(panel.VertHorzInverse);
  EXPECT_EQ(panel.ReturnCount, 0);
  EXPECT_TRUE(panel.AckMsg);
  EXPECT_EQ(panel.Radix, 2);
  EXPECT_EQ(panel.SubAddRadix, 1);

  // The next save converts it to the current layout.
  ASSERT_EQ(WriteSettingFile(PathOf("setting.dat"), panel, message), 1);
  // Exactly 22 lines also means that no exact-text lines were added: "D", the empty suffix and "."
  // are all carried by their plain lines.
  EXPECT_EQ(LinesOf(ReadBytes(PathOf("setting.dat"))).size(), 22u);
}

TEST_F(SettingFile, KeysAreComparedOnLinesTwoToFiveOnly) {
  std::string content = kFirstStartFile;
  // This key and the next are compared, so their values are dropped, but the pairs are still
  // consumed and the lines after them stay in step. The two changed further down are not compared,
  // and even "x" without a colon passes.
  ReplaceFirst(content, "AckMsg: 1", "Ack: 0");
  ReplaceFirst(content, "DataHorz: 0", "Horz: 0");
  ReplaceFirst(content, "Count: 10", "Cnt: 10");
  ReplaceFirst(content, "SubAdd_Radix: 1", "x 2");
  PanelValues panel = Untouched();
  std::string message;
  ASSERT_EQ(Read(content, panel, message), 1) << message;
  EXPECT_TRUE(panel.AckMsg);  // dropped with its stranger's key
  EXPECT_TRUE(panel.DataHorz);
  EXPECT_FALSE(panel.VertHorzInverse);  // its key was right
  EXPECT_EQ(panel.Count, 10);
  EXPECT_EQ(panel.SubAddRadix, 2);
}

TEST_F(SettingFile, ValuesAreReadAsFormattedInputAndStoredUnchecked) {
  // Each edit relies on ReplaceFirst touching the earliest match: "Radix: 1" also occurs inside
  // "SubAdd_Radix: 1", but that line comes later.
  std::string content = kFirstStartFile;
  ReplaceFirst(content, "StayOnTop: 0", "StayOnTop: 2");
  ReplaceFirst(content, "AckMsg: 1", "AckMsg: -1");
  // Nothing separates -1 from "Count:" here. The number stops at the first character that is not a
  // digit, and the next key starts right there.
  ReplaceFirst(content, "Start_No: 0\r\nCount: 10", "Start_No: -1Count: +0002147483647");
  ReplaceFirst(content, "Increment: 1", "Increment: -2147483648");
  ReplaceFirst(content, "Radix: 1", "Radix: 7");
  ReplaceFirst(content, "Prefix_Str: D",
               "Prefix_Str: " + std::string(storage::kMaxTokenBytes, 'p'));
  PanelValues panel = Untouched();
  std::string message;
  ASSERT_EQ(Read(content, panel, message), 1) << message;
  EXPECT_FALSE(panel.StayOnTop);  // on only for 1
  EXPECT_FALSE(panel.AckMsg);
  EXPECT_EQ(panel.StartNo, -1);        // the number ends where its digits do
  EXPECT_EQ(panel.Count, 2147483647);  // the ends of the 32-bit range
  EXPECT_EQ(panel.Increment, -2147483648);
  EXPECT_EQ(panel.Radix, 7);
  EXPECT_EQ(panel.PrefixStr,
            std::string(storage::kMaxTokenBytes, 'p'));  // as long as a token may be
}

// Texts the token rule alone cannot carry come back exactly; the line keeps what a reader
// without the trailer sees.
TEST_F(SettingFile, AwkwardTextsRoundTripAndKeepTheirLineForOtherReaders) {
  // In the plain line, inner blanks become underscores, and a text with nothing visible in it
  // becomes NULL. The text "NULL" itself would then read back as empty, so it too depends on the
  // extra lines.
  struct Case {
    std::string text;
    std::string lineValue;  // after "Prefix_Str: "
    std::string withoutTrailer;
  } cases[] = {
      {"", "NULL", ""},
      {"   ", "NULL", ""},
      {"\x01", "NULL", ""},
      {"NULL", "NULL", ""},
      {" A ", " A ", "A"},
      {"A\t", "A\t", "A"},
      {"a b", "a_b", "a_b"},
      {" \x94\xd4 \x8d\x86\r\n", "\x94\xd4_\x8d\x86", "\x94\xd4_\x8d\x86"},
      {"100%", "100%", "100%"},
      {"%20 x", "%20_x", "%20_x"},
      {std::string("a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  const std::string path = PathOf("setting.dat");
  for (const Case& c : cases) {
    PanelValues written = DesignPanelValues();
    written.PrefixStr = c.text;
    // The other two texts are variations, so one pass also covers a doubled text and one with a
    // blank in front, and shows that the three texts are restored independently.
    written.SuffixStr = c.text + c.text;
    written.SubAddDelimiter = " " + c.text;
    std::string message;
    ASSERT_EQ(WriteSettingFile(path, written, message), 1);
    const std::string bytes = ReadBytes(path);

    PanelValues read = Untouched();
    ASSERT_EQ(ReadSettingFile(path, read, message), 1) << message;
    // StoreNo is not in the file and still holds its marker, so it is evened out before the whole
    // panels are compared.
    read.StoreNo = written.StoreNo;
    EXPECT_EQ(read, written) << c.text;

    const std::vector<std::string> lines = LinesOf(bytes);
    ASSERT_GE(lines.size(), 22u);
    EXPECT_EQ(lines[10], "Prefix_Str: " + c.lineValue + "\r\n");
    // Only the first 22 lines are read this time, which drops the exact texts and leaves the token
    // alone to decide the value.
    PanelValues plain = Untouched();
    ASSERT_EQ(Read(Join(lines, 0, 22), plain, message), 1);
    EXPECT_EQ(plain.PrefixStr, c.withoutTrailer);
  }
}

TEST_F(SettingFile, AnEditedLineWinsOverItsStaleExactText) {
  PanelValues written = DesignPanelValues();
  // The blank inside forces an exact record: the line says a_b and the record says a%20b.
  written.PrefixStr = "a b";
  std::string message;
  ASSERT_EQ(WriteSettingFile(PathOf("setting.dat"), written, message), 1);
  std::string bytes = ReadBytes(PathOf("setting.dat"));
  // Makes sure that the record is really there; otherwise the edit below would have nothing stale
  // to win over.
  ASSERT_NE(bytes.find("Prefix_Str_Exact: a%20b\r\n"), std::string::npos);
  ReplaceFirst(bytes, "Prefix_Str: a_b", "Prefix_Str: c");

  PanelValues read = Untouched();
  ASSERT_EQ(Read(bytes, read, message), 1);
  // The record still spells "a b", which no longer fits the line's "c", so the line counts. A
  // change made by hand to the plain line is therefore not undone by the record.
  EXPECT_EQ(read.PrefixStr, "c");
}

// A record may spell a text of the most bytes a line holds, each as three; a longer text could
// not be written back readably, so its record is ignored and the line's own token is read.
TEST_F(SettingFile, AnExactTextLongerThanALineHoldsIsIgnored) {
  // The second size is one byte over the limit, so the pair shows both sides of the boundary.
  for (size_t size : {storage::kMaxTokenBytes, storage::kMaxTokenBytes + 1}) {
    // Blanks in front, spelt three bytes each: one past the line's cap is past the record's too.
    const std::string spaced = std::string(size - 1, ' ') + "a";
    // Blanks at both ends only, its record hardly longer than the text: only the text's own cap
    // refuses it.
    const std::string framed = " " + std::string(size - 2, 'a') + " ";
    for (const std::string& text : {spaced, framed}) {
      PanelValues written = DesignPanelValues();
      written.PrefixStr = text;
      // The formatted bytes are used directly, and Read puts them on disk, so this case checks the
      // formatter and the reader without going through a save.
      std::string bytes = storage::FormatSettingFile(written);
      std::string message;
      PanelValues read = Untouched();
      ASSERT_EQ(Read(bytes, read, message), 1) << message;
      // Cuts from the first to the last 'a', which is the text without its outer blanks: " aa "
      // has them at 1 and 2, so 2 - 1 + 1 = 2 characters are taken. For `spaced` that is just "a".
      const std::string token = text.substr(text.find('a'), text.rfind('a') - text.find('a') + 1);
      // At the limit the whole text returns, blanks included. One byte more and only the token is
      // left, but the read still succeeds.
      EXPECT_EQ(read.PrefixStr, size == storage::kMaxTokenBytes ? text : token)
          << size << " bytes, blanks " << (text == spaced ? "in front" : "at both ends");
    }
  }
}

TEST_F(SettingFile, AFailedSaveReportsItAndKeepsTheOldFile) {
  const std::string path = PathOf("setting.dat");
  std::string message;
  ASSERT_EQ(WriteSettingFile(path, DesignPanelValues(), message), 1);
  PanelValues changed = DesignPanelValues();
  // The 4000 characters push the content past the 1000 given to FailingWrites below, and they make
  // it differ from the file already saved.
  changed.PrefixStr = std::string(4000, 'x');
  {
    FailingWrites failing(1000);  // the write fails once the file is open
    EXPECT_EQ(WriteSettingFile(path, changed, message), -1);
  }
  EXPECT_EQ(message, SaveFailure("ﾌｧｲﾙに書込めません。(保存)", path, FullDisk()));
  // The bytes of the first save must still be there in full, with neither a shortened file nor a
  // mix of old and new.
  EXPECT_EQ(ReadBytes(path), kFirstStartFile);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SettingFile, ASaveThatCannotOpenShowsThePathAndTheSystemsReason) {
  // A plain file used as if it were a folder gives a second way for the open to fail, besides a
  // folder that does not exist.
  WriteBytes(PathOf("plain"), "a file, not a folder");
#ifdef _WIN32
  // Windows is expected to give the same reason here as for a missing folder, while other systems
  // have the separate error ENOTDIR.
  const std::string throughAFile = NoFolder();
#else
  const std::string throughAFile = SystemErrorText(ENOTDIR);
#endif
  const std::pair<std::string, std::string> cases[] = {
      {PathOf("plain") + "/setting.dat", throughAFile}, {PathOf("no/setting.dat"), NoFolder()}};
  for (const auto& [path, reason] : cases) {
    std::string message;
    EXPECT_EQ(WriteSettingFile(path, DesignPanelValues(), message), -1);
    EXPECT_EQ(message, SaveFailure("ﾌｧｲﾙを開けません。(保存)", path, reason));
  }
  // Only "plain" may be in the folder: a failed save must neither create the missing folder "no"
  // nor leave a file behind.
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
