#include "TForm1.h"
#include "platform/FileSystem.h"
#include "storage/SettingFile.h"

namespace {

constexpr char kSettingFile[] = "setting.dat";

}  // namespace

int TForm1::LoadStartupSettings() {
  // Beside the executable; only when it has none there and none can be made there (installed
  // for all users) does the user's configuration folder keep it.
  SettingFilePath = ExeDir + kSettingFile;
  if (!FileExists(SettingFilePath) && !FolderWritable(ExeDir)) {
    const std::string folder = services.ConfigFolder();
    if (!folder.empty()) SettingFilePath = folder + kSettingFile;
  }
  if (FileExists(SettingFilePath)) {
    if (ReadSettingFile(SettingFilePath) == 1) {
      ApplyPanel();
      return 1;
    }
    // Kept, so the earlier panel is not lost with the file that replaces it. Through a link
    // that is its file: the link stays, and the new file is made where it points.
    const std::string damaged = LinkTarget(SettingFilePath);
    MoveFileOver(damaged, damaged + ".bad");
  }
  State_.SetDefaults();
  return WriteSettingFile(SettingFilePath);
}

int TForm1::ReadSettingFile(const std::string& path) {
  std::string message;
  if (::ReadSettingFile(path, State_.Panel, message) == 1) return 1;
  services.ShowMessage(message);
  return -1;
}

int TForm1::WriteSettingFile(const std::string& path) {
  ReadPanel();
  std::string message;
  if (::WriteSettingFile(path, State_.Panel, message) == 1) return 1;
  services.ShowMessage(message);
  return -1;
}
