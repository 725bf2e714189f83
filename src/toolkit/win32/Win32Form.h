#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ControlLookup.h"
#include "toolkit/FormDesign.h"
#include "toolkit/Services.h"
#include "toolkit/WindowShell.h"
#include "toolkit/win32/Win32Control.h"

class Win32StringGrid;

// A part of a packed row: a control or the gap before it, in pixels.
struct RowPart {
  int wanted;
  int least;
  int size = 0;
};

// A window built from a design's control table: panels as child windows that hold their
// controls, group boxes and labels drawn on them, every control answering to its name.
// Edges that the design ties to the window's right or lower edge follow it when it is resized.
// Aware of each monitor's resolution: the design's pixels are at 96 dots per inch.
class Win32Form : public TFormWindow, public ControlLookup, public WindowShell {
 public:
  // The design is kept, not copied: it lives as long as the program.
  explicit Win32Form(const FormDesign& design);
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  HWND Handle() const { return hwnd_; }
  // In the middle of the work area, with the keyboard on the first control.
  void Show() override;
  // At once: Show has drawn the window already.
  void AfterShow(std::function<void()> work) override { work(); }
  int RunMessageLoop() override;

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  int Height() const override;
  void SetHeight(int height) override;
  int MinHeight() const override;
  int MaxHeight() const override;
  void Close() override;
  void SetStayOnTop(bool onTop) override;

  TFormWindow& Form() override { return *this; }
  TEdit& Edit(const std::string& name) override;
  TCheckBox& CheckBox(const std::string& name) override;
  TComboBox& ComboBox(const std::string& name) override;
  TLabel& Label(const std::string& name) override;
  TButton& Button(const std::string& name) override;
  TStringGrid& Grid(const std::string& name) override;

 private:
  static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT PanelHandle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  template <typename Kind>
  Kind& Find(const std::string& name, const char* kind);

  int Px(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  void MakeFonts();
  void CreateControls();
  void Layout();
  // The places of the packed row design_.Flows[first] to [end - 1].
  void LayOutRow(size_t first, size_t end, std::vector<RECT>& places) const;
  // Moves and sizes one control of the design to its place in the form's client area.
  void PlaceControl(size_t row, const RECT& place);
  // An edit's margins, and a number field widened where its longest value would not show.
  void FitLongestValue(size_t row, RECT& place) const;
  void Rescale(int dpi, const RECT& suggested);

  const FormDesign& design_;
  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  std::vector<HWND> windows_;  // one a row of the design
  std::vector<RECT> placed_;   // where each is, in the form's client area
  std::map<std::string, std::unique_ptr<Win32Control>> controls_;
  std::vector<Win32StringGrid*> grids_;
  HWND lastFocus_ = nullptr;
};
