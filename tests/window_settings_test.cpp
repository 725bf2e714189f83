// "setting.dat" at start-up and at every close.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "ListNotation.h"
#include "WindowFixture.h"
#include "storage/SettingFile.h"
#include "storage/TokenReader.h"
#include "toolkit/AllocationFault.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtSessionEnd.h"

namespace {

class WindowStartTest : public WindowTest {
 protected:
  bool StartsAtSetUp() const override { return false; }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  static std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  // A start over a file it cannot read, which then becomes the user's file of count 25, and a
  // count of 42 typed into the window.
  void StartOverAFileMadeReadableLater();
};

// What the box adds to a damaged file's message: where the file went.
std::string SetAside(const std::string& path) {
  return "\nﾌｧｲﾙは次の名前で残しました。\n -> " + path + ".bad";
}

// The 22 values of the window's design after the lists have their first items selected.
const char kFirstStartFile[] =
    "StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\n"
    "Radix: 1\r\nStart_No: 0\r\nCount: 10\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\n"
    "Suffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\n"
    "SubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\nSubAdd_Delimter_Tab: 0\r\n"
    "SubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n";

}  // namespace

TEST_F(WindowStartTest, FirstStartWritesTheDesignValuesSilently) {
  Start();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(ReadFile(SettingPath()), kFirstStartFile);
  // The slots keep the factory defaults, not the panel's.
  EXPECT_EQ(Caption("Lbl_Prev_Prefix"), "X");
  EXPECT_EQ(Caption("Lbl_Prev_Padding"), "ﾀｲﾌﾟ: ｾﾞﾛ  桁数: 3");
  EXPECT_EQ(Cell(1, 1), "D0");
}

TEST_F(WindowStartTest, ReadsTheFileIntoTheControls) {
  std::string file = kFirstStartFile;
  file.replace(file.find("Count: 10"), 9, "Count: 25");
  file.replace(file.find("Prefix_Str: D"), 13, "Prefix_Str: \x94\xd4");
  file.replace(file.find("Padding: 0"), 10, "Padding: 2");
  file.replace(file.find("AckMsg: 1"), 9, "AckMsg: 0");
  WriteFile(SettingPath(), file);
  Start();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(EditWidget("Edt_DataCount")->text(), "25");
  EXPECT_EQ(EditWidget("Edt_Prefix")->text(), "番");
  EXPECT_EQ(ComboWidget("Cmb_Padding")->currentIndex(), 2);
  EXPECT_TRUE(EditWidget("Edt_Digits")->isEnabled());  // the rules follow the file's values
  EXPECT_FALSE(CheckWidget("Chk_AckMsg")->isChecked());
  EXPECT_EQ(Caption("Lbl_DataCount"), "25");
  EXPECT_EQ(Cell(1, 1),
            "\x94\xd4"
            "000");
}

TEST_F(WindowStartTest, AFileThatCannotBeReadIsKeptAsBadAndReplaced) {
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"", "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"Bogus: 1\r\n", "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Bogus:"},
      {std::string(kFirstStartFile).substr(0, std::string(kFirstStartFile).find("Suffix_Str:")),
       "'ｻﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。"},  // cut off after line 12
  };
  for (const Case& c : cases) {
    WriteFile(SettingPath(), c.bytes);
    WriteFile(SettingPath() + ".bad", "an older bad file");
    FakeServices fresh;
    fresh.exeName = services.exeName;
    MainWindow started(&fresh);
    started.Create();
    EXPECT_EQ(fresh.messages, std::vector<std::string>{c.message + SetAside(SettingPath())});
    EXPECT_FALSE(started.Form1().IsTerminated());
    EXPECT_EQ(ReadFile(SettingPath()), kFirstStartFile);
    EXPECT_EQ(ReadFile(SettingPath() + ".bad"), c.bytes);
  }
}

TEST_F(WindowStartTest, NeitherReadableNorWritableEndsTheProgramWithoutAFile) {
  services.exeName = folder.path().toStdString() + "/missing/tallymint";
  // Nor can the user's configuration folder be made.
  WriteFile(configFolder.path().toStdString() + "/blocker", "");
  qputenv("XDG_CONFIG_HOME", (configFolder.path() + "/blocker").toUtf8());
  Start();
  const std::string path = folder.path().toStdString() + "/missing/setting.dat";
  EXPECT_EQ(services.messages, (std::vector<std::string>{"ﾌｧｲﾙを開けません。(保存)\n -> " + path +
                                                             "\n (" + std::strerror(ENOENT) + ")",
                                                         "ﾌﾟﾛｸﾞﾗﾑを終了します。"}));
  EXPECT_TRUE(window.Form1().IsTerminated());
  EXPECT_TRUE(services.terminated);
  EXPECT_TRUE(window.Form1().FormCloseQuery());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(WindowStartTest, AnExecutableFolderThatTakesNoFileUsesTheConfigurationFolder) {
  services.exeName = folder.path().toStdString() + "/readonly/tallymint";  // no such folder
  Start();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(window.Form1().SettingPath(), UserSettingFolder() + "setting.dat");
  EXPECT_EQ(ReadFile(UserSettingFolder() + "setting.dat"), kFirstStartFile);
  // A file beside the executable always wins.
  QDir(folder.path()).mkdir("readonly");
  WriteFile(folder.path().toStdString() + "/readonly/setting.dat", kFirstStartFile);
  FakeServices again;
  again.exeName = services.exeName;
  MainWindow second(&again);
  second.Create();
  EXPECT_EQ(second.Form1().SettingPath(), folder.path().toStdString() + "/readonly/setting.dat");
}

TEST_F(WindowStartTest, InstalledInAPrefixItKeepsTheFileInTheUsersConfigurationFolder) {
  // PREFIX/bin/tallymint beside PREFIX/share, writable as ~/.local is: still the user's folder.
  QDir(folder.path()).mkpath("prefix/bin");
  QDir(folder.path()).mkpath("prefix/share");
  services.exeName = folder.path().toStdString() + "/prefix/bin/tallymint";
  Start();
  EXPECT_EQ(window.Form1().SettingPath(), UserSettingFolder() + "setting.dat");
  EXPECT_EQ(ReadFile(UserSettingFolder() + "setting.dat"), kFirstStartFile);
  EXPECT_FALSE(QFile::exists(folder.path() + "/prefix/bin/setting.dat"));
}

// The system ends the program once the end of the session has been told, and waits for no run:
// the panel is written then, though a close would wait for the run.
TEST_F(WindowStartTest, TheEndOfTheSessionInTheMiddleOfARunWritesThePanel) {
  Start();
  ReplaceText("Edt_DataCount", "60000");  // a run that lets the messages in after every item
  int pumpsAtEnd = -1;
  QTimer::singleShot(0, [&] {
    pumpsAtEnd = services.pumps;
    EXPECT_FALSE(window.Form1().FormCloseQuery());
    window.Form1().FormEndSession();
  });
  services.pumps = 0;
  Click("Btn_Copy");
  EXPECT_GT(pumpsAtEnd, 0) << "the session did not end in the middle of the run";
  EXPECT_NE(ReadFile(SettingPath()).find("\r\nCount: 60000\r\n"), std::string::npos);
}

// A display that goes in the middle of a run ends the program as soon as Qt has said so: the
// panel is written then, though a close would wait for the run.
TEST_F(WindowStartTest, ADisplayLostInTheMiddleOfARunWritesThePanel) {
  Start();
  ReplaceText("Edt_DataCount", "60000");
  QtSessionEnd sessionEnd(window.Form());
  std::string written;
  QTimer::singleShot(0, [&] {
    qWarning("The X11 connection broke: I/O error (code 1)");
    written = ReadFile(SettingPath());
  });
  Click("Btn_Copy");
  EXPECT_NE(written.find("\r\nCount: 60000\r\n"), std::string::npos) << written;
}

TEST_F(WindowStartTest, EveryCloseWritesThePanel) {
  Start();
  ReplaceText("Edt_DataCount", "42");  // not even Enter pressed
  Click("Btn_Exit");
  EXPECT_FALSE(window.Form().isVisible());
  EXPECT_NE(ReadFile(SettingPath()).find("\r\nCount: 42\r\n"), std::string::npos);

  window.Form().show();
  ReplaceText("Edt_DataCount", "43");
  window.Form().close();  // the title bar's close button and the window manager's close
  EXPECT_NE(ReadFile(SettingPath()).find("\r\nCount: 43\r\n"), std::string::npos);
}

TEST_F(WindowStartTest, AFailedWriteAtCloseIsShownAndTheWindowStillCloses) {
  Start();
  QFile::remove(QString::fromStdString(SettingPath()));
  QDir(folder.path()).mkdir("setting.dat");  // nothing can replace a folder
  window.Form().close();
  EXPECT_FALSE(window.Form().isVisible());
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"ﾌｧｲﾙを開けません。(保存)\n -> " + SettingPath() + "\n (" +
                                     std::strerror(EISDIR) + ")"});
}

TEST_F(WindowStartTest, APanelThatCannotBeReadKeepsTheWindowOpenAndTheFileAsItWas) {
  Start();
  EditWidget("Edt_StartNo")->setText("1.5");
  EXPECT_FALSE(window.Form().close());
  EXPECT_TRUE(window.Form().isVisible());
  EXPECT_EQ(services.errors, std::vector<std::string>{"'1.5' は整数ではありません."});
  EXPECT_EQ(ReadFile(SettingPath()), kFirstStartFile);
}

// A width the digits edit cannot hold, from the file: the start neither crashes nor paints a
// cell of that width; the preview stays empty and the copy names the padding check.
TEST_F(WindowStartTest, AWidthThePanelCannotHoldStartsQuietlyAndIsRefused) {
  std::string file = kFirstStartFile;
  file.replace(file.find("Padding: 0"), 10, "Padding: 2");
  file.replace(file.find("Digits: 3"), 9, "Digits: 2000000000");
  WriteFile(SettingPath(), file);
  Start();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(Cell(1, 1), "");
  Click("Btn_Copy");
  EXPECT_EQ(services.messages, std::vector<std::string>{"'桁埋め'-'桁数'設定異常です。"});
  EXPECT_FALSE(services.clipboard);
}

// A text longer than a token may be is refused, not cut to what an edit holds and written back
// cut: the file is kept aside whole. One as long as a token may be comes back whole.
TEST_F(WindowStartTest, AnOverlongTextIsRefusedAndTheFileKeptWhole) {
  std::string longest = kFirstStartFile;
  longest.replace(longest.find("Prefix_Str: D"), 13,
                  "Prefix_Str: " + std::string(storage::kMaxTokenBytes, 'p'));
  WriteFile(SettingPath(), longest);
  {
    FakeServices fresh;
    fresh.exeName = services.exeName;
    MainWindow started(&fresh);
    started.Create();
    QFile::remove(QString::fromStdString(SettingPath()));
    EXPECT_TRUE(started.Form1().FormCloseQuery());
    EXPECT_TRUE(fresh.messages.empty());
    EXPECT_EQ(ReadFile(SettingPath()), longest);
  }

  std::string file = kFirstStartFile;
  file.replace(file.find("Prefix_Str: D"), 13, "Prefix_Str: " + std::string(40000, 'p'));
  WriteFile(SettingPath(), file);
  Start();
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。" + SetAside(SettingPath())});
  EXPECT_EQ(ReadFile(SettingPath() + ".bad"), file);
  EXPECT_EQ(ReadFile(SettingPath()), kFirstStartFile);
}

// Through a link the damaged file is set aside where it lies, and the new one made there.
TEST_F(WindowStartTest, ADamagedLinkedFileIsSetAsideBesideItsTarget) {
  QDir(folder.path()).mkdir("real");
  const std::string real = folder.path().toStdString() + "/real/setting.dat";
  WriteFile(real, "Bogus: 1\r\n");
  ASSERT_TRUE(QFile::link("real/setting.dat", QString::fromStdString(SettingPath())));
  Start();
  EXPECT_EQ(services.messages,
            std::vector<std::string>{"ﾃﾞｰﾀﾌｧｲﾙ異常です。->Bogus:" + SetAside(real)});
  EXPECT_TRUE(QFileInfo(QString::fromStdString(SettingPath())).isSymLink());
  EXPECT_EQ(ReadFile(real + ".bad"), "Bogus: 1\r\n");
  EXPECT_EQ(ReadFile(real), kFirstStartFile);
}

// The delimiter edit takes no more than a token holds, so whatever is typed comes back.
TEST_F(WindowStartTest, NothingTypedMakesAnUnreadableFile) {
  Start();
  Click("Chk_SubAddress_Enable");
  Clear("Edt_SubAddress_Delimiter");
  Type("Edt_SubAddress_Delimiter", QString(storage::kMaxTokenBytes + 10, ' '));
  EXPECT_EQ(EditWidget("Edt_SubAddress_Delimiter")->text().size(), storage::kMaxTokenBytes);
  window.Form().close();
  PanelValues panel;
  std::string message;
  EXPECT_EQ(storage::ReadSettingFile(SettingPath(), panel, message), 1) << message;
  EXPECT_EQ(panel.SubAddDelimiter, std::string(storage::kMaxTokenBytes, ' '));
}

// Memory running short in a copy: the error box says so, the clipboard keeps what it had, the
// window goes on working and its close still saves.
TEST_F(WindowStartTest, OutOfMemoryInACopyIsShownAndTheWindowCarriesOn) {
  Start();
  Click("Chk_AckMsg");
  Click("Btn_Copy");
  ASSERT_TRUE(services.clipboard);
  const std::string before = *services.clipboard;
  ReplaceText("Edt_DataCount", "3");
  FailNextAllocation();
  Click("Btn_Copy");
  EXPECT_EQ(services.errors, std::vector<std::string>{"ﾒﾓﾘが不足したため、処理を中止しました."});
  EXPECT_EQ(*services.clipboard, before);
  EXPECT_EQ(services.busyCursors, 0);
  EXPECT_TRUE(window.Form().isVisible());
  Click("Btn_Copy");
  EXPECT_EQ(*services.clipboard, Spell("D0→↵D1→↵D2→↵"));
  window.Form().close();
  EXPECT_FALSE(window.Form().isVisible());
  EXPECT_NE(ReadFile(SettingPath()).find("\r\nCount: 3\r\n"), std::string::npos);
  EXPECT_TRUE(services.messages.empty());
}

// Whatever else escapes a handler is shown in the error box too, never passed to Qt; its own
// description goes to standard error, not to the user.
TEST_F(WindowStartTest, AnyExceptionOfAHandlerIsShownInTheErrorBox) {
  Start();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Dispatch([] { throw std::runtime_error("disk on fire"); }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tallymint: disk on fire\n");
  EXPECT_FALSE(Dispatch([] { throw 42; }));
  EXPECT_EQ(services.errors,
            (std::vector<std::string>{"予期しないｴﾗｰのため、処理を中止しました.",
                                      "予期しないｴﾗｰのため、処理を中止しました."}));
}

namespace {

// A setting file as the user left it, at a start and the close after it.
struct FileCase {
  const char* name;
  // Root reads what mode 000 keeps from others: scripts/test runs these rows again as an
  // unprivileged user.
  bool unprivileged;
  std::function<void(const std::string& folder)> make;
  // The box at the start, for the file at `path`; empty for none.
  std::function<std::string(const std::string& path)> message;
  bool asks;  // the close asks before replacing the file; the test answers No
  std::function<void(const std::string& folder)> check;  // after the close
  std::string countShown = "10";                         // what the panel shows after the start
};

void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}
void Put(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
std::string With(std::string file, const std::string& from, const std::string& to) {
  file.replace(file.find(from), from.size(), to);
  return file;
}
std::string LinkOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).symLinkTarget().toStdString();
}
std::string Unreadable(const std::string& path, const std::string& reason) {
  return "ﾌｧｲﾙを開けません。(読出し)\n -> " + path + "\n (" + reason +
         ")\nﾌｧｲﾙはそのままにして、初期値で起動します。";
}
std::string Unreadable(const std::string& path, int error) {
  return Unreadable(path, std::strerror(error));
}
bool IsFolder(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).isDir();
}

const std::string kUsersFile = With(kFirstStartFile, "Count: 10", "Count: 25");
const std::string kClosedFile = With(kFirstStartFile, "Count: 10", "Count: 42");

const FileCase kFileCases[] = {
    {"Damaged", false, [](const std::string& f) { Put(f + "/setting.dat", "Bogus: 1\r\n"); },
     [](const std::string& path) { return "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Bogus:" + SetAside(path); }, false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "/setting.dat.bad"), "Bogus: 1\r\n");
       EXPECT_EQ(Bytes(f + "/setting.dat"), kClosedFile);
     }},
    {"NoPermission", true,
     [](const std::string& f) {
       Put(f + "/setting.dat", kUsersFile);
       QFile::setPermissions(QString::fromStdString(f + "/setting.dat"), {});
     },
     [](const std::string& path) { return Unreadable(path, EACCES); }, true,
     [](const std::string& f) {
       QFile::setPermissions(QString::fromStdString(f + "/setting.dat"),
                             QFile::ReadOwner | QFile::WriteOwner);
       EXPECT_EQ(Bytes(f + "/setting.dat"), kUsersFile);
       EXPECT_FALSE(QFile::exists(QString::fromStdString(f + "/setting.dat.bad")));
     }},
    // Opens and fails at the first read, as a locked part of a file does on Windows; the same
    // for root.
    {"ReadError", false,
     [](const std::string& f) {
       QFile::link("/proc/self/mem", QString::fromStdString(f + "/setting.dat"));
     },
     [](const std::string& path) { return Unreadable(path, EIO); }, true,
     [](const std::string& f) {
       EXPECT_EQ(LinkOf(f + "/setting.dat"), "/proc/self/mem");
       EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f + "/setting.dat.bad")));
     }},
    // A link to a file that is no setting file: the link is set aside, never what it points to.
    {"LinkToAnotherFile", false,
     [](const std::string& f) {
       Put(f + "/notes.txt", "my notes\n");
       QFile::link("notes.txt", QString::fromStdString(f + "/setting.dat"));
     },
     [](const std::string& path) { return "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。" + SetAside(path); }, false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "/notes.txt"), "my notes\n");
       EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(f + "/notes.txt.bad")));
       EXPECT_EQ(LinkOf(f + "/setting.dat.bad"), f + "/notes.txt");
       EXPECT_FALSE(QFileInfo(QString::fromStdString(f + "/setting.dat")).isSymLink());
       EXPECT_EQ(Bytes(f + "/setting.dat"), kClosedFile);
     }},
    // Whatever stands in the file's place and is no file is left there, through a link too.
    {"Folder", false,
     [](const std::string& f) {
       ASSERT_TRUE(QDir(QString::fromStdString(f)).mkdir("setting.dat"));
     },
     [](const std::string& path) { return Unreadable(path, EISDIR); }, true,
     [](const std::string& f) { EXPECT_TRUE(IsFolder(f + "/setting.dat")); }},
    {"LinkToAFolder", false,
     [](const std::string& f) {
       ASSERT_TRUE(QDir(QString::fromStdString(f)).mkdir("settings"));
       QFile::link("settings", QString::fromStdString(f + "/setting.dat"));
     },
     [](const std::string& path) { return Unreadable(path, EISDIR); }, true,
     [](const std::string& f) {
       EXPECT_EQ(LinkOf(f + "/setting.dat"), f + "/settings");
       EXPECT_TRUE(QDir(QString::fromStdString(f + "/settings")).isEmpty());
     }},
    {"NamedPipe", false,
     [](const std::string& f) { ASSERT_EQ(::mkfifo((f + "/setting.dat").c_str(), 0600), 0); },
     [](const std::string& path) { return Unreadable(path, "通常のﾌｧｲﾙではありません"); }, true,
     [](const std::string& f) {
       struct stat info {};
       ASSERT_EQ(::stat((f + "/setting.dat").c_str(), &info), 0);
       EXPECT_TRUE(S_ISFIFO(info.st_mode));
     }},
    {"LinkLoop", false,
     [](const std::string& f) {
       QFile::link("setting.dat", QString::fromStdString(f + "/setting.dat"));
     },
     [](const std::string& path) { return Unreadable(path, ELOOP); }, true,
     [](const std::string& f) { EXPECT_EQ(LinkOf(f + "/setting.dat"), f + "/setting.dat"); }},
    {"HardLink", false,
     [](const std::string& f) {
       Put(f + "/setting.dat", kUsersFile);
       ASSERT_EQ(::link((f + "/setting.dat").c_str(), (f + "/other.dat").c_str()), 0);
     },
     [](const std::string&) { return std::string(); }, false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "/setting.dat"), kClosedFile);
       EXPECT_EQ(Bytes(f + "/other.dat"), kClosedFile);
     },
     "25"},
    // A lead byte with nothing after it shows as '?' and is written back as it was.
    {"LoneLeadByte", false,
     [](const std::string& f) {
       Put(f + "/setting.dat", With(kUsersFile, "Prefix_Str: D", "Prefix_Str: A\x82"));
     },
     [](const std::string&) { return std::string(); }, false,
     [](const std::string& f) {
       EXPECT_EQ(Bytes(f + "/setting.dat"),
                 With(kClosedFile, "Prefix_Str: D", "Prefix_Str: A\x82"));
     },
     "25"},
};

class SettingFileCase : public WindowStartTest, public testing::WithParamInterface<FileCase> {};

TEST_P(SettingFileCase, StartAndCloseKeepWhatTheUserHad) {
  const FileCase& c = GetParam();
  if (c.unprivileged && geteuid() == 0) {
    GTEST_SKIP() << "root reads a file of mode 000: the unprivileged run checks this case";
  }
  const std::string at = folder.path().toStdString();
  c.make(at);
  if (c.asks) services.answers.push_back(QuestionAnswer::No);
  Start();
  const std::string message = c.message(SettingPath());
  EXPECT_EQ(services.messages,
            message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
  EXPECT_EQ(EditWidget("Edt_DataCount")->text().toStdString(), c.countShown);
  ReplaceText("Edt_DataCount", "42");
  window.Form().close();
  EXPECT_FALSE(window.Form().isVisible());
  EXPECT_EQ(services.questions.size(), c.asks ? 1u : 0u);
  c.check(at);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingFileCase, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

void WindowStartTest::StartOverAFileMadeReadableLater() {
  QFile::link("/proc/self/mem", QString::fromStdString(SettingPath()));
  Start();
  ASSERT_EQ(services.messages.size(), 1u);
  QFile::remove(QString::fromStdString(SettingPath()));
  WriteFile(SettingPath(), kUsersFile);
  ReplaceText("Edt_DataCount", "42");
}

// A file the start could not read, made readable before the close: the close asks, Cancel
// keeps the window open and the file as it is, Yes replaces it.
TEST_F(WindowStartTest, TheCloseAsksBeforeReplacingAFileTheStartCouldNotRead) {
  StartOverAFileMadeReadableLater();
  services.answers = {QuestionAnswer::Cancel, QuestionAnswer::Yes};
  EXPECT_FALSE(window.Form().close());
  EXPECT_TRUE(window.Form().isVisible());
  EXPECT_EQ(ReadFile(SettingPath()), kUsersFile);
  ASSERT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(services.questions[0].text,
            "設定ﾌｧｲﾙは起動時に読めなかったため、そのままにしてあります。\n -> " + SettingPath() +
                "\n今の設定で上書きしますか?");
  EXPECT_EQ(services.questions[0].caption, "設定ﾌｧｲﾙの保存");
  EXPECT_TRUE(window.Form().close());
  EXPECT_EQ(ReadFile(SettingPath()), kClosedFile);
  // Once replaced, it is the window's own again: no question at the next close.
  window.Form().show();
  window.Form().close();
  EXPECT_EQ(services.questions.size(), 2u);
}

// The end of the session asks nobody: such a file stays as the user has it.
TEST_F(WindowStartTest, TheEndOfTheSessionLeavesAFileTheStartCouldNotRead) {
  StartOverAFileMadeReadableLater();
  window.Form1().FormEndSession();
  EXPECT_EQ(ReadFile(SettingPath()), kUsersFile);
  EXPECT_TRUE(services.questions.empty());
}
