/*
 * Checks how the panel's values and the setting records turn into each other, and what the
 * defaults put in both. SetDefaults fills a SettingState's panel, current record and slots, while
 * RecordFromPanel and CopyRecordToPanel carry values between PanelValues and SEQ_SETTING. Most
 * checks compare whole records with ==.
 */
#include <gtest/gtest.h>

#include "model/PanelValues.h"
#include "model/SettingState.h"

TEST(SetDefaults, FillsPanelCurrentAndEverySlotWithTheFactoryRecord) {
  SettingState state;
  // Set beforehand so that the last check can show SetDefaults leaving it alone.
  state.Panel.StoreNo = 7;
  state.SetDefaults();

  // Fields not assigned here, such as SuffixStr, are expected to keep a fresh record's values.
  SEQ_SETTING factory;
  factory.Radix = 1;
  factory.StartNo = 0;
  factory.Count = 10;
  factory.Increment = 1;
  factory.PrefixStr = "X";
  factory.Padding = 2;
  factory.Digits = 3;
  factory.SubAddDelimiter = ".";
  factory.SubAddCount = 16;
  factory.SubAddRadix = 1;
  factory.ReturnCount = 1;  // while the panel keeps 0
  EXPECT_EQ(state.Current, factory);
  for (const SEQ_SETTING& slot : state.Slots) EXPECT_EQ(slot, factory);

  EXPECT_EQ(state.Panel.ReturnCount, 0);
  EXPECT_TRUE(state.Panel.AckMsg);
  EXPECT_FALSE(state.Panel.StayOnTop);
  EXPECT_TRUE(state.Panel.PrefixEnable);
  EXPECT_EQ(state.Panel.StoreNo, 7);
}

TEST(SetDefaults, FixesTheLayoutFieldsOfCurrentWhateverThePanelHeld) {
  SettingState state;
  state.SetDefaults();
  // Raised after a first reset, so a second one that merely copied the panel's flags into Current
  // would show.
  state.Panel.DataHorz = state.Panel.VertHorzInverse = true;
  state.SetDefaults();
  EXPECT_FALSE(state.Current.DataHorz);
  EXPECT_FALSE(state.Current.VertHorzInverse);
}

TEST(PanelRecordRules, SwitchedOffTextsAreEmptyInTheRecordAndComeBackSwitchedOff) {
  PanelValues panel = DesignPanelValues();
  panel.PrefixEnable = false;  // "D" stays in the edit
  panel.SuffixEnable = true;
  panel.SuffixStr = "";
  SEQ_SETTING record = RecordFromPanel(panel);
  EXPECT_EQ(record.PrefixStr, "");
  EXPECT_EQ(record.SuffixStr, "");

  PanelValues back;
  // These three must survive the copy, whereas the old prefix must be overwritten.
  back.StayOnTop = true;
  back.AckMsg = false;
  back.StoreNo = 4;
  back.PrefixStr = "old";
  CopyRecordToPanel(record, back);
  EXPECT_FALSE(back.PrefixEnable);
  EXPECT_EQ(back.PrefixStr, "");    // the text that stood in the disabled edit is gone
  EXPECT_FALSE(back.SuffixEnable);  // on, but empty: reads back as off
  EXPECT_TRUE(back.StayOnTop);
  EXPECT_FALSE(back.AckMsg);
  EXPECT_EQ(back.StoreNo, 4);
  EXPECT_EQ(RecordFromPanel(back), record);
}

TEST(PanelRecordRules, EveryFieldCrossesToThePanelAndBack) {
  // Each field differs from a value-initialised record, so one left out of either copy shows.
  SEQ_SETTING sentinel;
  sentinel.Radix = 2;
  // The numbers 11 to 16 are all different, so two swapped fields would show too.
  sentinel.StartNo = 11;
  sentinel.Count = 12;
  sentinel.Increment = 13;
  // Both texts must be non-empty: the copy switches an empty one off.
  sentinel.PrefixStr = "P";
  sentinel.SuffixStr = "S";
  sentinel.Padding = 1;
  sentinel.Digits = 14;
  sentinel.SubAddEnable = true;
  sentinel.SubAddPadding = true;
  sentinel.SubAddDelimiter = "-";
  sentinel.SubAddCount = 15;
  sentinel.SubAddDelimiterTab = true;
  sentinel.SubAddOnlyTop = true;
  sentinel.SubAddRadix = 2;
  sentinel.DataHorz = true;
  sentinel.ReturnCount = 16;
  sentinel.VertHorzInverse = true;

  PanelValues panel;
  CopyRecordToPanel(sentinel, panel);
  EXPECT_EQ(RecordFromPanel(panel), sentinel);
}

TEST(PanelRecordRules, DesignValuesAreWhatTheWindowShowsFirst) {
  // Not the factory values, which have prefix "X" and Padding 2.
  PanelValues panel = DesignPanelValues();
  EXPECT_EQ(panel.PrefixStr, "D");
  EXPECT_TRUE(panel.PrefixEnable);
  EXPECT_EQ(panel.Padding, 0);
  EXPECT_EQ(panel.Digits, 3);
  EXPECT_EQ(panel.ReturnCount, 0);
  EXPECT_EQ(panel.SubAddCount, 16);
  EXPECT_EQ(panel.SubAddDelimiter, ".");
  EXPECT_TRUE(panel.AckMsg);
}
