// The Win32 window under Wine with what users bring it: text with characters code page 932
// lacks or in their JIS forms, and setting files that are locked, damaged, hard-linked or hold
// bytes without a character.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Win32Clipboard.h"
#include "platform/FilePath.h"
#include "platform/SystemError.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Control.h"
#include "toolkit/win32/Win32Form.h"
#include "ui/MainFormDesign.h"
#include "ui/TForm1.h"
#include "ui/TForm1Controls.h"

namespace {

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Where the error box would show a message, for the test to read.
class RecordedErrors {
 public:
  RecordedErrors() {
    SetErrorBox([this](const std::string& message) { errors.push_back(message); });
  }
  ~RecordedErrors() { SetErrorBox(nullptr); }
  std::vector<std::string> errors;
};

}  // namespace

// A paste with a character code page 932 cannot hold is refused whole and the error box names
// it; the JIS forms come in as the characters code page 932 keeps; a typed one alike.
TEST(Win32Input, TextWithACharacterCodePage932LacksIsRefusedAndJisFormsAreTakenIn) {
  Win32Form form{MainFormDesign()};
  RecordedErrors box;
  const std::string refused = " はｼﾌﾄJISにない文字のため、入力できません";
  struct Case {
    const char* edit;
    bool typed;  // else pasted
    std::string before;
    std::wstring put;
    std::string after;  // the edit's bytes
    std::string error;
  } cases[] = {
      {"Edt_Prefix", false, "D", L"A\u00f1b", "D", "'ñ' (U+00F1)" + refused},
      {"Edt_Prefix", false, "D", L"5\u20ac", "D", "'€' (U+20AC)" + refused},
      {"Edt_Suffix", false, "", L"ab\U0001F600", "", "'😀' (U+1F600)" + refused},
      {"Edt_SubAddress_Delimiter", false, ".", L"a\u200bb", ".", "U+200B" + refused},
      {"Edt_Prefix", true, "D", L"\u00e9", "D", "'é' (U+00E9)" + refused},
      {"Edt_Prefix", false, "", L"\u301c\u2016\u2212\u00a2\u00a3",
       "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92", ""},
      {"Edt_SubAddress_Delimiter", false, "", L"\u00ac\u2014", "\x81\xCA\x81\x5C", ""},
      {"Edt_Suffix", true, "", L"\u301c", "\x81\x60", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.error);
    box.errors.clear();
    TEdit& edit = form.Edit(c.edit);
    edit.SetEnabled(true);
    edit.SetText(c.before);
    HWND hwnd = dynamic_cast<Win32Control&>(edit).Handle();
    SendMessageW(hwnd, EM_SETSEL, c.before.size(), c.before.size());
    if (c.typed) {
      for (wchar_t ch : c.put) SendMessageW(hwnd, WM_CHAR, ch, 1);
    } else {
      PutOnClipboard(form.Handle(), c.put);
      SendMessageW(hwnd, WM_PASTE, 0, 0);
    }
    PumpMessages();
    EXPECT_EQ(edit.Text(), c.after);
    EXPECT_EQ(box.errors,
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

namespace {

// The services the window's code asks for, recording its messages and answering its questions
// from a queue; a question nobody expected fails the test.
class RecordingServices : public Services {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<QuestionAnswer> answers;
  std::string exeName;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  QuestionAnswer AskOkCancel(const std::string& text, const std::string&) override {
    return Answer(text);
  }
  QuestionAnswer AskYesNoCancel(const std::string& text, const std::string&) override {
    return Answer(text);
  }
  void ShowError(const std::string& message) override { ADD_FAILURE() << message; }
  std::unique_ptr<ClipboardText> NewClipboardText() override { return nullptr; }
  void SetClipboard(std::unique_ptr<ClipboardText>) override {}
  std::optional<std::string> OpenFileName(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFileName(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void SetBusyCursor(bool) override {}
  void ProcessMessages() override { PumpMessages(); }
  void Terminate() override {}
  std::string ExeName() const override { return exeName; }

 private:
  QuestionAnswer Answer(const std::string& text) {
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return QuestionAnswer::Cancel;
    }
    const QuestionAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

std::string Bytes(const std::string& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return "<unreadable>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(NativePath(path), std::ios::binary) << bytes;
}
std::string With(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

const std::string kFirstStartFile =
    "StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\n"
    "Radix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\n"
    "Suffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\n"
    "SubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\nSubAdd_Delimter_Tab: 0\r\n"
    "SubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n";
const std::string kUsersFile = With(kFirstStartFile, "Count: 10", "Count: 25");
const std::string kClosedFile = With(kFirstStartFile, "Count: 10", "Count: 42");

using Hold = std::shared_ptr<void>;

struct FileCase {
  const char* name;
  // Leaves the file as the user had it; what it returns is held until the window has closed.
  std::function<Hold(const std::string& folder)> make;
  std::string message;  // how the start's box begins, the path and the rest left out
  std::string reason;   // the system's words the box gives, if any
  bool asks;            // the close asks before replacing the file; the test answers No
  std::function<void(const std::string& folder)> check;  // after the close
  std::string countShown;
};

const FileCase kFileCases[] = {
    {"damaged",
     [](const std::string& f) {
       Put(f + "setting.dat", "Bogus: 1\r\n");
       return Hold();
     },
     "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Bogus:\nﾌｧｲﾙは次の名前で残しました。\n -> ", "", false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "setting.dat.bad"), "Bogus: 1\r\n");
       EXPECT_EQ(Bytes(f + "setting.dat"), kClosedFile);
     },
     "10"},
    {"held without sharing",
     [](const std::string& f) {
       Put(f + "setting.dat", kUsersFile);
       const HANDLE file = CreateFileW(NativePath(f + "setting.dat").c_str(), GENERIC_READ, 0,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
       EXPECT_NE(file, INVALID_HANDLE_VALUE);
       return Hold(file, [](void* handle) { CloseHandle(handle); });
     },
     "ﾌｧｲﾙを開けません。(読出し)\n -> ", SystemErrorText(ERROR_SHARING_VIOLATION), true,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "setting.dat"), kUsersFile);
       EXPECT_FALSE(std::filesystem::exists(NativePath(f + "setting.dat.bad")));
     },
     "10"},
    {"folder",
     [](const std::string& f) {
       EXPECT_TRUE(std::filesystem::create_directory(NativePath(f + "setting.dat")));
       return Hold();
     },
     "ﾌｧｲﾙを開けません。(読出し)\n -> ", SystemErrorText(ERROR_ACCESS_DENIED), true,
     [](const std::string& f) {
       EXPECT_TRUE(std::filesystem::is_directory(NativePath(f + "setting.dat")));
     },
     "10"},
    {"hard link",
     [](const std::string& f) {
       Put(f + "setting.dat", kUsersFile);
       EXPECT_TRUE(CreateHardLinkW(NativePath(f + "other.dat").c_str(),
                                   NativePath(f + "setting.dat").c_str(), nullptr));
       return Hold();
     },
     "", "", false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "setting.dat"), kClosedFile);
       EXPECT_EQ(Bytes(f + "other.dat"), kClosedFile);
     },
     "25"},
    {"lone lead byte",
     [](const std::string& f) {
       Put(f + "setting.dat", With(kUsersFile, "Prefix_Str: D", "Prefix_Str: A\x82"));
       return Hold();
     },
     "", "", false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "setting.dat"), With(kClosedFile, "Prefix_Str: D", "Prefix_Str: A\x82"));
     },
     "25"},
};

}  // namespace

// Each file as the user left it, at a start of the window and the close after it. (A link to
// another file and a file without read permission are the Linux tests' cases: Wine makes no
// symbolic links and does not enforce a file's access list.)
TEST(Win32SettingFiles, StartAndCloseKeepWhatTheUserHad) {
  std::random_device random;
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("tallymint_window_" + std::to_string(random()));
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::u8string text = folder.u8string() + u8"\\";
    const std::string at(text.begin(), text.end());
    {
      Hold hold = c.make(at);
      Win32Form form{MainFormDesign()};
      RecordingServices services;
      services.exeName = at + "tallymint.exe";
      if (c.asks) services.answers.push_back(QuestionAnswer::No);
      TForm1 form1(BindTForm1Controls(form), services);
      form1.FormCreate();
      ASSERT_EQ(form1.SettingPath(), at + "setting.dat");
      if (c.message.empty()) {
        EXPECT_EQ(services.messages, std::vector<std::string>{});
      } else {
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].rfind(c.message + at + "setting.dat", 0), 0u)
            << services.messages[0];
        if (!c.reason.empty()) {
          EXPECT_NE(services.messages[0].find("\n (" + c.reason + ")\n"), std::string::npos)
              << services.messages[0];
        }
      }
      EXPECT_EQ(form.Edit("Edt_DataCount").Text(), c.countShown);
      form.Edit("Edt_DataCount").SetText("42");
      EXPECT_TRUE(form1.FormCloseQuery());
      EXPECT_EQ(services.questions.size(), c.asks ? 1u : 0u);
    }
    c.check(at);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}
