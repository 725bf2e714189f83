#pragma once

#include <string>

#include "model/SeqSetting.h"

namespace storage {

// The six texts that summarise one preset slot, one per value label, UTF-8 (the slot's own
// texts converted from code page 932).
struct SlotSummary {
  std::string DataSetting;  // Lbl_Prev_DataSetting
  std::string Padding;      // Lbl_Prev_Padding
  std::string Prefix;       // Lbl_Prev_Prefix
  std::string Suffix;       // Lbl_Prev_Suffix
  std::string SubAddress;   // Lbl_Prev_SubAddress
  std::string DataHorz;     // Lbl_Prev_DataHorz

  bool operator==(const SlotSummary&) const = default;
};

// A radix or padding code that no list item has (only a preset file can bring one) shows as
// "不明(<code>)".
SlotSummary SummarizeSlot(const SEQ_SETTING& slot);

}  // namespace storage
