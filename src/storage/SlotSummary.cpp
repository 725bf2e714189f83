/*
 * Builds the six display texts of a preset slot, reading the slot without changing it. List codes
 * pass through a bounds-checked lookup and the slot's own texts through the lossy conversion, so
 * neither an unknown code nor an odd byte stops the summary.
 */
#include "storage/SlotSummary.h"

#include <array>

#include "platform/CodePage932.h"

namespace storage {

namespace {

// The item texts of the radix lists and of the padding list, by item index.
constexpr std::array<const char*, 3> kRadixItems = {"8", "10", "16"};
constexpr std::array<const char*, 3> kPaddingItems = {"なし", "ｽﾍﾟｰｽ", "ｾﾞﾛ"};

std::string ItemText(const std::array<const char*, 3>& items, int32_t index) {
  // The negative test must come before the cast below, where -1 would turn into a huge index. With
  // three items, index 2 gives the last one and 3 gives "不明(3)".
  if (index < 0 || index >= static_cast<int32_t>(items.size())) {
    return "不明(" + std::to_string(index) + ")";
  }
  return items[static_cast<size_t>(index)];
}

std::string TextOrDash(const std::string& text) {
  // An empty text shows as "-", which keeps it apart from a label that was never filled.
  return text.empty() ? "-" : Cp932ToUtf8Lossy(text);
}

}  // namespace

SlotSummary SummarizeSlot(const SEQ_SETTING& s) {
  SlotSummary summary;
  summary.DataSetting =
      "基数: " + ItemText(kRadixItems, s.Radix) + "  開始番号: " + std::to_string(s.StartNo) +
      "  ｶｳﾝﾄ: " + std::to_string(s.Count) + "  増分量: " + std::to_string(s.Increment);
  summary.Padding =
      "ﾀｲﾌﾟ: " + ItemText(kPaddingItems, s.Padding) + "  桁数: " + std::to_string(s.Digits);
  summary.Prefix = TextOrDash(s.PrefixStr);
  summary.Suffix = TextOrDash(s.SuffixStr);

  std::string& sub = summary.SubAddress;
  sub = s.SubAddEnable ? "有効  " : "無効  ";
  sub += "[基数: " + ItemText(kRadixItems, s.SubAddRadix) + "] ";
  sub += s.SubAddPadding ? "桁埋: 有  " : "桁埋: -  ";
  // With the tab flag set, the stored delimiter text is not looked at.
  sub += s.SubAddDelimiterTab ? std::string("区切り: [ ﾀﾌﾞ ]  ")
                              : "区切り: [ " + Cp932ToUtf8Lossy(s.SubAddDelimiter) + " ]  ";
  sub += "ｶｳﾝﾄ: " + std::to_string(s.SubAddCount);
  if (s.SubAddOnlyTop) sub += "  [ﾃﾞｰﾀ先頭のみ]";

  // The std::string is needed here: two plain literals cannot be joined with +.
  summary.DataHorz = std::string(s.VertHorzInverse ? "有効  " : "無効  ") +
                     "区切ﾃﾞｰﾀ数: " + std::to_string(s.ReturnCount);
  return summary;
}

}  // namespace storage
