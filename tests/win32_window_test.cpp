// The Win32 window's controls, grid, clipboard and form under Wine, on a display of their own:
// the event rules the window's code relies on, as the system's messages bring them.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DesignTabOrder.h"
#include "Win32Clipboard.h"
#include "toolkit/HandlerError.h"
#include "toolkit/win32/Win32Canvas.h"
#include "toolkit/win32/Win32Color.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32MessageLoop.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32StringGrid.h"
#include "toolkit/win32/Win32Text.h"
#include "ui/MainFormDesign.h"
#include "ui/TForm1Controls.h"

namespace {

template <typename Control>
HWND HandleOf(Control& control) {
  return dynamic_cast<Win32Control&>(control).Handle();
}

// As the keyboard brings them: the key, then its character.
void Type(HWND edit, const std::wstring& text) {
  for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

bool HasInputContext(HWND hwnd) {
  using GetCall = HANDLE(WINAPI*)(HWND);
  using ReleaseCall = BOOL(WINAPI*)(HWND, HANDLE);
  HMODULE imm = LoadLibraryW(L"imm32.dll");
  auto get =
      reinterpret_cast<GetCall>(reinterpret_cast<void*>(GetProcAddress(imm, "ImmGetContext")));
  auto release = reinterpret_cast<ReleaseCall>(
      reinterpret_cast<void*>(GetProcAddress(imm, "ImmReleaseContext")));
  HANDLE context = get(hwnd);
  if (context != nullptr) release(hwnd, context);
  return context != nullptr;
}

// Where a control lies in the form's client area.
RECT PlaceInForm(HWND form, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// A text's width in the font the control draws it with.
int TextWidthIn(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

class Win32WindowTest : public ::testing::Test {
 protected:
  Win32Form form{MainFormDesign()};
};

TEST_F(Win32WindowTest, TypedCharactersPassTheKeyFilterBeforeTheEditTakesThem) {
  TEdit& edit = form.Edit("Edt_DataCount");
  std::string pressed;
  std::vector<uint16_t> downs;
  int changes = 0;
  edit.OnKeyPress = [&](char& key) {
    pressed += key;
    if (key == 'x') key = 0;
  };
  edit.OnKeyDown = [&](uint16_t key) { downs.push_back(key); };
  edit.OnChange = [&] { ++changes; };
  HWND hwnd = HandleOf(edit);
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  Type(hwnd, L"1x2");
  EXPECT_EQ(edit.Text(), "12");
  EXPECT_EQ(pressed, "1x2");
  EXPECT_EQ(changes, 2);
  // Enter is a key for the key-down handler and a character for the filter, never text.
  SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 1);
  Type(hwnd, L"\r");
  EXPECT_EQ(downs, std::vector<uint16_t>{VK_RETURN});
  EXPECT_EQ(pressed, "1x2\r");
  EXPECT_EQ(edit.Text(), "12");
  EXPECT_EQ(changes, 2);
}

TEST_F(Win32WindowTest, TextSetFromCodeRunsTheChangeHandlerOnlyWhenItChanges) {
  TEdit& edit = form.Edit("Edt_Prefix");
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  edit.SetText("D");
  edit.SetText("\xC3\xDE");  // "ﾃﾞ"
  edit.SetText("\xC3\xDE");
  EXPECT_EQ(seen, (std::vector<std::string>{"\xC3\xDE"}));
  // The design's limit does not bind the program's own texts.
  edit.SetText("ABCDEFGHIJKLMN");
  EXPECT_EQ(edit.Text(), "ABCDEFGHIJKLMN");
}

TEST_F(Win32WindowTest, LimitCountsCodePage932BytesAndRefusesWhatItCannotHold) {
  TEdit& edit = form.Edit("Edt_Prefix");  // at most 10 bytes
  edit.SetText("");
  HWND hwnd = HandleOf(edit);
  Type(hwnd, L"D\u00e9\uff83\u8868");  // é has no code page 932 form
  EXPECT_EQ(edit.Text(), "D\xC3\x95\x5C");
  Type(hwnd, L"\u8868\u8868\u8868\u8868");  // two bytes each: three more fit
  EXPECT_EQ(edit.Text(), "D\xC3\x95\x5C\x95\x5C\x95\x5C\x95\x5C");
  // A paste too long keeps what fits.
  edit.SetText("AB");
  SendMessageW(hwnd, EM_SETSEL, 2, 2);
  PutOnClipboard(form.Handle(), L"0123456789");
  SendMessageW(hwnd, WM_PASTE, 0, 0);
  EXPECT_EQ(edit.Text(), "AB01234567");
}

TEST_F(Win32WindowTest, AFilteredEditTakesNoTextFromTheInputMethod) {
  // What the input method composes reaches the edit without passing the filter: a filtered
  // edit has none, the others the system's.
  form.Show();
  TEdit& count = form.Edit("Edt_DataCount");
  TEdit& prefix = form.Edit("Edt_Prefix");
  count.OnKeyPress = [](char&) {};
  for (TEdit* edit : {&prefix, &count, &prefix}) {
    edit->SetFocus();
    ASSERT_EQ(GetFocus(), HandleOf(*edit));
    EXPECT_EQ(HasInputContext(HandleOf(*edit)), edit == &prefix);
  }
}

TEST_F(Win32WindowTest, CheckBoxRunsItsHandlerOnEveryChangeAndListsOnlyOnTheUsersChoice) {
  TCheckBox& check = form.CheckBox("Chk_Suffix");
  int clicks = 0;
  check.OnClick = [&] { ++clicks; };
  check.SetChecked(true);
  check.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  SendMessageW(HandleOf(check), BM_CLICK, 0, 0);
  EXPECT_FALSE(check.Checked());
  EXPECT_EQ(clicks, 2);

  TComboBox& list = form.ComboBox("Cmb_Padding");
  int choices = 0;
  list.OnChange = [&] { ++choices; };
  list.SetItemIndex(2);
  EXPECT_EQ(list.ItemIndex(), 2);
  list.SetItemIndex(3);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(choices, 0);
  // A key on the closed list is the user's choice.
  list.SetItemIndex(0);
  SendMessageW(HandleOf(list), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(choices, 1);
}

TEST_F(Win32WindowTest, TabGoesThroughTheControlsInTheDesignsOrder) {
  // Expanded, so that the slot panel's controls are there to reach.
  form.SetHeight(form.MaxHeight());
  const std::vector<std::string>& expected = DesignTabOrder();
  std::vector<HWND> handles;
  for (const std::string& name : expected) {
    TControl* control = nullptr;
    if (name.starts_with("Btn_")) control = &form.Button(name);
    if (name.starts_with("Chk_")) control = &form.CheckBox(name);
    if (name.starts_with("Edt_")) control = &form.Edit(name);
    if (name.starts_with("Cmb_")) control = &form.ComboBox(name);
    if (name.starts_with("Stg_")) control = &form.Grid(name);
    handles.push_back(HandleOf(*control));
  }
  HWND at = GetNextDlgTabItem(form.Handle(), nullptr, FALSE);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(at, handles[i]) << "stop " << i << " should be " << expected[i];
    at = GetNextDlgTabItem(form.Handle(), at, FALSE);
  }
  EXPECT_EQ(at, handles.front()) << "after the last stop the first comes again";
}

// Through the dialog navigation of the message loop, as a key from the keyboard goes.
void PressInLoop(HWND form, HWND focus, WPARAM key) {
  ::SetFocus(focus);
  MSG msg{focus, WM_KEYDOWN, key, 1, 0, {}};
  if (!IsDialogMessageW(form, &msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  PumpWaitingMessages(form);
}

TEST_F(Win32WindowTest, EnterClicksTheFocusedButtonAndIsTheEditsOwnKeyInAnEdit) {
  form.Show();
  TButton& button = form.Button("Btn_Preview");
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  PressInLoop(form.Handle(), HandleOf(button), VK_RETURN);
  EXPECT_EQ(clicks, 1);
  TEdit& edit = form.Edit("Edt_DataCount");
  std::vector<uint16_t> downs;
  edit.OnKeyDown = [&](uint16_t key) { downs.push_back(key); };
  PressInLoop(form.Handle(), HandleOf(edit), VK_RETURN);
  EXPECT_EQ(downs, std::vector<uint16_t>{VK_RETURN});
  EXPECT_EQ(clicks, 1);
  // Tab moves on and never reaches the edit's handlers.
  PressInLoop(form.Handle(), HandleOf(edit), VK_TAB);
  EXPECT_EQ(GetFocus(), HandleOf(form.Edit("Edt_Increment")));
  EXPECT_EQ(downs.size(), 1u);
  // A control disabled while it has the keyboard hands it on.
  TEdit& increment = form.Edit("Edt_Increment");
  increment.SetEnabled(false);
  EXPECT_EQ(GetFocus(), HandleOf(form.CheckBox("Chk_SubAddress_Enable")));
}

class BigSource final : public CellSource {
 public:
  int32_t ColCount() const override { return 3; }
  int32_t RowCount() const override { return 100'000'001; }
  std::string Cell(int32_t col, int32_t row) const override {
    return std::to_string(col) + ":" + std::to_string(row);
  }
};

TEST_F(Win32WindowTest, GridScrollsThroughMoreRowsThanSixteenBitsHold) {
  auto& grid = static_cast<Win32StringGrid&>(form.Grid("Stg_Data"));
  std::vector<int32_t> drawnRows;
  grid.OnDrawCell = [&](TCanvas&, int32_t col, int32_t row, const TRect&, TGridDrawState) {
    if (col == 1) drawnRows.push_back(row);
  };
  grid.SetSource(std::make_shared<BigSource>());
  SendMessageW(HandleOf(grid), WM_VSCROLL, SB_BOTTOM, 0);
  const int32_t bottom = grid.TopRow();
  EXPECT_GT(bottom, 99'999'000);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(HandleOf(grid), SB_VERT, &info);
  EXPECT_EQ(info.nPos, bottom);
  SendMessageW(HandleOf(grid), WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(grid.TopRow(), bottom - 1);
  // The keyboard: Ctrl+End is the last cell, which stays in view.
  ::SetFocus(HandleOf(grid));
  grid.ScrollTo(1, 1);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 400);
  SelectObject(dc, bitmap);
  grid.PaintInto(dc);
  ASSERT_GE(drawnRows.size(), 2u);
  EXPECT_EQ(drawnRows.front(), 0);
  EXPECT_EQ(drawnRows[1], 1);
  grid.ScrollTo(1, 99'999'999);
  drawnRows.clear();
  grid.PaintInto(dc);
  ASSERT_FALSE(drawnRows.empty());
  EXPECT_EQ(drawnRows.back(), 100'000'000);
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

TEST_F(Win32WindowTest, TheFocusedGridMarksItsCurrentCellAndNoOther) {
  auto& grid = static_cast<Win32StringGrid&>(form.Grid("Stg_Data"));
  grid.OnDrawCell = [](TCanvas& canvas, int32_t, int32_t, const TRect& rect, TGridDrawState) {
    canvas.SetBrushColor(clWhite);
    canvas.FillRect(rect);
  };
  grid.SetSource(std::make_shared<BigSource>());
  grid.ScrollTo(1, 50);
  const GridGeometry& geometry = grid.Geometry();
  // A click on the second column's third row in view.
  const int x = geometry.FixedWidth() + geometry.ColWidth(1) + geometry.GridLineWidth + 5;
  const int y = geometry.FixedHeight() + 2 * geometry.RowPitch() + 5;
  SendMessageW(HandleOf(grid), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(HandleOf(grid), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  ASSERT_EQ(GetFocus(), HandleOf(grid));
  ASSERT_EQ(geometry.Col(), 2);
  ASSERT_EQ(geometry.Row(), 52);

  RECT client;
  GetClientRect(HandleOf(grid), &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  SelectObject(dc, bitmap);
  grid.PaintInto(dc);
  // A cell is marked when its top edge is not all white, as the cells were filled.
  std::vector<std::pair<int32_t, int32_t>> marked;
  const int32_t rows = std::min<int32_t>(geometry.FullyVisibleRows(), 5);
  for (int32_t shown = 0; shown < rows; ++shown) {
    const int top = geometry.FixedHeight() + shown * geometry.RowPitch();
    int left = geometry.FixedWidth();
    for (int32_t col = 1; col < geometry.ColCount(); ++col) {
      bool white = true;
      for (int px = left; px < left + geometry.ColWidth(col); ++px)
        white = white && GetPixel(dc, px, top) == RGB(255, 255, 255);
      if (!white) marked.emplace_back(col, geometry.TopRow() + shown);
      left += geometry.ColWidth(col) + geometry.GridLineWidth;
    }
  }
  EXPECT_EQ(marked, (std::vector<std::pair<int32_t, int32_t>>{{2, 52}}));
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

// The system's colors set for as long as the object lives.
class SystemColors {
 public:
  explicit SystemColors(std::vector<std::pair<int, COLORREF>> colors) {
    for (const auto& [element, color] : colors) {
      elements_.push_back(element);
      saved_.push_back(GetSysColor(element));
      set_.push_back(color);
    }
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), set_.data());
  }
  ~SystemColors() {
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), saved_.data());
  }

 private:
  std::vector<int> elements_;
  std::vector<COLORREF> saved_, set_;
};

double Contrast(COLORREF a, COLORREF b) {
  return ::Contrast(FromColorRef(a), FromColorRef(b));
}

// Under the light scheme and a high-contrast black one: an edit's text on the design's white, a
// disabled one on the system's button face, and the grid's black text on the grounds its cells
// are filled with, read back from the pixels.
TEST_F(Win32WindowTest, TheDesignsColorsStayLegibleUnderADarkScheme) {
  for (const bool dark : {false, true}) {
    std::optional<SystemColors> scheme;
    if (dark)
      scheme.emplace(std::vector<std::pair<int, COLORREF>>{{COLOR_WINDOW, RGB(0, 0, 0)},
                                                           {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
                                                           {COLOR_BTNFACE, RGB(0, 0, 0)},
                                                           {COLOR_BTNTEXT, RGB(255, 255, 255)},
                                                           {COLOR_GRAYTEXT, RGB(63, 242, 63)}});
    const char* name = dark ? "dark" : "light";
    HDC dc = CreateCompatibleDC(nullptr);
    TEdit& edit = form.Edit("Edt_Prefix");
    const HWND hwnd = HandleOf(edit);
    for (const bool enabled : {true, false}) {
      edit.SetColor(enabled ? clWhite : clBtnFace);
      edit.SetEnabled(enabled);
      // A disabled edit asks as a static control does; the system draws its text in its own
      // grey, which the scheme makes legible on its own button face.
      SendMessageW(GetParent(hwnd), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                   reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
      if (enabled)
        EXPECT_GE(Contrast(GetTextColor(dc), GetBkColor(dc)), 4.5) << name;
      else
        EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE)) << name << ", disabled";
    }
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(dc, bitmap);
    Win32Canvas canvas(dc);
    for (const TColor ground : {clWindow, clBtnFace, TColor::Rgb(240, 240, 255)}) {
      canvas.SetBrushColor(ground);
      canvas.FillRect(TRect{0, 0, 4, 4});
      EXPECT_GE(Contrast(GetPixel(dc, 1, 1), RGB(0, 0, 0)), 4.5)
          << name << ", cell ground " << static_cast<int>(ground.system);
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// What a program reading the clipboard finds: the bytes, the locale and the system's Unicode
// form of them.
struct ClipboardRead {
  std::string text;
  LCID locale = 0;
  std::wstring unicode;
};

ClipboardRead ReadClipboard() {
  ClipboardRead read;
  if (!OpenClipboard(nullptr)) return read;
  if (HANDLE bytes = GetClipboardData(CF_TEXT)) {
    read.text = static_cast<const char*>(GlobalLock(bytes));
    GlobalUnlock(bytes);
  }
  if (HANDLE locale = GetClipboardData(CF_LOCALE)) {
    read.locale = *static_cast<const LCID*>(GlobalLock(locale));
    GlobalUnlock(locale);
  }
  if (HANDLE unicode = GetClipboardData(CF_UNICODETEXT)) {
    read.unicode = static_cast<const wchar_t*>(GlobalLock(unicode));
    GlobalUnlock(unicode);
  }
  CloseClipboard();
  return read;
}

// The list is handed to the clipboard when it is first asked for: a reader gets the same
// bytes in this thread, in another one while the window waits for messages, and after the
// window has ended; a later copy replaces an earlier one.
TEST_F(Win32WindowTest, ClipboardHoldsTheListAsCodePage932WithTheJapaneseLocale) {
  const std::string list = "\xC3\xDE\xB0\xC0\t\r\n\x95\x5C\t\r\n";  // "ﾃﾞｰﾀ", "表"
  enum class Reader { ThisThread, OtherThread, AfterTheEnd };
  for (Reader reader : {Reader::ThisThread, Reader::OtherThread, Reader::AfterTheEnd}) {
    SCOPED_TRACE(static_cast<int>(reader));
    auto services = std::make_unique<Win32Services>(form.Handle(), "Tallymint");
    std::unique_ptr<ClipboardText> earlier = services->NewClipboardText();
    earlier->Write("D0\t\r\n", 5);
    services->SetClipboard(std::move(earlier));
    std::unique_ptr<ClipboardText> text = services->NewClipboardText();
    text->Reserve(4);
    text->Write(list.data(), 4);
    text->Write(list.data() + 4, list.size() - 4);
    services->SetClipboard(std::move(text));

    ClipboardRead read;
    if (reader == Reader::OtherThread) {
      std::atomic<bool> done = false;
      std::thread other([&] {
        read = ReadClipboard();
        done = true;
      });
      while (!done) {
        PumpWaitingMessages(form.Handle());
        Sleep(1);
      }
      other.join();
    } else {
      if (reader == Reader::AfterTheEnd) services.reset();
      read = ReadClipboard();
    }
    EXPECT_EQ(read.text, list);
    EXPECT_EQ(read.locale, 0x0411u);
    EXPECT_EQ(read.unicode, L"\uff83\uff9e\uff70\uff80\t\r\n\u8868\t\r\n");
  }
}

// A clipboard manager reads what was just put there, and holds the clipboard meanwhile: the copy
// waits for it a while instead of failing at once.
TEST_F(Win32WindowTest, AClipboardHeldForAMomentIsWaitedFor) {
  Win32Services services(form.Handle(), "Tallymint");
  std::atomic<int> held = -1;
  std::thread other([&] {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const bool opened = OpenClipboard(owner) != FALSE;
    held = opened ? 1 : 0;
    if (opened) {
      // Well inside the copy's patience, so that a busy machine's late wake-up stays inside too.
      Sleep(100);
      CloseClipboard();
    }
    DestroyWindow(owner);
  });
  while (held < 0) Sleep(5);
  if (held == 0) {
    other.join();
    GTEST_SKIP() << "the clipboard could not be held from another thread";
  }
  std::unique_ptr<ClipboardText> text = services.NewClipboardText();
  text->Write("D0\t\r\n", 5);
  EXPECT_NO_THROW(services.SetClipboard(std::move(text)));
  other.join();
}

TEST_F(Win32WindowTest, AClipboardHeldElsewhereFailsTheCopyInsteadOfConfirmingIt) {
  Win32Services services(form.Handle(), "Tallymint");
  std::atomic<int> held = -1;  // -1 until the other thread has tried
  std::atomic<bool> done = false;
  std::thread other([&] {
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const bool opened = OpenClipboard(owner) != FALSE;
    held = opened ? 1 : 0;
    while (!done) Sleep(5);
    if (opened) CloseClipboard();
    DestroyWindow(owner);
  });
  while (held < 0) Sleep(5);
  if (held == 0) {
    done = true;
    other.join();
    GTEST_SKIP() << "the clipboard could not be held from another thread";
  }
  std::unique_ptr<ClipboardText> text = services.NewClipboardText();
  text->Write("D0\t\r\n", 5);
  std::exception_ptr failure;
  try {
    services.SetClipboard(std::move(text));
  } catch (const HandlerFailure&) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure) << "the copy was not failed";
  EXPECT_EQ(HandlerErrorMessage(failure), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません。");
  done = true;
  other.join();
}

TEST_F(Win32WindowTest, FormAnswersEveryNameOfTheDesignAndKeepsItsHeightLimits) {
  TForm1Controls controls = BindTForm1Controls(form);
  EXPECT_EQ(controls.Btn_Copy.Caption(), "コピー");
  EXPECT_EQ(form.Caption(), "Tallymint");
  EXPECT_EQ(form.MinHeight(), MulDiv(332, GetDpiForWindow(form.Handle()), 96));
  form.SetHeight(form.MaxHeight());
  EXPECT_EQ(form.Height(), form.MaxHeight());
  form.SetHeight(form.MaxHeight() + 200);
  EXPECT_EQ(form.Height(), form.MaxHeight());
  form.SetHeight(0);
  EXPECT_EQ(form.Height(), form.MinHeight());

  int asked = 0;
  form.OnCloseQuery = [&] { return ++asked > 1; };
  form.Close();
  EXPECT_TRUE(IsWindow(form.Handle()));
  form.Close();
  EXPECT_FALSE(IsWindow(form.Handle()));
  EXPECT_EQ(asked, 2);
}

TEST_F(Win32WindowTest, PreviewCountersHoldTheirWholeTextsOneAfterTheOther) {
  TForm1Controls controls = BindTForm1Controls(form);
  form.Show();
  const HWND window = form.Handle();
  const HWND grid = HandleOf(controls.Stg_Data);
  struct Counters {
    const char* count;
    const char* colRow;
    bool wide;  // the window at its widest
  };
  const Counters cases[] = {
      {"-", "--/--", false},
      {"6", "1/6", false},
      {"18", "10/12", false},
      {"1600", "1/1600", false},
      {"99999", "1/1600", false},
      {"16", "16/1", false},
      {"9999900", "1/9999900", false},     // the title gives way
      {"199798002", "13334/14985", true},  // the largest run
  };
  for (const Counters& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " " + c.colRow);
    if (c.wide) {
      SetWindowPos(window, nullptr, 0, 0, MulDiv(800, GetDpiForWindow(window), 96), form.Height(),
                   SWP_NOMOVE | SWP_NOZORDER);
    }
    controls.Lbl_DataCount.SetCaption(c.count);
    controls.Lbl_ColRow.SetCaption(c.colRow);
    std::vector<HWND> row = {HandleOf(form.Label("Label7")),  HandleOf(form.Button("Btn_Preview")),
                             HandleOf(form.Label("Label8")),  HandleOf(controls.Lbl_DataCount),
                             HandleOf(form.Label("Label20")), HandleOf(controls.Lbl_ColRow)};
    int left = PlaceInForm(window, row.front()).left;
    for (HWND control : row) {
      const RECT place = PlaceInForm(window, control);
      EXPECT_GE(place.left, left) << "runs into the one before it";
      if (control != row[0] && control != row[1]) {
        EXPECT_GE(place.right - place.left, TextWidthIn(control, WindowText(control)));
      }
      left = place.right;
    }
    EXPECT_LE(left, PlaceInForm(window, grid).right) << "cut off";
  }
}

TEST_F(Win32WindowTest, NumberFieldsShowTheirLongestValueWholeInAnyFont) {
  struct Field {
    const char* name;
    const wchar_t* longest;
  };
  const Field fields[] = {{"Edt_DataCount", L"99999"},         {"Edt_Increment", L"99999"},
                          {"Edt_Increment", L"-9999"},         {"Edt_Digits", L"99"},
                          {"Edt_SubAddress_MaxCount", L"999"}, {"Edt_ReturnCount", L"999"}};
  form.Show();
  // The design's font or its fallback as the form chose it, then faces wider than the design's.
  for (const wchar_t* face : {L"", L"Tahoma", L"Courier New"}) {
    SCOPED_TRACE(face);
    HFONT font = nullptr;
    if (*face != L'\0') {
      font = CreateFontW(-MulDiv(14, GetDpiForWindow(form.Handle()), 96), 0, 0, 0, FW_BOLD, 0, 0, 0,
                         DEFAULT_CHARSET, 0, 0, 0, 0, face);
      for (const Field& field : fields)
        SendMessageW(HandleOf(form.Edit(field.name)), WM_SETFONT, reinterpret_cast<WPARAM>(font),
                     0);
      // Laid out again, as after a change of resolution.
      form.SetHeight(form.MaxHeight());
      form.SetHeight(form.MinHeight());
    }
    for (const Field& field : fields) {
      SCOPED_TRACE(field.name);
      const HWND edit = HandleOf(form.Edit(field.name));
      EnableWindow(edit, TRUE);
      SetWindowTextW(edit, L"");
      Type(edit, field.longest);  // the caret after the last digit
      ASSERT_EQ(WindowText(edit), field.longest);
      // Where the edit writes, and where its first digit and the end of its last one are.
      RECT area;
      SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
      const auto first = static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
      EXPECT_GE(first, area.left) << "the first digit is scrolled away";
      EXPECT_LE(first + TextWidthIn(edit, field.longest), area.right) << "the last digit is cut";
    }
    if (font != nullptr) {
      for (const Field& field : fields)
        SendMessageW(HandleOf(form.Edit(field.name)), WM_SETFONT, 0, 0);
      DeleteObject(font);
    }
  }
}

TEST(Win32FileFilterTest, BarsBecomeTheSeparatorsOfTheDialogsFilter) {
  EXPECT_EQ(Win32FileFilter("設定ﾌｧｲﾙ (*.tlyp)|*.tlyp"),
            std::wstring(L"\u8a2d\u5b9a\uff8c\uff67\uff72\uff99 (*.tlyp)\0*.tlyp\0\0", 24));
}

}  // namespace
