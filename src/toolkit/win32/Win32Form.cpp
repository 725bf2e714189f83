#include "toolkit/win32/Win32Form.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "platform/CodePage932.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Button.h"
#include "toolkit/win32/Win32CheckBox.h"
#include "toolkit/win32/Win32Color.h"
#include "toolkit/win32/Win32ComboBox.h"
#include "toolkit/win32/Win32Edit.h"
#include "toolkit/win32/Win32Label.h"
#include "toolkit/win32/Win32MessageLoop.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32StringGrid.h"
#include "toolkit/win32/Win32Text.h"

namespace {

constexpr wchar_t kFormClass[] = L"TallymintForm";
constexpr wchar_t kPanelClass[] = L"TallymintPanel";
constexpr int kFirstControlId = 1000;
// Room for a drop-down list's items below its closed height.
constexpr int kDropDownHeight = 200;
// Faces for Japanese text when the design's own are missing: the system's, then a free one.
constexpr const char* kFallbackFonts[] = {"MS UI Gothic", "IPAPGothic", "Meiryo UI"};
// Between an edit's frame and its text on either side, as the design's window has it.
constexpr int kEditMargin = 2;
// Number fields up to this many digits are wide enough to show them all; the longer start
// number scrolls, as it does in the design's window.
constexpr int kLongestShownNumber = 5;

// A panel: the background the controls on it lie on, with the design's raised edge.
class Win32Panel : public Win32Control {
 public:
  Win32Panel(HWND hwnd, int frame) : Win32Control(hwnd), frame_(frame) {}
  int Frame() const { return frame_; }

 private:
  int frame_;
};

int WindowDpi(HWND hwnd) {
  // Windows 10's call, looked up so that the program still starts where it is missing.
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi != nullptr) {
    if (const UINT dpi = getDpi(hwnd); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool HasFace(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

std::wstring FontFace(const FormDesign& design) {
  for (const char* face : design.Fonts) {
    if (face != nullptr && HasFace(WideFromUtf8(face))) return WideFromUtf8(face);
  }
  for (const char* face : kFallbackFonts) {
    if (HasFace(WideFromUtf8(face))) return WideFromUtf8(face);
  }
  return L"MS Shell Dlg 2";
}

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(const ControlEntry& entry) {
  switch (entry.Kind) {
    case ControlKind::Panel:
      // Not clipping its children: a group box and a label draw nothing of their own background.
      return {kPanelClass, 0, WS_EX_CONTROLPARENT};
    case ControlKind::Group:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::Label:
      // In the middle of its height, as the design's labels are.
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE, 0};
    case ControlKind::Bevel:
      return {L"STATIC", SS_ETCHEDHORZ, 0};
    case ControlKind::Edit:
      return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::ComboBox:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::Grid:
      return {Win32StringGrid::ClassName(), WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

// Qt's box layout with less room than its parts ask for: the same amount is taken from each
// part that can give, none below its least, until the row fits or none can give more.
void Squeeze(std::vector<RowPart>& parts, int room) {
  int overdraft = -room;
  for (RowPart& part : parts) {
    part.size = part.wanted;
    overdraft += part.wanted;
  }
  std::vector<bool> done(parts.size());
  int giving = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    done[i] = parts[i].least >= parts[i].wanted;
    giving += done[i] ? 0 : 1;
  }
  for (bool again = overdraft > 0 && giving > 0; again;) {
    again = false;
    int share = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (done[i]) continue;
      const int taken = (share + 1) * overdraft / giving - share * overdraft / giving;
      ++share;
      parts[i].size = parts[i].wanted - taken;
      if (parts[i].size < parts[i].least) {
        // This one gives all it has; the others share the rest.
        parts[i].size = parts[i].least;
        done[i] = true;
        overdraft -= parts[i].wanted - parts[i].least;
        again = --giving > 0 && overdraft > 0;
        break;
      }
    }
  }
}

[[noreturn]] void MissingControl(const std::string& name, const char* kind) {
  const std::string text = "The design has no " + std::string(kind) + " named " + name + ".";
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"Tallymint", MB_OK | MB_ICONERROR);
  ExitProcess(1);
}

}  // namespace

Win32Form::Win32Form(const FormDesign& design) : design_(design) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = &Win32Form::FormProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    form.lpszClassName = kFormClass;
    WNDCLASSEXW panel = form;
    panel.lpfnWndProc = &Win32Form::PanelProc;
    panel.hIcon = panel.hIconSm = nullptr;
    panel.lpszClassName = kPanelClass;
    return RegisterClassExW(&form) != 0 && RegisterClassExW(&panel) != 0;
  }();
  (void)registered;
  constexpr DWORD style =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, WideFromUtf8(design_.Caption).c_str(),
                          style, CW_USEDEFAULT, CW_USEDEFAULT, design_.ClientWidth,
                          design_.ClientHeight, nullptr, nullptr, instance, this);
  if (hwnd_ == nullptr) throw std::runtime_error("the window cannot be made");
  dpi_ = WindowDpi(hwnd_);
  MakeFonts();
  CreateControls();
  // The design's client size in the frame the system gives, raised to the smallest it allows.
  RECT outer{0, 0, Px(design_.ClientWidth), Px(design_.ClientHeight)};
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
  const int height = std::max<int>(outer.bottom - outer.top, Px(design_.MinHeight));
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

Win32Form::~Win32Form() {
  // The controls' windows go first, while the objects behind them still answer their messages.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  controls_.clear();
  DeleteObject(font_);
  DeleteObject(boldFont_);
}

void Win32Form::MakeFonts() {
  HFONT oldFont = font_;
  HFONT oldBold = boldFont_;
  const std::wstring face = FontFace(design_);
  LOGFONTW font{};
  font.lfHeight = -Px(design_.FontSize);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  font_ = CreateFontIndirectW(&font);
  font.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&font);
  if (oldFont != nullptr) DeleteObject(oldFont);
  if (oldBold != nullptr) DeleteObject(oldBold);
}

void Win32Form::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const size_t count = design_.Controls.size();
  windows_.assign(count, nullptr);
  placed_.assign(count, RECT{});
  for (size_t i = 0; i < count; ++i) {
    const ControlEntry& entry = design_.Controls[i];
    const WindowKind kind = KindOf(entry);
    DWORD style = WS_CHILD | kind.style;
    // A label's box may lie under a neighbour's, as in the design; its text must still show.
    if (entry.Kind != ControlKind::Label) style |= WS_CLIPSIBLINGS;
    if (entry.Visible) style |= WS_VISIBLE;
    if (!entry.Enabled) style |= WS_DISABLED;
    if (entry.TabStop) style |= WS_TABSTOP;
    HWND parent = entry.Container < 0 ? hwnd_ : windows_[static_cast<size_t>(entry.Container)];
    const std::wstring caption = entry.Kind == ControlKind::Edit
                                     ? WideFromCp932(*Utf8ToCp932(entry.Caption))
                                     : WideFromUtf8(entry.Caption);
    HWND hwnd =
        CreateWindowExW(kind.exStyle, kind.className, caption.c_str(), style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(kFirstControlId + i), instance, nullptr);
    if (hwnd == nullptr) throw std::runtime_error(std::string("cannot make ") + entry.Name);
    windows_[i] = hwnd;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(entry.Bold ? boldFont_ : font_), FALSE);
    std::unique_ptr<Win32Control> control;
    switch (entry.Kind) {
      case ControlKind::Panel:
        control = std::make_unique<Win32Panel>(hwnd, entry.Frame);
        break;
      case ControlKind::Group:
      case ControlKind::Label:
      case ControlKind::Bevel:
        control = std::make_unique<Win32Label>(
            hwnd, entry.TextColor ? ToColorRef(*entry.TextColor) : CLR_INVALID);
        break;
      case ControlKind::Edit:
        control = std::make_unique<Win32Edit>(hwnd, entry.MaxLength);
        break;
      case ControlKind::CheckBox:
        SendMessageW(hwnd, BM_SETCHECK, entry.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
        control = std::make_unique<Win32CheckBox>(hwnd);
        break;
      case ControlKind::ComboBox: {
        for (std::string_view items = entry.Items; !items.empty();) {
          const size_t end = std::min(items.find('\n'), items.size());
          SendMessageW(hwnd, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(WideFromUtf8(items.substr(0, end)).c_str()));
          items.remove_prefix(std::min(end + 1, items.size()));
        }
        control = std::make_unique<Win32ComboBox>(hwnd);
        break;
      }
      case ControlKind::Button:
        control = std::make_unique<Win32Button>(hwnd);
        break;
      case ControlKind::Grid: {
        auto grid = std::make_unique<Win32StringGrid>(hwnd, font_, dpi_);
        grids_.push_back(grid.get());
        control = std::move(grid);
        break;
      }
    }
    controls_[entry.Name] = std::move(control);
  }
  for (const FlowEntry& flow : design_.Flows) {
    if (auto* label = dynamic_cast<Win32Label*>(controls_[design_.Controls[flow.Row].Name].get()))
      label->OnCaptionChanged = [this] { Layout(); };
  }
}

void Win32Form::Layout() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int grownWidth = client.right - Px(design_.ClientWidth);
  const int grownHeight = client.bottom - Px(design_.ClientHeight);
  const bool smallest = Height() <= MinHeight();
  std::vector<RECT> places(design_.Controls.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const ControlEntry& entry = design_.Controls[i];
    RECT& place = places[i];
    place = {Px(entry.Place.Left) + entry.Follows.Left * grownWidth,
             Px(entry.Place.Top) + entry.Follows.Top * grownHeight,
             Px(entry.Place.Right) + entry.Follows.Right * grownWidth,
             Px(entry.Place.Bottom) + entry.Follows.Bottom * grownHeight};
    place.right = std::max(place.right, place.left);
    place.bottom = std::max(place.bottom, place.top);
    if (entry.Kind == ControlKind::Edit) FitLongestValue(i, place);
    if (entry.HiddenAtMinimumHeight) ShowWindow(windows_[i], smallest ? SW_HIDE : SW_SHOWNA);
  }
  for (size_t first = 0; first < design_.Flows.size();) {
    size_t end = first + 1;
    while (end < design_.Flows.size() && design_.Flows[end].After >= 0) ++end;
    LayOutRow(first, end, places);
    first = end;
  }
  for (size_t i = 0; i < places.size(); ++i) PlaceControl(i, places[i]);
}

void Win32Form::LayOutRow(size_t first, size_t end, std::vector<RECT>& places) const {
  // As the design's layout sets a packed row: each label as wide as its text, each control
  // after the one before it; where its panel is too narrow, the gaps and the labels that may
  // be cut give way alike.
  std::vector<RowPart> parts;
  for (size_t k = first; k < end; ++k) {
    const FlowEntry& flow = design_.Flows[k];
    if (k > first) parts.push_back({Px(flow.Gap), 0});
    const RECT& place = places[static_cast<size_t>(flow.Row)];
    int width = place.right - place.left;
    const ControlEntry& entry = design_.Controls[static_cast<size_t>(flow.Row)];
    if (entry.Kind == ControlKind::Label) {
      const int most = flow.MaxWidth > 0 ? Px(flow.MaxWidth) : INT_MAX;
      const auto& label = static_cast<const Win32Label&>(*controls_.at(entry.Name));
      width = std::clamp(label.TextWidth(), Px(flow.MinWidth), most);
    }
    parts.push_back({width, flow.Shrinks ? Px(flow.MinWidth) : width});
  }
  const ControlEntry& row = design_.Controls[static_cast<size_t>(design_.Flows[first].Row)];
  int left = places[static_cast<size_t>(design_.Flows[first].Row)].left;
  if (row.Container >= 0) {
    const auto container = static_cast<size_t>(row.Container);
    Squeeze(parts, places[container].right - Px(design_.Flows[first].Inset) - left);
  }
  for (size_t k = first, part = 0; k < end; ++k) {
    if (k > first) left += parts[part++].size;
    RECT& place = places[static_cast<size_t>(design_.Flows[k].Row)];
    OffsetRect(&place, left - place.left, 0);
    place.right = place.left + parts[part++].size;
    left = place.right;
  }
}

void Win32Form::PlaceControl(size_t i, const RECT& place) {
  const ControlEntry& entry = design_.Controls[i];
  if (EqualRect(&place, &placed_[i])) return;
  auto* label = entry.Kind == ControlKind::Label
                    ? static_cast<Win32Label*>(controls_[entry.Name].get())
                    : nullptr;
  if (label != nullptr) label->RedrawUnder();
  placed_[i] = place;
  POINT origin{0, 0};
  if (entry.Container >= 0) {
    const RECT& container = placed_[static_cast<size_t>(entry.Container)];
    origin = {container.left, container.top};
  }
  int height = place.bottom - place.top;
  if (entry.Kind == ControlKind::ComboBox) {
    // The closed list at the design's height, and the open one below it.
    SendMessageW(windows_[i], CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 std::max(1, height - Px(6)));
    height += Px(kDropDownHeight);
  }
  SetWindowPos(windows_[i], nullptr, place.left - origin.x, place.top - origin.y,
               place.right - place.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (label != nullptr) {
    if (!label->OnCaptionChanged) label->FitText();
    label->RedrawUnder();
  }
}

void Win32Form::FitLongestValue(size_t i, RECT& place) const {
  // The text starts as far in as in the design's own window, whatever the font's default; set
  // only when they differ (a new font resets them), as setting them draws the edit again.
  const HWND edit = windows_[i];
  const LRESULT margins = MAKELPARAM(Px(kEditMargin), Px(kEditMargin));
  if (SendMessageW(edit, EM_GETMARGINS, 0, 0) != margins)
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, margins);
  const ControlEntry& entry = design_.Controls[i];
  const std::string_view design = entry.Caption;
  if (entry.MaxLength <= 0 || entry.MaxLength > kLongestShownNumber || design.empty() ||
      design.find_first_not_of("0123456789") != std::string_view::npos) {
    return;
  }
  // A number field as wide as its longest value in the font at hand: a digit for each place.
  HDC dc = GetDC(edit);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  int digit = 0;
  for (wchar_t c = L'0'; c <= L'9'; ++c) {
    SIZE size{};
    GetTextExtentPoint32W(dc, &c, 1, &size);
    digit = std::max<int>(digit, size.cx);
  }
  SelectObject(dc, oldFont);
  ReleaseDC(edit, dc);
  // What the edit keeps of its width for its frame, margins and own inset, measured from the
  // rectangle it writes in; before it was first placed, at the design's width.
  RECT outer;
  GetWindowRect(edit, &outer);
  if (outer.right == outer.left) {
    SetWindowPos(edit, nullptr, 0, 0, place.right - place.left, place.bottom - place.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(edit, &outer);
  }
  RECT text;
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  // One pixel more for the caret after the last digit.
  const int needed =
      digit * entry.MaxLength + (outer.right - outer.left) - (text.right - text.left) + 1;
  place.right = std::max<LONG>(place.right, place.left + needed);
}

void Win32Form::Rescale(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  MakeFonts();
  for (size_t i = 0; i < windows_.size(); ++i) {
    SendMessageW(windows_[i], WM_SETFONT,
                 reinterpret_cast<WPARAM>(design_.Controls[i].Bold ? boldFont_ : font_), TRUE);
    placed_[i] = RECT{};
  }
  for (Win32StringGrid* grid : grids_) grid->SetScale(font_, dpi_);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

void Win32Form::Show() {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) ::SetFocus(first);
}

int Win32Form::RunMessageLoop() {
  return ::RunMessageLoop(hwnd_);
}

std::string Win32Form::Caption() const {
  return WindowCaption(hwnd_);
}

void Win32Form::SetCaption(const std::string& caption) {
  SetWindowTextW(hwnd_, WideFromUtf8(caption).c_str());
}

int Win32Form::Height() const {
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  return outer.bottom - outer.top;
}

void Win32Form::SetHeight(int height) {
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32Form::MinHeight() const {
  return Px(design_.MinHeight);
}

int Win32Form::MaxHeight() const {
  return Px(design_.MaxHeight);
}

void Win32Form::Close() {
  // At once, as the title bar's close button asks.
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Win32Form::SetStayOnTop(bool onTop) {
  SetWindowPos(hwnd_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

template <typename Kind>
Kind& Win32Form::Find(const std::string& name, const char* kind) {
  const auto found = controls_.find(name);
  Kind* control = found == controls_.end() ? nullptr : dynamic_cast<Kind*>(found->second.get());
  if (control == nullptr) MissingControl(name, kind);
  return *control;
}

TEdit& Win32Form::Edit(const std::string& name) {
  return Find<Win32Edit>(name, "edit");
}
TCheckBox& Win32Form::CheckBox(const std::string& name) {
  return Find<Win32CheckBox>(name, "check box");
}
TComboBox& Win32Form::ComboBox(const std::string& name) {
  return Find<Win32ComboBox>(name, "drop-down list");
}
TLabel& Win32Form::Label(const std::string& name) {
  return Find<Win32Label>(name, "label");
}
TButton& Win32Form::Button(const std::string& name) {
  return Find<Win32Button>(name, "button");
}
TStringGrid& Win32Form::Grid(const std::string& name) {
  return Find<Win32StringGrid>(name, "grid");
}

LRESULT CALLBACK Win32Form::FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Guarded([&] { return form->Handle(message, wParam, lParam); });
}

LRESULT CALLBACK Win32Form::PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return PanelHandle(hwnd, message, wParam, lParam); });
}

LRESULT Win32Form::PanelHandle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (RouteToControl(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const auto* panel = static_cast<const Win32Panel*>(ControlOf(hwnd));
      if (panel != nullptr && panel->Frame() > 0) {
        RECT edge;
        GetClientRect(hwnd, &edge);
        DrawEdge(dc, &edge, panel->Frame() > 1 ? EDGE_RAISED : BDR_RAISEDINNER, BF_RECT);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (RouteToControl(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SIZE:
      if (!windows_.empty()) Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {Px(design_.MinWidth), Px(design_.MinHeight)};
      limits->ptMaxTrackSize = {Px(design_.MaxWidth), Px(design_.MaxHeight)};
      return 0;
    }
    case WM_DPICHANGED:
      Rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE: {
      if (CloseAllowed()) DestroyWindow(hwnd_);
      return 0;
    }
    case WM_QUERYENDSESSION:
      // Never refused and nothing asked: the panel is written once the end is certain.
      return TRUE;
    case WM_ENDSESSION:
      // The system ends the program once this returns, whatever runs below it: no box may
      // hold that up, so those open are cancelled and none opens while the panel is written.
      if (wParam != FALSE) {
        Win32Services::EndSession();
        SessionEnds();
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_ACTIVATE:
      // The keyboard comes back to the control that had it, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case DM_GETDEFID: {
      // Enter presses the button that has the keyboard, as in the system's dialogs.
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(hwnd_, focus) &&
          dynamic_cast<Win32Button*>(ControlOf(focus)) != nullptr) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      }
      return 0;
    }
    case WM_SETCURSOR:
      if (Win32Services::Busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}
