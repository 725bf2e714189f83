#pragma once

#include <cstdint>

// The form's design as scripts/ui-to-win32 writes it from Main.ui: one row a control, in
// keyboard focus order, which is the order the form creates them in.

enum class Win32ControlKind { Panel, Group, Label, Edit, CheckBox, ComboBox, Button, Grid, Bevel };

inline constexpr uint32_t kNoTextColor = 0xFFFFFFFF;

struct Win32Edges {
  int Left;
  int Top;
  int Right;
  int Bottom;
};

struct Win32ControlEntry {
  Win32ControlKind Kind;
  const char* Name;
  int Container;  // the row of the panel it lies on, or -1 for the form
  // In the form's client area at the design's size, in pixels at 96 dots per inch.
  Win32Edges Place;
  // 1 for an edge that moves with the window's width (left, right) or height (top, bottom).
  Win32Edges Follows;
  const char* Caption;  // UTF-8
  const char* Items;    // a drop-down list's items, one a line
  int MaxLength;        // in code page 932 bytes; 0 for none
  int Frame;            // a panel's raised edge, 0 for none
  bool TabStop;
  bool Enabled;
  bool Visible;
  bool Checked;
  bool Bold;
  uint32_t TextColor;  // 0x00BBGGRR, or kNoTextColor
  // A panel whose contents are hidden while the window is at its smallest height.
  bool HiddenAtMinimumHeight;
};

struct Win32FormDesign {
  const char* Caption;
  int ClientWidth;
  int ClientHeight;
  int MinWidth;  // the outer window's limits
  int MaxWidth;
  int MinHeight;
  int MaxHeight;
  const char* Fonts[4];  // the first that the system has is used
  int FontSize;          // in pixels at 96 dots per inch
};
