#pragma once

#include <array>

#include "model/PanelValues.h"
#include "model/SeqSetting.h"

constexpr int kSlotCount = 10;

// All setting state the window owns: the panel values, the working record and the ten slots.
struct SettingState {
  PanelValues Panel;
  SEQ_SETTING Current;
  std::array<SEQ_SETTING, kSlotCount> Slots;

  // Factory defaults into the panel values, Current and every slot. StoreNo is left alone.
  void SetDefaults();
};

// The panel values the window shows before any file is read: the controls' design values after
// the lists have their first items selected. The first "setting.dat" receives these, and the
// command-line generator starts from them.
PanelValues DesignPanelValues();
