#include "model/SettingState.h"

void SettingState::SetDefaults() {
  Panel.StayOnTop = false;
  Panel.AckMsg = true;
  Panel.DataHorz = false;
  Panel.ReturnCount = 0;
  Panel.VertHorzInverse = false;
  Panel.Radix = 1;
  Panel.StartNo = 0;
  Panel.Count = 10;
  Panel.Increment = 1;
  Panel.PrefixEnable = true;
  Panel.PrefixStr = "X";
  Panel.SuffixEnable = false;
  Panel.SuffixStr.clear();
  Panel.Padding = 2;
  Panel.Digits = 3;
  Panel.SubAddEnable = false;
  Panel.SubAddPadding = false;
  Panel.SubAddDelimiter = ".";
  Panel.SubAddCount = 16;
  Panel.SubAddDelimiterTab = false;
  Panel.SubAddOnlyTop = false;
  Panel.SubAddRadix = 1;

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
