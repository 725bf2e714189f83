// tallymint-cli: the window's copy without the window, for scripts.

#include <iostream>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "OutputSink.h"
#include "TerminalHost.h"
#include "generator/Generator.h"
#include "model/SettingState.h"
#include "platform/CodePage932.h"
#include "platform/StandardStreams.h"
#include "storage/PresetFile.h"
#include "storage/SettingFile.h"
#include "storage/SlotSummary.h"

namespace {

enum ExitStatus {
  kWritten = 0,
  kRefused = 1,
  kBadUsage = 2,
  kCancelled = 3,
  kFileFailed = 4,
  kWriteFailed = 5,
};

void PrintSummaries(const storage::PresetSlots& slots, OutputEncoding encoding) {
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
  if (encoding == OutputEncoding::Cp932) text = Utf8ToCp932(text).value_or(text);
  std::cout << text;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  std::vector<std::string> args = CommandLineArguments(argc, argv);
  std::string error;
  auto options = ParseCliOptions(args, error);
  if (!options) {
    std::cerr << "tallymint-cli: " << error << "\nTry 'tallymint-cli --help'.\n";
    return kBadUsage;
  }
  SetStandardOutputCp932(options->encoding == OutputEncoding::Cp932);
  if (options->help) {
    std::cout << kCliUsage;
    return kWritten;
  }
  if (options->version) {
    std::cout << "tallymint-cli Ver." TALLYMINT_VERSION "\n";
    return kWritten;
  }

  // The panel the window shows at its first start, then what the files bring, then the options.
  PanelValues panel = DesignPanelValues();
  SettingState state;
  state.SetDefaults();
  if (!options->settingsFile.empty() &&
      storage::ReadSettingFile(options->settingsFile, panel, error) != 1) {
    std::cerr << error << '\n';
    return kFileFailed;
  }
  if (!options->presetFile.empty() &&
      storage::ReadPresetFile(options->presetFile, state.Slots, error) != 1) {
    std::cerr << error << '\n';
    return kFileFailed;
  }
  if (options->slot) CopyRecordToPanel(state.Slots[*options->slot - 1], panel);
  if (!ApplyPanelOptions(*options, panel, error)) {
    std::cerr << "tallymint-cli: " << error << '\n';
    return kBadUsage;
  }

  if (!options->saveSettingsFile.empty() &&
      storage::WriteSettingFile(options->saveSettingsFile, panel, error) != 1) {
    std::cerr << error << '\n';
    return kFileFailed;
  }
  if (options->summary) PrintSummaries(state.Slots, options->encoding);
  if (options->summary || !options->saveSettingsFile.empty()) return kWritten;

  TerminalHost host(*options, panel);
  OutputSink out;
  GenerateResult result;
  // As the copy does: a corrected width reads the panel again and runs again.
  do {
    result = Generate(host.Current(), true, host, &out);
  } while (result == GenerateResult::Retry);

  switch (result) {
    case GenerateResult::Refused:
      return kRefused;
    case GenerateResult::Cancelled:
      return kCancelled;
    default:
      break;
  }
  if (out.Failed()) {
    std::cerr << "tallymint-cli: the output could not be written\n";
    return kWriteFailed;
  }
  return kWritten;
}
