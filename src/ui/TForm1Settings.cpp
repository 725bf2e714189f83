#include "TForm1.h"
#include "platform/FileSystem.h"
#include "platform/SettingLocation.h"
#include "storage/SettingFile.h"

namespace {

constexpr char kSettingFile[] = "setting.dat";

std::string NameOf(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace

std::string TForm1::ReadFailureText(const std::string& message,
                                    const storage::ReadFailure& failure) {
  return failure.reason.empty() ? message : message + "\n (" + failure.reason + ")";
}

int TForm1::LoadStartupSettings() {
  // Beside the executable when the program runs from a folder of its own; an installed one keeps
  // it in the user's configuration folder, where tallymint-cli --remembered looks as well.
  // A write-protected portable folder's own file is read until one is written elsewhere.
  settingFilePath_ = RememberedSettingFolder(services_.ExeName()) + kSettingFile;
  const std::string readPath = RememberedSettingToRead(services_.ExeName());
  settingFileKept_ = false;
  // A folder or a named pipe in its place cannot be read either: it is left as it is.
  if (SomethingAt(readPath)) {
    if (ReadSettingFile(readPath) == 1) {
      ApplyPanel();
      return 1;
    }
    std::string message = ReadFailureText(settingReadMessage_, settingReadFailure_);
    // Locked or not ours to read: the file may be perfectly good, so it stays as it is and the
    // close asks before it is replaced.
    if (settingReadFailure_.unreadable) {
      services_.ShowMessage(message + "\nﾌｧｲﾙはそのままにして、初期値で起動します。");
      settingFileKept_ = true;
      state_.SetDefaults();
      return 1;
    }
    // Damaged: kept, so the earlier panel is not lost with the file that replaces it. Through a
    // link to a file of the same name that is its file (the link stays, and the new file is
    // made where it points); a link to anything else is set aside itself, and what it points
    // to is left alone.
    std::string damaged = LinkTarget(readPath);
    if (NameOf(damaged) != kSettingFile) damaged = readPath;
    const std::string bad = damaged + ".bad";
    if (!MoveFileOver(damaged, bad)) {
      services_.ShowMessage(message +
                            "\nﾌｧｲﾙを退避できないため、そのままにして初期値で起動します。");
      settingFileKept_ = true;
      state_.SetDefaults();
      return 1;
    }
    services_.ShowMessage(message + "\nﾌｧｲﾙは次の名前で残しました。\n -> " + bad);
  }
  state_.SetDefaults();
  return WriteSettingFile(settingFilePath_);
}

int TForm1::ReadSettingFile(const std::string& path) {
  settingReadFailure_ = {};
  return storage::ReadSettingFile(path, state_.Panel, settingReadMessage_, &settingReadFailure_);
}

int TForm1::WriteSettingFile(const std::string& path) {
  ReadPanel();
  std::string message;
  if (storage::WriteSettingFile(path, state_.Panel, message) == 1) {
    settingFileKept_ = false;
    return 1;
  }
  services_.ShowMessage(message);
  return -1;
}

bool TForm1::SettingFileLeftAsItWas() const {
  return settingFileKept_ && SomethingAt(settingFilePath_);
}

// A file the start left as it was is not replaced without the user's word: it was never read,
// and may hold a panel other than the one the window shows. Yes: replace it; No: close and leave
// it; Cancel: stay open.
QuestionAnswer TForm1::AskToReplaceKeptSettingFile() {
  if (!SettingFileLeftAsItWas()) return QuestionAnswer::Yes;
  const std::string question =
      "設定ﾌｧｲﾙは起動時に読めなかったため、そのままにしてあります。\n -> " + settingFilePath_ +
      "\n今の設定で上書きしますか?";
  return services_.AskYesNoCancel(question, "設定ﾌｧｲﾙの保存");
}
