#include "TForm1.h"
#include "platform/FileSystem.h"
#include "platform/SettingLocation.h"
#include "storage/SettingFile.h"

namespace {

constexpr char kSettingFile[] = "setting.dat";

}  // namespace

int TForm1::LoadStartupSettings() {
  // Beside the executable when the program runs from a folder of its own; an installed one keeps
  // it in the user's configuration folder, where tallymint-cli --remembered looks as well.
  // A write-protected portable folder's own file is read until one is written elsewhere.
  settingFilePath_ = RememberedSettingFolder(services_.ExeName()) + kSettingFile;
  const std::string readPath = RememberedSettingToRead(services_.ExeName());
  if (FileExists(readPath)) {
    if (ReadSettingFile(readPath) == 1) {
      ApplyPanel();
      return 1;
    }
    // Kept, so the earlier panel is not lost with the file that replaces it. Through a link
    // that is its file: the link stays, and the new file is made where it points.
    const std::string damaged = LinkTarget(readPath);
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
