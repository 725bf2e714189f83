#include "model/SettingState.h"

void SettingState::SetDefaults() {
  // The factory setting is the design's panel with its own prefix and zero padding.
  const int32_t storeNo = Panel.StoreNo;
  Panel = DesignPanelValues();
  Panel.StoreNo = storeNo;
  Panel.PrefixStr = "X";
  Panel.Padding = 2;

  Current = RecordFromPanel(Panel);
  // The factory record lays the list out one item per block, whatever the panel says.
  Current.DataHorz = false;
  Current.ReturnCount = 1;
  Current.VertHorzInverse = false;
  Slots.fill(Current);
}

PanelValues DesignPanelValues() {
  PanelValues panel;
  panel.StayOnTop = false;
  panel.AckMsg = true;
  panel.DataHorz = false;
  panel.VertHorzInverse = false;
  panel.ReturnCount = 0;
  panel.StoreNo = 0;
  panel.Radix = 1;
  panel.StartNo = 0;
  panel.Count = 10;
  panel.Increment = 1;
  panel.Digits = 3;
  panel.PrefixEnable = true;
  panel.SuffixEnable = false;
  panel.Padding = 0;
  panel.PrefixStr = "D";
  panel.SubAddEnable = false;
  panel.SubAddPadding = false;
  panel.SubAddDelimiter = ".";
  panel.SubAddCount = 16;
  panel.SubAddDelimiterTab = false;
  panel.SubAddOnlyTop = false;
  panel.SubAddRadix = 1;
  return panel;
}
