// The toolkit's contract over the Win32 form of the design, under Wine on a display of its own.

#include <map>
#include <string>

#include "FormContract.h"
#include "Win32Clipboard.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32MessageLoop.h"
#include "toolkit/win32/Win32Text.h"
#include "ui/MainFormDesign.h"

namespace {

// The cast to a reference throws std::bad_cast for a control that is not a Win32Control, so a
// wrong control ends the test instead of yielding a null handle.
HWND HandleOf(TControl& control) {
  return dynamic_cast<Win32Control&>(control).Handle();
}

class Win32FormDriver : public FormDriver {
 public:
  Win32FormDriver() {
    for (const ControlEntry& entry : MainFormDesign().Controls) {
      TControl* control = nullptr;
      switch (entry.Kind) {
        case ControlKind::Edit:
          control = &form_.Edit(entry.Name);
          break;
        case ControlKind::CheckBox:
          control = &form_.CheckBox(entry.Name);
          break;
        case ControlKind::ComboBox:
          control = &form_.ComboBox(entry.Name);
          break;
        case ControlKind::Button:
          control = &form_.Button(entry.Name);
          break;
        case ControlKind::Grid:
          control = &form_.Grid(entry.Name);
          break;
        default:
          // Kinds without a case skip the map entry as well, so control is never null after the
          // switch.
          continue;
      }
      names_[HandleOf(*control)] = entry.Name;
    }
    form_.Show();
  }

  ControlLookup& Lookup() override { return form_; }

  void Type(const std::string& text) override {
    HWND focus = GetFocus();
    // Start and end are both the text's length: an empty selection at the end, so the characters
    // are appended.
    SendMessageW(focus, EM_SETSEL, GetWindowTextLengthW(focus), GetWindowTextLengthW(focus));
    for (wchar_t c : WideFromUtf8(text)) {
      MSG msg{focus, WM_CHAR, c, 1, 0, {}};
      Deliver(msg);
    }
  }

  void Press(Key key) override {
    WPARAM code = 0;
    bool ctrl = false;
    switch (key) {
      case Key::Tab:
        code = VK_TAB;
        break;
      case Key::Enter:
        code = VK_RETURN;
        break;
      case Key::Backspace:
        code = VK_BACK;
        break;
      case Key::Space:
        code = VK_SPACE;
        break;
      case Key::Down:
        code = VK_DOWN;
        break;
      case Key::CtrlHome:
        code = VK_HOME;
        ctrl = true;
        break;
      case Key::CtrlEnd:
        code = VK_END;
        ctrl = true;
        break;
    }
    // The keyboard's state as the system keeps it while the key goes down and up.
    BYTE state[256];
    GetKeyboardState(state);
    // The high bit marks a key as held; Ctrl has to be in the state before WM_KEYDOWN is
    // delivered, because handlers ask the state for it and not the message.
    if (ctrl) state[VK_CONTROL] = 0x80;
    state[code] = 0x80;
    SetKeyboardState(state);
    MSG down{GetFocus(), WM_KEYDOWN, code, 1, 0, {}};
    Deliver(down);
    state[code] = 0;
    SetKeyboardState(state);
    // The focus is asked for again, since the key going down may have moved it, as Tab does.
    MSG up{GetFocus(), WM_KEYUP, code, 0xC0000001, 0, {}};
    Deliver(up);
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }

  void Paste(const std::string& text) override {
    HWND edit = GetFocus();
    PutOnClipboard(form_.Handle(), WideFromUtf8(text));
    SendMessageW(edit, EM_SETSEL, GetWindowTextLengthW(edit), GetWindowTextLengthW(edit));
    SendMessageW(edit, WM_PASTE, 0, 0);
  }

  std::string FocusedName() override {
    // A focus outside the map, or none at all, reads as an empty name.
    auto found = names_.find(GetFocus());
    return found == names_.end() ? "" : found->second;
  }

  void Repaint(TStringGrid& grid) override {
    // RDW_UPDATENOW has the grid painted before the call returns, so the test need not wait for
    // WM_PAINT.
    RedrawWindow(HandleOf(grid), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }

  void CloseFromTitleBar() override { SendMessageW(form_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }
  // IsWindow comes first because closing may have destroyed the window.
  bool Open() override { return IsWindow(form_.Handle()) && IsWindowVisible(form_.Handle()); }

 private:
  // Through the dialog navigation of the message loop, as a message from the keyboard goes.
  void Deliver(MSG& msg) {
    // A nonzero result means the message has been processed, so dispatching it again would deliver
    // the key twice.
    if (!IsDialogMessageW(form_.Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // TranslateMessage posts WM_CHAR to the queue, so a key's character arrives with this pump and
    // not with the dispatch above.
    PumpWaitingMessages(form_.Handle());
  }

  Win32Form form_{MainFormDesign()};
  std::map<HWND, std::string> names_;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FormContract, Win32FormDriver);
