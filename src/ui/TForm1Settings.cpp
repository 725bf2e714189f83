#include "TForm1.h"
#include "platform/FileSystem.h"
#include "storage/SettingFile.h"

namespace {

constexpr char kSettingFile[] = "setting.dat";

}  // namespace

int TForm1::LoadStartupSettings() {
  // Beside the executable; only when it has none there and none can be made there (installed
  // for all users) does the user's configuration folder keep it.
  settingFilePath_ = ExeDir + kSettingFile;
  if (!FileExists(settingFilePath_) && !FolderWritable(ExeDir)) {
    const std::string folder = services_.ConfigFolder();
    if (!folder.empty()) settingFilePath_ = folder + kSettingFile;
  }
  if (FileExists(settingFilePath_)) {
    if (ReadSettingFile(settingFilePath_) == 1) {
      ApplyPanel();
      return 1;
    }
    // Kept, so the earlier panel is not lost with the file that replaces it. Through a link
    // that is its file: the link stays, and the new file is made where it points.
    const std::string damaged = LinkTarget(settingFilePath_);
    MoveFileOver(damaged, damaged + ".bad");
  }
  state_.SetDefaults();
  return WriteSettingFile(settingFilePath_);
}

int TForm1::ReadSettingFile(const std::string& path) {
  std::string message;
  if (storage::ReadSettingFile(path, state_.Panel, message) == 1) return 1;
  services_.ShowMessage(message);
  return -1;
}

int TForm1::WriteSettingFile(const std::string& path) {
  ReadPanel();
  std::string message;
  if (storage::WriteSettingFile(path, state_.Panel, message) == 1) return 1;
  services_.ShowMessage(message);
  return -1;
}
