/*
 * Converts between the panel's values and a setting record, field by field in both directions. A
 * field added to SEQ_SETTING has to be added to both functions, or it silently keeps its default
 * in the record or its former value in the panel. Values are copied as they are, without range
 * checks.
 */
#include "model/PanelValues.h"

SEQ_SETTING RecordFromPanel(const PanelValues& panel) {
  SEQ_SETTING record;
  record.Radix = panel.Radix;
  record.StartNo = panel.StartNo;
  record.Count = panel.Count;
  record.Increment = panel.Increment;
  // This drops a switched-off text, so a panel holding "D" with the box off comes back from its
  // record with an empty prefix.
  record.PrefixStr = panel.PrefixEnable ? panel.PrefixStr : std::string();
  record.SuffixStr = panel.SuffixEnable ? panel.SuffixStr : std::string();
  record.Padding = panel.Padding;
  record.Digits = panel.Digits;
  record.SubAddEnable = panel.SubAddEnable;
  record.SubAddPadding = panel.SubAddPadding;
  record.SubAddDelimiter = panel.SubAddDelimiter;
  record.SubAddCount = panel.SubAddCount;
  record.SubAddDelimiterTab = panel.SubAddDelimiterTab;
  record.SubAddOnlyTop = panel.SubAddOnlyTop;
  record.SubAddRadix = panel.SubAddRadix;
  record.DataHorz = panel.DataHorz;
  record.ReturnCount = panel.ReturnCount;
  record.VertHorzInverse = panel.VertHorzInverse;
  return record;
}

void CopyRecordToPanel(const SEQ_SETTING& record, PanelValues& panel) {
  panel.Radix = record.Radix;
  panel.StartNo = record.StartNo;
  panel.Count = record.Count;
  panel.Increment = record.Increment;
  panel.PrefixStr = record.PrefixStr;
  panel.SuffixStr = record.SuffixStr;
  panel.Padding = record.Padding;
  panel.Digits = record.Digits;
  panel.SubAddEnable = record.SubAddEnable;
  panel.SubAddPadding = record.SubAddPadding;
  panel.SubAddDelimiter = record.SubAddDelimiter;
  panel.SubAddCount = record.SubAddCount;
  panel.SubAddDelimiterTab = record.SubAddDelimiterTab;
  panel.SubAddOnlyTop = record.SubAddOnlyTop;
  panel.SubAddRadix = record.SubAddRadix;
  panel.DataHorz = record.DataHorz;
  panel.ReturnCount = record.ReturnCount;
  panel.VertHorzInverse = record.VertHorzInverse;
  // The record has no enable flags, so they are derived from the texts; a box that was on with an
  // empty text returns as off.
  panel.PrefixEnable = !record.PrefixStr.empty();
  panel.SuffixEnable = !record.SuffixStr.empty();
}
