/*
 * Checks the strings that SummarizeSlot builds from one slot of settings. Each test starts from
 * slot 0 of the defaults, and the later two change some fields first. Whole strings are compared,
 * so spacing and half-width kana matter as much as the values.
 */
#include <gtest/gtest.h>

#include "model/SettingState.h"
#include "storage/SlotSummary.h"

namespace {

using storage::SlotSummary;
using storage::SummarizeSlot;

SEQ_SETTING Factory() {
  SettingState state;
  state.SetDefaults();
  return state.Slots[0];
}

TEST(SlotSummary, FactorySlot) {
  const SlotSummary expected = {
      "基数: 10  開始番号: 0  ｶｳﾝﾄ: 10  増分量: 1",        "ﾀｲﾌﾟ: ｾﾞﾛ  桁数: 3",  "X", "-",
      "無効  [基数: 10] 桁埋: -  区切り: [ . ]  ｶｳﾝﾄ: 16", "無効  区切ﾃﾞｰﾀ数: 1",
  };
  EXPECT_EQ(SummarizeSlot(Factory()), expected);
}

TEST(SlotSummary, EverySwitchOnAndTextsConverted) {
  SEQ_SETTING s = Factory();
  // The radix fields hold a code, not the base: 2 is shown as 16 here, and 0 in SubAddRadix as 8.
  s.Radix = 2;
  s.StartNo = 255;  // shown in decimal whatever the radix
  s.Increment = -3;
  s.Padding = 1;
  s.PrefixStr = "\x94\xd4";  // code page 932
  s.SuffixStr = "_end";
  s.SubAddEnable = s.SubAddPadding = s.SubAddDelimiterTab = s.SubAddOnlyTop = true;
  s.SubAddRadix = 0;
  s.VertHorzInverse = true;
  s.ReturnCount = 4;
  const SlotSummary summary = SummarizeSlot(s);
  EXPECT_EQ(summary.DataSetting, "基数: 16  開始番号: 255  ｶｳﾝﾄ: 10  増分量: -3");
  EXPECT_EQ(summary.Padding, "ﾀｲﾌﾟ: ｽﾍﾟｰｽ  桁数: 3");
  EXPECT_EQ(summary.Prefix, "番");
  EXPECT_EQ(summary.Suffix, "_end");
  EXPECT_EQ(summary.SubAddress,
            "有効  [基数: 8] 桁埋: 有  区切り: [ ﾀﾌﾞ ]  ｶｳﾝﾄ: 16  [ﾃﾞｰﾀ先頭のみ]");
  EXPECT_EQ(summary.DataHorz, "有効  区切ﾃﾞｰﾀ数: 4");
}

TEST(SlotSummary, EmptyTextsAndCodesWithoutAnItem) {
  SEQ_SETTING s = Factory();
  s.StartNo = -1;
  s.PrefixStr.clear();
  s.SubAddDelimiter.clear();
  // A code without an item is shown by its number: 7 gives 不明(7), not an error or the default
  // radix.
  s.Radix = 7;
  s.Padding = -1;
  s.SubAddRadix = 3;
  const SlotSummary summary = SummarizeSlot(s);
  EXPECT_EQ(summary.DataSetting, "基数: 不明(7)  開始番号: -1  ｶｳﾝﾄ: 10  増分量: 1");
  EXPECT_EQ(summary.Padding, "ﾀｲﾌﾟ: 不明(-1)  桁数: 3");
  EXPECT_EQ(summary.Prefix, "-");
  EXPECT_EQ(summary.SubAddress, "無効  [基数: 不明(3)] 桁埋: -  区切り: [  ]  ｶｳﾝﾄ: 16");
}

}  // namespace
