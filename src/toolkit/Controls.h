#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/CellSource.h"
#include "toolkit/Color.h"
#include "toolkit/GridGeometry.h"

// The controls the window is written against, whatever toolkit draws them. Edit texts are code
// page 932 bytes; captions are UTF-8. A handler is a plain function member that the window sets;
// an empty one is not called.
//
// The rules every back end keeps are written here once: a setter that changes the value runs
// its handler before it returns (the back end only shows the value), the key filters' order,
// and what a failure while painting does. A back end implements the protected "Show" members
// and reports the user's own changes through the protected calls.

class TControl {
 public:
  virtual ~TControl() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetFocus() = 0;
};

class TEdit : public TControl {
 public:
  virtual std::string Text() const = 0;
  // A different text runs OnChange before this returns, as typing does.
  void SetText(const std::string& text);
  virtual TColor Color() const = 0;
  virtual void SetColor(TColor color) = 0;

  std::function<void()> OnChange;
  std::function<void()> OnExit;
  // Every typed character (Backspace as 8) before the edit takes it; setting it to 0 discards
  // it. Paste from the context menu and keys without a character never come here.
  std::function<void(char& key)> OnKeyPress;
  // Every key pressed, as its virtual-key code (13 for Enter).
  std::function<void(uint16_t key)> OnKeyDown;

 protected:
  // Puts the text into the control. What the control reports of this change is not the user's:
  // SetText runs OnChange itself.
  virtual void ShowText(const std::string& text) = 0;
  // The user changed the text (typing, pasting, cutting): runs OnChange.
  void UserChangedText();
  // Every key the user presses in the edit, before the edit takes it: its virtual-key code (0
  // for a key the window does not name) to OnKeyDown, then the character it types, if any, to
  // OnKeyPress, which may change it. False when the character is to be dropped: the filter set
  // it to 0 or failed.
  bool FilterKey(uint16_t virtualKey, std::optional<char>& typed);

 private:
  bool showing_ = false;
};

class TCheckBox : public TControl {
 public:
  virtual bool Checked() const = 0;
  // A different state runs OnClick before this returns, as a click does.
  void SetChecked(bool checked);

  std::function<void()> OnClick;

 protected:
  // Puts the state into the control; as with an edit's text, SetChecked runs OnClick itself.
  virtual void ShowChecked(bool checked) = 0;
  // The user changed the state (a click, a key): runs OnClick.
  void UserClicked();

 private:
  bool showing_ = false;
};

class TComboBox : public TControl {
 public:
  // -1 when no item is selected.
  virtual int ItemIndex() const = 0;
  // Selects the item, or nothing for an index outside the items; runs no handler.
  virtual void SetItemIndex(int index) = 0;
  virtual void ClearItems() = 0;
  virtual void AddItem(const std::string& caption) = 0;

  // Only the user's choice of an item runs it.
  std::function<void()> OnChange;
};

class TLabel {
 public:
  virtual ~TLabel() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

class TButton : public TControl {
 public:
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;

  std::function<void()> OnClick;
};

struct TGridDrawState {
  bool Fixed = false;
  bool Selected = false;
};

// A grid of computed cells: the source answers the counts and the cells, the grid draws only
// what is visible, with OnDrawCell for every cell (or the default painter without one).
class TStringGrid : public TControl {
 public:
  // At the display's standard resolution: a back end scales them to its own.
  static constexpr int DefaultColWidth = 48;
  static constexpr int DefaultRowHeight = 16;
  static constexpr int MinColWidth = 4;
  static constexpr int GridLineWidth = GridGeometry::GridLineWidth;

  // Shown until the next call; the grid keeps its own reference. Null shows the corner alone.
  void SetSource(std::shared_ptr<const CellSource> source);
  const CellSource& Source() const { return *source_; }
  TColor FixedColor() const { return clBtnFace; }

  std::function<void(TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                     TGridDrawState state)>
      OnDrawCell;

 protected:
  TStringGrid();
  // A new source: its counts go to the back end's geometry, and the view is drawn again.
  virtual void ShowSource() = 0;
  // Draws the cells in view that meet `dirty`, for the back end's paint. A cell that cannot be
  // drawn (memory ran short, say) must not open a box inside a paint: its failure goes to
  // ShowPaintFailureLater, and no cell is drawn again until the next source, so that each
  // repaint does not bring another box. False when the cells were not drawn.
  bool PaintCells(TCanvas& canvas, GridGeometry& geometry, const TRect& dirty);
  // Shows the failure through ShowFailure once the paint is over and the event loop is back.
  virtual void ShowPaintFailureLater(std::exception_ptr failure) = 0;

 private:
  std::shared_ptr<const CellSource> source_;
  bool drawFailed_ = false;
};
