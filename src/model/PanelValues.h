#pragma once

#include <cstdint>
#include <string>

#include "model/SeqSetting.h"

// What the setting controls showed when the panel was last read. Unlike SEQ_SETTING it keeps the
// prefix and suffix texts while their check boxes are off, and it holds the three values that
// belong to the window rather than to a setting (StayOnTop, AckMsg, StoreNo).
struct PanelValues {
  bool StayOnTop = false;
  bool AckMsg = false;
  bool DataHorz = false;
  bool VertHorzInverse = false;
  int32_t ReturnCount = 0;
  int32_t StoreNo = 0;
  int32_t Radix = 0;
  int32_t StartNo = 0;
  int32_t Count = 0;
  int32_t Increment = 0;
  int32_t Digits = 0;
  bool PrefixEnable = false;
  bool SuffixEnable = false;
  int32_t Padding = 0;
  std::string PrefixStr;
  std::string SuffixStr;
  bool SubAddEnable = false;
  bool SubAddPadding = false;
  std::string SubAddDelimiter;
  int32_t SubAddCount = 0;
  bool SubAddDelimiterTab = false;
  bool SubAddOnlyTop = false;
  int32_t SubAddRadix = 0;

  bool operator==(const PanelValues&) const = default;
};

// Panel to record: the prefix and suffix texts count only while their check boxes are on.
SEQ_SETTING RecordFromPanel(const PanelValues& panel);

// Record to panel: all eighteen fields; a prefix or suffix is on exactly when its text is not
// empty. StayOnTop, AckMsg and StoreNo are left as they are.
void CopyRecordToPanel(const SEQ_SETTING& record, PanelValues& panel);
