/*
 * Runs whole generations and checks the grid, the counters, the messages and the copied text. A
 * test changes the values from DesignPanelValues and gives them to a RecordingHost, whose Copy or
 * Preview runs the generator while the host records messages, questions, focus moves and message
 * pumping. Tests that call Generate themselves call ReadPanel first, because Generate is handed
 * the host's current setting. Expected texts go through Spell, where → is a tab and ↵ is CR LF.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ListNotation.h"
#include "RecordingHost.h"
#include "generator/Generator.h"
#include "generator/ListText.h"
#include "model/SettingState.h"

namespace {

using namespace generator_text;

// Example 1: D000.0 ... D002.1, decimal, three items with two sub-addresses each.
PanelValues Example1() {
  PanelValues p = DesignPanelValues();
  p.Count = 3;
  p.Padding = 2;
  // Three digits hold the numbers 0 to 2 with room to spare, so a copy raises no width question.
  p.Digits = 3;
  p.SubAddEnable = true;
  p.SubAddCount = 2;
  return p;
}

// Example 2: hexadecimal from 0A, octal sub-addresses in their own cells, number at the head only.
PanelValues Example2() {
  PanelValues p = DesignPanelValues();
  p.Radix = 2;
  p.StartNo = 10;
  p.Count = 3;
  p.PrefixEnable = false;
  p.Padding = 2;
  p.Digits = 2;
  p.SubAddEnable = true;
  p.SubAddCount = 3;
  p.SubAddRadix = 0;
  p.SubAddPadding = true;
  p.SubAddDelimiterTab = true;
  // The number is written on the first of an item's three lines; the other two leave that cell
  // empty.
  p.SubAddOnlyTop = true;
  // Two items of three sub-addresses make a block of six rows, so the third item starts a second
  // block to the right.
  p.ReturnCount = 2;
  return p;
}

// For settings that copy without any message; a warning fails the test here. The host is new for
// each call, so no state carries over from one panel to the next.
std::string CopyText(const PanelValues& panel) {
  RecordingHost host(panel);
  std::string text;
  EXPECT_EQ(host.Copy(text), GenerateResult::List);
  EXPECT_TRUE(host.messages.empty());
  return text;
}

}  // namespace

TEST(Generate, Example1FillsOneColumnAndReadsItOut) {
  RecordingHost host(Example1());
  std::string text;
  ASSERT_EQ(host.Copy(text), GenerateResult::List);
  EXPECT_EQ(host.dataCount, "6");
  EXPECT_EQ(host.colRow, "1/6");
  const SequenceGrid& g = host.grid;
  // Both sizes include the header column and the header row: one data column and six data rows
  // give 2 and 7.
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.Cell(0, 0), "");
  EXPECT_EQ(g.Cell(1, 0), "0");
  const char* cells[] = {"D000.0", "D000.1", "D001.0", "D001.1", "D002.0", "D002.1"};
  for (int y = 1; y <= 6; ++y) {
    // Headers count from 0 while the data cells start at index 1.
    EXPECT_EQ(g.Cell(0, y), std::to_string(y - 1));
    EXPECT_EQ(g.Cell(1, y), cells[y - 1]);
  }
  EXPECT_EQ(text, Spell("D000.0→↵D000.1→↵D001.0→↵D001.1→↵D002.0→↵D002.1→↵"));
  EXPECT_TRUE(host.questions.empty());  // the widest number is as wide as Digits
}

// Two items of two sub-addresses fill four rows, and the third item goes to a second column whose
// lower half stays empty. Writing by column turns the text around but leaves the counters at
// "2/4".
TEST(Generate, Example1Variants) {
  PanelValues blocks = Example1();
  blocks.ReturnCount = 2;
  PanelValues byColumn = blocks;
  byColumn.VertHorzInverse = true;
  PanelValues plain = blocks;
  plain.SubAddEnable = false;
  struct Case {
    PanelValues panel;
    const char* colRow;
    const char* text;
  } cases[] = {
      {blocks, "2/4", "D000.0→D002.0→↵D000.1→D002.1→↵D001.0→→↵D001.1→→↵"},
      {byColumn, "2/4", "D000.0→D000.1→D001.0→D001.1→↵D002.0→D002.1→→→↵"},
      {plain, "2/2", "D000→D002→↵D001→→↵"},
  };
  for (const Case& c : cases) {
    RecordingHost host(c.panel);
    std::string text;
    ASSERT_EQ(host.Copy(text), GenerateResult::List);
    EXPECT_EQ(host.colRow, c.colRow);
    EXPECT_EQ(text, Spell(c.text));
  }
}

TEST(Generate, Example2SplitsAtTheTabAndWritesTheNumberAtTheHeadOnly) {
  RecordingHost host(Example2());
  std::string text;
  ASSERT_EQ(host.Copy(text), GenerateResult::List);
  // Three items with three sub-addresses are nine entries, and the tab split doubles them to 18.
  // Each of the two blocks takes two columns, which gives the 4 in "4/6".
  EXPECT_EQ(host.dataCount, "18");
  EXPECT_EQ(host.colRow, "4/6");
  const SequenceGrid& g = host.grid;
  EXPECT_EQ(g.Cell(1, 1), "0A");
  EXPECT_EQ(g.Cell(2, 1), "0");
  EXPECT_EQ(g.Cell(1, 2), "");
  EXPECT_EQ(g.Cell(2, 2), "1");
  // The second item begins three rows below the first, at row 4 of the same block.
  EXPECT_EQ(g.Cell(1, 4), "0B");
  EXPECT_EQ(g.Cell(3, 1), "0C");
  EXPECT_EQ(g.Cell(4, 3), "2");
  EXPECT_EQ(g.Cell(3, 4), "");
  EXPECT_EQ(g.Cell(4, 0), "3");
  EXPECT_EQ(text, Spell("0A→0→0C→0→↵→1→→1→↵→2→→2→↵0B→0→→→↵→1→→→↵→2→→→↵"));
}

TEST(Generate, TabSplitAndSuffix) {
  PanelValues p = Example2();
  // A return count of 0 means no blocks: all entries run down one pair of columns.
  p.ReturnCount = 0;
  p.Count = 1;
  p.SubAddCount = 2;
  p.SuffixEnable = true;
  p.SuffixStr = "h";
  p.SubAddOnlyTop = false;
  EXPECT_EQ(CopyText(p), Spell("0A→0h→↵0A→1h→↵"));
  p.SubAddOnlyTop = true;  // the suffix still follows every entry
  EXPECT_EQ(CopyText(p), Spell("0A→0h→↵→1h→↵"));
  // A tab in the prefix is the entry's first tab, so the split happens there.
  p.PrefixEnable = true;
  p.PrefixStr = "a\tb";
  // The second tab stays inside the second cell, so the first line reads as three fields. On the
  // line below the head, the prefix is left out together with the number.
  EXPECT_EQ(CopyText(p), Spell("a→b0A→0h→↵→1h→↵"));
}

// The column is five rows long for three items, and the two empty rows are still written, each as
// a tab and a line end.
TEST(Generate, ReturnCountBeyondCountLeavesEmptyRows) {
  PanelValues p = DesignPanelValues();
  p.Count = 3;
  p.ReturnCount = 5;
  RecordingHost host(p);
  std::string text;
  ASSERT_EQ(host.Copy(text), GenerateResult::List);
  EXPECT_EQ(host.colRow, "1/5");
  EXPECT_EQ(text, Spell("D0→↵D1→↵D2→↵→↵→↵"));
}

TEST(Generate, CountsDownAndWrapsInThirtyTwoBits) {
  PanelValues p = DesignPanelValues();
  p.PrefixEnable = false;
  p.Count = 3;
  p.StartNo = 1;
  p.Increment = -1;
  EXPECT_EQ(CopyText(p), Spell("1→↵0→↵-1→↵"));
  // The run is still 1, 0, -1; hexadecimal, and octal below, show the last number as its 32-bit
  // pattern.
  p.Radix = 2;
  EXPECT_EQ(CopyText(p), Spell("1→↵0→↵FFFFFFFF→↵"));
  p.Radix = 0;
  EXPECT_EQ(CopyText(p), Spell("1→↵0→↵37777777777→↵"));
  p.Radix = 1;
  // One step past INT32_MAX has to wrap to INT32_MIN rather than stop the run.
  p.StartNo = INT32_MAX;
  p.Increment = 1;
  p.Count = 2;
  EXPECT_EQ(CopyText(p), Spell("2147483647→↵-2147483648→↵"));
}

// Each case breaks the design's setting in one way, or in two to show which check comes first.
// Changes through panel() give a wrong value, while an emptied entry in texts stands for an edit
// with nothing in it, which has a message of its own.
TEST(ValidateSetting, ChecksInOrderWithMessageAndFocus) {
  struct Case {
    const char* name;
    void (*change)(RecordingHost&);
    const char* message;
    bool focusMoves;
    PanelEdit focus;
  } cases[] = {
      {"count 0", [](RecordingHost& h) { h.panel().Count = 0; }, kCountInvalid, true,
       PanelEdit::DataCount},
      {"count 0 first",
       [](RecordingHost& h) {
         h.panel().Count = 0;
         h.texts[PanelEdit::Increment] = "";
       },
       kCountInvalid, true, PanelEdit::DataCount},
      {"padding width 0",
       [](RecordingHost& h) {
         h.panel().Padding = 1;
         h.panel().Digits = 0;
       },
       kPaddingDigits, true, PanelEdit::Digits},
      {"no increment", [](RecordingHost& h) { h.texts[PanelEdit::Increment] = ""; },
       kEnterIncrement, true, PanelEdit::Increment},
      {"no start", [](RecordingHost& h) { h.panel().StartNo = -1; }, kEnterStartNo, true,
       PanelEdit::StartNo},
      {"no sub count",
       [](RecordingHost& h) {
         h.panel().SubAddEnable = true;
         h.texts[PanelEdit::SubAddressMaxCount] = "";
       },
       kEnterSubAddressCount, true, PanelEdit::SubAddressMaxCount},
      {"no sub count, disabled",
       [](RecordingHost& h) {
         h.panel().SubAddEnable = true;
         h.texts[PanelEdit::SubAddressMaxCount] = "";
         // A disabled edit can't take the focus, so the message appears but the focus stays where
         // it is.
         h.disabled[PanelEdit::SubAddressMaxCount] = true;
       },
       kEnterSubAddressCount, false, PanelEdit::SubAddressMaxCount},
      {"sub count 0",
       [](RecordingHost& h) {
         h.panel().SubAddEnable = true;
         h.panel().SubAddCount = 0;
       },
       kSubAddressCountInvalid, true, PanelEdit::SubAddressMaxCount},
      {"sub count negative",
       [](RecordingHost& h) {
         h.panel().SubAddEnable = true;
         h.panel().SubAddCount = -3;
         h.panel().SubAddDelimiterTab = true;
       },
       kSubAddressCountInvalid, true, PanelEdit::SubAddressMaxCount},
  };
  for (const Case& c : cases) {
    // A run that is not interactive is refused just the same and still moves the focus; it only
    // leaves out the message.
    for (bool interactive : {true, false}) {
      RecordingHost host(DesignPanelValues());
      c.change(host);
      // The change has to be made before this call, which brings it into the current setting that
      // Generate gets.
      host.ReadPanel();
      std::string text;
      StringSink sink(text);
      EXPECT_EQ(Generate(host.current, interactive, host, &sink), GenerateResult::Refused)
          << c.name;
      EXPECT_EQ(text, "") << c.name;
      if (interactive) {
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.name;
      } else {
        EXPECT_TRUE(host.messages.empty()) << c.name;
      }
      EXPECT_EQ(host.focus,
                c.focusMoves ? std::vector<PanelEdit>{c.focus} : std::vector<PanelEdit>{})
          << c.name;
      EXPECT_EQ(host.grid.Cell(1, 1), "") << c.name;  // sized, headers written, cells empty
    }
  }
}

TEST(ValidateSetting, RefusedRunKeepsItsSizeInTheCounters) {
  PanelValues p = DesignPanelValues();
  // -1 is refused as a missing start number, though other negative starts run, such as -5 in the
  // width question's test.
  p.StartNo = -1;
  p.Count = 4;
  p.ReturnCount = 3;
  RecordingHost host(p);
  EXPECT_EQ(host.Preview(), GenerateResult::Refused);
  EXPECT_EQ(host.dataCount, "4");
  // Four items in blocks of three need two columns and three rows, and their headers are written
  // although the run is refused.
  EXPECT_EQ(host.colRow, "2/3");
  EXPECT_EQ(host.grid.Cell(2, 0), "1");
  EXPECT_EQ(host.grid.Cell(0, 3), "2");
  EXPECT_EQ(host.grid.Cell(1, 1), "");
}

TEST(ValidateSetting, HorizontalDataWithoutBreaksWarnsOnlyInTheCopy) {
  PanelValues p = DesignPanelValues();
  // This is a warning and not a refusal: the copy shows it and still delivers the list.
  p.DataHorz = true;
  RecordingHost host(p);
  std::string text;
  EXPECT_EQ(host.Copy(text), GenerateResult::List);
  EXPECT_EQ(host.messages, std::vector<std::string>{kHorizontalWarning});
  EXPECT_FALSE(text.empty());
  RecordingHost quiet(p);
  EXPECT_EQ(quiet.Preview(), GenerateResult::List);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST(ValidateSetting, SubAddressesOffIgnoreTheirCount) {
  PanelValues p = DesignPanelValues();
  p.SubAddCount = 0;
  RecordingHost host(p);
  // Both the zero count and the empty edit would be refused if sub-addresses were on.
  host.texts[PanelEdit::SubAddressMaxCount] = "";
  EXPECT_EQ(host.Preview(), GenerateResult::List);
}

// The sizes are checked before the grid is touched. 99999 items of 99999 sub-addresses are
// 9999800001 entries, and the tab split makes 3000000000 out of 1500000000, both past INT32_MAX.
// INT32_MAX items fail because the header needs one more row.
TEST(Generate, RefusesCountsOnlyAFileCanBringBeforeSizingAnything) {
  struct Case {
    const char* name;
    int32_t count, subCount, returnCount;
    bool tab;
    const char* message;
  } cases[] = {
      {"negative count", -5, 16, 0, false, kCountInvalid},
      {"entries beyond 32 bits", 99999, 99999, 0, false, kTooLarge},
      {"rows beyond 32 bits", 1, 99999, 99999, false, kTooLarge},
      {"tab split doubles past 32 bits", 1500000000, 1, 0, true, kTooLarge},
      {"all rows of the last count", INT32_MAX, 0, 0, false, kTooLarge},
  };
  for (const Case& c : cases) {
    PanelValues p = DesignPanelValues();
    p.Count = c.count;
    // A sub-address count of 0 in the table switches sub-addresses off, so the case tests the item
    // count alone.
    p.SubAddEnable = c.subCount > 0;
    p.SubAddCount = c.subCount;
    p.ReturnCount = c.returnCount;
    p.SubAddDelimiterTab = c.tab;
    RecordingHost host(p);
    std::string text;
    EXPECT_EQ(host.Copy(text), GenerateResult::Refused) << c.name;
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(host.focus, std::vector<PanelEdit>{PanelEdit::DataCount}) << c.name;
    // One column and one row are the bare headers: the grid was not sized for the refused run.
    EXPECT_EQ(host.grid.ColCount(), 1) << c.name;
    EXPECT_EQ(host.grid.RowCount(), 1) << c.name;
    EXPECT_EQ(host.dataCount, "0");
  }
  // The largest count that fits still runs.
  PanelValues p = DesignPanelValues();
  // With the header row the grid is exactly INT32_MAX rows high. The preview fills just the first
  // entries of it, so the test stays quick.
  p.Count = INT32_MAX - 1;
  RecordingHost host(p);
  EXPECT_EQ(host.Preview(), GenerateResult::List);
  EXPECT_EQ(host.dataCount, "2147483646");
}

// The limit is checked after whole items. With one entry an item, 10000 items are not yet past it,
// so one more is written; with 16 entries, 625 items make exactly 10000 and item 626 still
// follows.
TEST(Generate, PreviewStopsAfterTheItemPastTenThousandEntries) {
  PanelValues p = DesignPanelValues();
  p.Count = 20000;
  RecordingHost host(p);
  ASSERT_EQ(host.Preview(), GenerateResult::List);
  EXPECT_EQ(host.dataCount, "20000");
  EXPECT_EQ(host.grid.RowCount(), 20001);  // full size, the rest stays empty
  EXPECT_EQ(host.grid.FilledItems(), 10001);
  EXPECT_EQ(host.grid.Cell(1, 10001), "D10000");
  EXPECT_EQ(host.grid.Cell(1, 10002), "");

  p.SubAddEnable = true;  // 16 entries an item: 626 items make the first 10016 entries
  RecordingHost subs(p);
  ASSERT_EQ(subs.Preview(), GenerateResult::List);
  EXPECT_EQ(subs.grid.FilledItems(), 626);
  EXPECT_EQ(subs.grid.Cell(1, 10016), "D625.15");
  EXPECT_EQ(subs.grid.Cell(1, 10017), "");

  // The copy of the same setting holds every entry.
  std::string text;
  // The same host is used again, so the copy has to replace the grid that the preview filled in
  // part. 20000 items of 16 entries end at row 320000.
  ASSERT_EQ(subs.Copy(text), GenerateResult::List);
  EXPECT_EQ(subs.grid.Cell(1, 320000), "D19999.15");
}

// The numbers run from 0 to 199, so the longest has three digits against a width of two. Yes
// widens the width and runs again, No keeps it and lets longer numbers stand out, and Cancel ends
// the run without text.
TEST(Generate, WidthQuestionAndItsThreeAnswers) {
  PanelValues p = DesignPanelValues();
  p.PrefixEnable = false;
  p.Count = 200;
  p.Padding = 2;
  p.Digits = 2;
  const std::string question =
      "作成されるﾃﾞｰﾀの桁数が設定の桁数を超えます。(最大長:3桁 ⇔ 設定:2桁)\n補正しますか?";

  RecordingHost yes(p);
  yes.answers = {WidthAnswer::Yes};
  std::string text;
  ASSERT_EQ(yes.Copy(text), GenerateResult::List);
  // The host records a question as two strings, its text and its title, so two entries mean one
  // question. The second run finds width 3 and asks nothing.
  EXPECT_EQ(yes.questions, (std::vector<std::string>{question, "桁数補正確認"}));  // asked once
  EXPECT_EQ(yes.texts[PanelEdit::Digits], "3");
  // Twelve characters are two lines of three digits, a tab and CR LF.
  EXPECT_EQ(text.substr(0, 12), Spell("000→↵001→↵"));
  EXPECT_NE(text.find(Spell("↵199→↵")), std::string::npos);

  RecordingHost no(p);
  no.answers = {WidthAnswer::No};
  ASSERT_EQ(no.Copy(text), GenerateResult::List);
  EXPECT_EQ(text.substr(0, 10), Spell("00→↵01→↵"));
  EXPECT_NE(text.find(Spell("↵99→↵100→↵")), std::string::npos);

  RecordingHost cancel(p);
  cancel.answers = {WidthAnswer::Cancel};
  ASSERT_EQ(cancel.Copy(text), GenerateResult::Cancelled);
  // The text still held the list of the copy before, so a cancelled copy has to empty it.
  EXPECT_EQ(text, "");
  EXPECT_EQ(cancel.messages, std::vector<std::string>{kCancelled});

  // Yes returns RETRY after writing the width and reading the panel.
  RecordingHost retry(p);
  retry.answers = {WidthAnswer::Yes};
  retry.ReadPanel();
  // The count is taken after the test's own read, so that the one more expected below is the read
  // made by Generate.
  int reads = retry.readPanelCalls;
  EXPECT_EQ(Generate(retry.current, true, retry, nullptr), GenerateResult::Retry);
  EXPECT_EQ(retry.readPanelCalls, reads + 1);

  // The preview asks nothing and keeps the width.
  RecordingHost preview(p);
  EXPECT_EQ(preview.Preview(), GenerateResult::List);
  EXPECT_TRUE(preview.questions.empty());
  // 100 is written whole in a width of two, since a width never cuts a number.
  EXPECT_EQ(preview.grid.Cell(1, 101), "100");
}

TEST(Generate, WidthQuestionNamesTheLongestNumber) {
  PanelValues p = DesignPanelValues();
  p.Padding = 1;
  p.Digits = 3;
  p.StartNo = -5;
  p.Increment = -1000;
  p.Count = 3;  // -5, -1005, -2005
  RecordingHost host(p);
  host.answers = {WidthAnswer::No};
  std::string text;
  ASSERT_EQ(host.Copy(text), GenerateResult::List);
  ASSERT_EQ(host.questions.size(), 2u);
  // The sign counts: -1005 and -2005 take five characters, and -5 takes two.
  EXPECT_EQ(host.questions[0], WidthQuestion(5, 3));
  EXPECT_EQ(text, Spell("D -5→↵D-1005→↵D-2005→↵"));

  p.Radix = 2;  // -5 is FFFFFFFB: all three are eight digits
  // The run is now -5, 2, 9. The first number alone has eight digits, so the longest is not found
  // at the end of the run.
  p.Increment = 7;
  RecordingHost hex(p);
  hex.answers = {WidthAnswer::No};
  ASSERT_EQ(hex.Copy(text), GenerateResult::List);
  ASSERT_EQ(hex.questions.size(), 2u);
  EXPECT_EQ(hex.questions[0], WidthQuestion(8, 3));

  p.Radix = 1;  // a wrapping run is measured item by item
  p.StartNo = INT32_MAX - 1;
  p.Increment = 2;  // 2147483646, -2147483648, -2147483646
  RecordingHost wrap(p);
  wrap.answers = {WidthAnswer::No};
  ASSERT_EQ(wrap.Copy(text), GenerateResult::List);
  ASSERT_EQ(wrap.questions.size(), 2u);
  // -2147483648 has ten digits and a sign, one character more than the number the run starts with.
  EXPECT_EQ(wrap.questions[0], WidthQuestion(11, 3));
}

// The limit is inclusive: 50000 items run without a turn for the window, and 50001 get at least
// one.
TEST(Generate, LongRunsLetTheWindowHandleMessages) {
  PanelValues p = DesignPanelValues();
  p.Count = 50000;
  RecordingHost small(p);
  std::string text;
  ASSERT_EQ(small.Copy(text), GenerateResult::List);
  EXPECT_EQ(small.pumpCalls, 0);

  // More items: the window gets its turn as the run starts, then every few milliseconds.
  p.Count = 50001;
  RecordingHost large(p);
  ASSERT_EQ(large.Copy(text), GenerateResult::List);
  EXPECT_GE(large.pumpCalls, 1);
  // The same host runs the preview next, so the copy's turns are kept to compare with.
  const int pumped = large.pumpCalls;
  EXPECT_EQ(large.Preview(), GenerateResult::List);
  EXPECT_EQ(large.pumpCalls, pumped);  // the preview only lays the grid out

  // A run that takes its time, here for a slow sink: turns all along, not only at the start.
  struct SlowSink : TextSink {
    // Drops the text and counts the writes, each slowed by 20 ms so that the time between turns
    // runs out during the run.
    void Write(const char*, size_t) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++writes;
    }
    int writes = 0;
  } slow;
  p.SubAddEnable = true;
  p.SubAddCount = 30;
  p.SubAddDelimiterTab = true;
  p.ReturnCount = 7;
  RecordingHost blocks(p);
  blocks.ReadPanel();
  ASSERT_EQ(Generate(blocks.current, true, blocks, &slow), GenerateResult::List);
  // With fewer writes, the check below could be met by turns at the start of the run alone.
  ASSERT_GE(slow.writes, 4);
  // One turn for each write but one: the window must not wait through two slow writes in a row.
  EXPECT_GE(blocks.pumpCalls, slow.writes - 1);
}
