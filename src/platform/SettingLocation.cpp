#include "platform/SettingLocation.h"

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "platform/FilePath.h"
#include "platform/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace {

constexpr char kSettingFile[] = "setting.dat";

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of("/\\") + 1);
}

// Made when missing; empty when it cannot be.
std::string MadeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(NativePath(folder), error);
  return FolderWritable(folder) ? folder : std::string();
}

#ifdef _WIN32

std::string Utf8(const wchar_t* text, int length) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

// The installer leaves its uninstaller beside the programs; a zip has none.
bool RunsInstalled(const std::string& folder) {
  return FileExists(folder + "uninstall.exe");
}

// The system's own answer, not %APPDATA%, which any parent process may have changed.
std::string ConfigurationFolder() {
  wchar_t* path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = Utf8(path, static_cast<int>(std::wcslen(path)));
    if (!folder.empty()) folder += "\\Tallymint\\";
  }
  CoTaskMemFree(path);
  return folder;
}

#else

// An installed program sits in PREFIX/bin beside PREFIX/share; nobody's own folder is that.
bool RunsInstalled(const std::string& folder) {
  std::filesystem::path bin = std::filesystem::path(folder).parent_path();
  std::error_code error;
  return bin.filename() == "bin" &&
         std::filesystem::is_directory(bin.parent_path() / "share", error);
}

std::string ConfigurationFolder() {
  // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/Tallymint/";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/Tallymint/";
  return {};
}

#endif

}  // namespace

#ifdef _WIN32

std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return Utf8(buffer.data(), static_cast<int>(length));
    buffer.resize(buffer.size() * 2);
  }
}

#else

std::string ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

#endif

std::string RememberedSettingFolder(const std::string& exePath) {
  const std::string own = FolderOf(exePath);
  const bool installed = RunsInstalled(own);
  if (!installed && FolderWritable(own)) return own;
  const std::string config = ConfigurationFolder();
  if (config.empty()) return own;
  // An installation's folder is the installation's, not the user's: a configuration folder that
  // cannot be made is named all the same, so that reading or saving fails with its reason.
  const std::string made = MadeFolder(config);
  return made.empty() && !installed ? own : config;
}

std::string RememberedSettingToRead(const std::string& exePath) {
  const std::string written = RememberedSettingFolder(exePath) + kSettingFile;
  const std::string own = FolderOf(exePath) + kSettingFile;
  if (written == own || FileExists(written) || RunsInstalled(FolderOf(exePath))) return written;
  return FileExists(own) ? own : written;
}
