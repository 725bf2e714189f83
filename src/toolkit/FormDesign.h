#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "toolkit/Color.h"

// A form's design as a back end that lays out the controls itself needs it: one row a control,
// in keyboard focus order, which is also the order the form creates them in. It is written from
// the design file while building (scripts/ui-to-form-design) and handed to the back end's form,
// which knows nothing of any one window.

enum class ControlKind { Panel, Group, Label, Edit, CheckBox, ComboBox, Button, Grid, Bevel };

struct DesignEdges {
  int Left;
  int Top;
  int Right;
  int Bottom;
};

struct ControlEntry {
  ControlKind Kind;
  const char* Name;
  int Container;  // the row of the panel it lies on, or -1 for the form
  // In the form's client area at the design's size, in pixels at 96 dots per inch.
  DesignEdges Place;
  // 1 for an edge that moves with the window's width (left, right) or height (top, bottom).
  DesignEdges Follows;
  const char* Caption;  // UTF-8
  const char* Items;    // a drop-down list's items, one a line
  int MaxLength;        // in code page 932 bytes; 0 for none
  int Frame;            // a panel's raised edge, 0 for none
  bool TabStop;
  bool Enabled;
  bool Visible;
  bool Checked;
  bool Bold;
  std::optional<TColor> TextColor;  // none for the system's own
  // A panel whose contents are hidden while the window is at its smallest height.
  bool HiddenAtMinimumHeight;
};

// A control of a row packed from the left: it starts where the control before it in the row
// ends, and a label is as wide as its text within its limits, so a longer text moves the rest
// of the row along. In the table's order, each after the one it follows; where the row has too
// little room, the gaps and the controls that may shrink give way.
struct FlowEntry {
  int Row;
  int After;     // the row of the control before it, or -1 for the first: it stays put
  int Gap;       // between the two, in pixels at 96 dots per inch
  int MinWidth;  // a label's limits in the same pixels; 0 for no upper limit
  int MaxWidth;
  bool Shrinks;  // down to MinWidth, where the row has too little room
  int Inset;     // the row ends this far inside the right edge of the panel it lies on
};

struct FormDesign {
  const char* Caption;
  int ClientWidth;
  int ClientHeight;
  int MinWidth;  // the outer window's limits
  int MaxWidth;
  int MinHeight;
  int MaxHeight;
  const char* Fonts[4];  // the first that the system has is used
  int FontSize;          // in pixels at 96 dots per inch
  std::span<const ControlEntry> Controls;
  std::span<const FlowEntry> Flows;
};
