#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/CellSource.h"
#include "toolkit/Color.h"

// The controls the window is written against, whatever toolkit draws them. Edit texts are code
// page 932 bytes; captions are UTF-8. A handler is a plain function member that the window sets;
// an empty one is not called.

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
  virtual void SetText(const std::string& text) = 0;
  virtual TColor Color() const = 0;
  virtual void SetColor(TColor color) = 0;

  std::function<void()> OnChange;
  std::function<void()> OnExit;
  // Every typed character (Backspace as 8) before the edit takes it; setting it to 0 discards
  // it. Paste from the context menu and keys without a character never come here.
  std::function<void(char& key)> OnKeyPress;
  // Every key pressed, as its virtual-key code (13 for Enter).
  std::function<void(uint16_t key)> OnKeyDown;
};

class TCheckBox : public TControl {
 public:
  virtual bool Checked() const = 0;
  // A different state runs OnClick before this returns, as a click does.
  virtual void SetChecked(bool checked) = 0;

  std::function<void()> OnClick;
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
// what is visible, with OnDrawCell for every cell.
class TStringGrid : public TControl {
 public:
  // Shown until the next call; the grid keeps its own reference.
  virtual void SetSource(std::shared_ptr<const CellSource> source) = 0;
  virtual const CellSource& Source() const = 0;
  virtual TColor FixedColor() const = 0;

  std::function<void(TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                     TGridDrawState state)>
      OnDrawCell;
};
