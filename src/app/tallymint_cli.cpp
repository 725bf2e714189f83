// tallymint-cli: the window's copy without the window, for scripts.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "CliText.h"
#include "TerminalHost.h"
#include "generator/Generator.h"
#include "model/SettingState.h"
#include "platform/CodePage932.h"
#include "platform/FilePath.h"
#include "platform/OutputSink.h"
#include "platform/SettingLocation.h"
#include "platform/StandardStreams.h"
#include "platform/VersionText.h"
#include "storage/PresetFile.h"
#include "storage/SettingFile.h"
#include "storage/SlotSummary.h"
#include "storage/TokenReader.h"

namespace {

enum ExitStatus {
  kWritten = 0,
  kRefused = 1,
  kBadUsage = 2,
  kCancelled = 3,
  kFileFailed = 4,
  kWriteFailed = 5,
};

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

std::string Summaries(const storage::PresetSlots& slots) {
  static const char* const kCaptions[] = {
      "ﾃﾞｰﾀ設定:", "桁埋め:", "ﾌﾟﾚﾌｨｯｸｽ:", "ｻﾌｨｯｸｽ:", "ｻﾌﾞｱﾄﾞﾚｽ:", "ﾃﾞｰﾀ横方向:"};
  std::string text;
  for (int i = 0; i < kSlotCount; ++i) {
    storage::SlotSummary summary = storage::SummarizeSlot(slots[i]);
    const std::string* texts[] = {&summary.DataSetting, &summary.Padding,    &summary.Prefix,
                                  &summary.Suffix,      &summary.SubAddress, &summary.DataHorz};
    text += "No." + std::to_string(i + 1) + "\n";
    for (int row = 0; row < 6; ++row)
      text += std::string(kCaptions[row]) + " " + *texts[row] + "\n";
  }
  return text;
}

// One line for grep: the file, the reader's message without the window's second line (which
// names the file again), and the system's reason: the one the failed call left, or for a file
// that opened but is refused, what it is instead of a regular file.
int FileFailed(const std::string& path, const std::string& message, int reason) {
  std::string line = message.substr(0, message.find('\n'));
  if (!path.empty()) line = path + ": " + line;
  std::string why = reason != 0 ? std::strerror(reason) : "";
  // A save's message ends in the system's reason as the window shows it: " (REASON)".
  if (const size_t given = message.rfind("\n (");
      why.empty() && given != std::string::npos && message.ends_with(')')) {
    why = message.substr(given + 3, message.size() - given - 4);
  }
  std::error_code error;
  const auto status = std::filesystem::status(NativePath(path), error);
  if (why.empty() && !path.empty() && !error && !std::filesystem::is_regular_file(status)) {
    why = std::filesystem::is_directory(status) ? std::strerror(EISDIR) : "not a regular file";
  }
  WriteStandardError(Message(line + (why.empty() ? "" : ": " + why)));
  return kFileFailed;
}

// A setting file's reader takes texts of up to kMaxTokenBytes bytes, as many as the window's
// longest edit holds; a longer text from an option would be saved into a file that neither the
// window nor --settings can read again.
bool FitsSettingFile(const PanelValues& panel, std::string& error) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"--prefix", &panel.PrefixStr},
      {"--suffix", &panel.SuffixStr},
      {"--delimiter", &panel.SubAddDelimiter}};
  for (const auto& [option, text] : texts) {
    if (text->size() > storage::kMaxTokenBytes) {
      error = std::string("the text of ") + option + " is " + std::to_string(text->size()) +
              " bytes in code page 932; a setting file holds at most " +
              std::to_string(storage::kMaxTokenBytes);
      return false;
    }
  }
  return true;
}

// The end of every run that wrote to standard output. A closed pipe ends quietly, as for the
// GNU tools (a process that left SIGPIPE at its default never gets here).
int Finished(const OutputSink& out, int status) {
  if (!out.Failed()) return status;
  if (out.Error() != EPIPE) {
    WriteStandardError(Message("write error: " + out.ErrorText()));
  }
  return kWriteFailed;
}

int WriteText(const std::string& text, const std::string& preface = {}) {
  OutputSink out;
  out.SetPreface(preface);
  out.Write(text.data(), text.size());
  return Finished(out, kWritten);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  std::vector<std::string> args = CommandLineArguments(argc, argv);
  std::string error;
  auto options = ParseCliOptions(args, error);
  if (!options) {
    WriteStandardError(Message(error) + "Try 'tallymint-cli --help' for more information.\n");
    return kBadUsage;
  }
  // The help and the version are UTF-8 whatever the list's encoding.
  if (options->help) return WriteText(kCliUsage);
  if (options->version) return WriteText(VersionText("tallymint-cli"));
  SetStandardOutputCp932(options->encoding == OutputEncoding::Cp932);

  if (options->remembered || options->saveRemembered) {
    const std::string exe = ExecutablePath();
    if (exe.empty()) return FileFailed("", "cannot tell where the window remembers its panel", 0);
    if (options->remembered) options->settingsFile = RememberedSettingToRead(exe);
    if (options->saveRemembered) {
      options->saveSettingsFile = RememberedSettingFolder(exe) + "setting.dat";
    }
  }

  // The panel the window shows at its first start, then what the files bring, then the options.
  // errno is cleared first, so that a reason it holds afterwards is the failed file's.
  PanelValues panel = DesignPanelValues();
  SettingState state;
  state.SetDefaults();
  errno = 0;
  if (!options->settingsFile.empty() &&
      storage::ReadSettingFile(options->settingsFile, panel, error) != 1) {
    return FileFailed(options->settingsFile, error, errno);
  }
  if (!options->presetFile.empty() &&
      storage::ReadPresetFile(options->presetFile, state.Slots, error) != 1) {
    return FileFailed(options->presetFile, error, errno);
  }
  if (options->slot) CopyRecordToPanel(state.Slots[*options->slot - 1], panel);
  if (!ApplyPanelOptions(*options, panel, error)) {
    WriteStandardError(Message(error));
    return kBadUsage;
  }

  if (!options->saveSettingsFile.empty() && !FitsSettingFile(panel, error)) {
    WriteStandardError(Message(error));
    return kBadUsage;
  }
  // The save's message carries the system's reason itself.
  if (!options->saveSettingsFile.empty() &&
      storage::WriteSettingFile(options->saveSettingsFile, panel, error) != 1) {
    return FileFailed(options->saveSettingsFile, error, 0);
  }
  const std::string bom = options->bom ? kUtf8Bom : "";
  if (options->summary) {
    std::string text = Summaries(state.Slots);
    if (options->encoding == OutputEncoding::Cp932) text = Utf8ToCp932(text).value_or(text);
    return WriteText(text, bom);
  }
  if (!options->saveSettingsFile.empty()) return kWritten;

  TerminalHost host(*options, panel);
  OutputSink out;
  out.SetPreface(bom);
  GenerateResult result;
  // As the copy does: a corrected width reads the panel again and runs again.
  do {
    result = Generate(host.Current(), true, host, &out, options->format);
  } while (result == GenerateResult::Retry);

  switch (result) {
    case GenerateResult::Refused:
      return Finished(out, kRefused);
    case GenerateResult::Cancelled:
      return Finished(out, kCancelled);
    default:
      return Finished(out, kWritten);
  }
}
