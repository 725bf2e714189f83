#pragma once

#include <array>
#include <istream>
#include <string>

#include "model/SeqSetting.h"
#include "model/SettingState.h"
#include "storage/TextFile.h"

namespace storage {

using PresetSlots = std::array<SEQ_SETTING, kSlotCount>;

// The preset file ("*.tlyp"): a "DataCount:" line, then one block of 21 lines per slot. Each
// returns 1, or -1 with the message to show (UTF-8) in `message`.

// Reads up to "DataCount:" blocks (at most ten) into slots 0, 1, ... in file order. Each value
// goes into its slot as soon as it is read; a failure keeps what came before it.
// A file that cannot be opened or read marks `failure` unreadable, when given.
int ReadPresetFile(const std::string& path, PresetSlots& slots, std::string& message,
                   ReadFailure* failure = nullptr);
int ReadPresetStream(std::istream& in, PresetSlots& slots, std::string& message);

// Writes all ten slots. Replaces the file whole, or leaves the old one as it was on failure.
int WritePresetFile(const std::string& path, const PresetSlots& slots, std::string& message);
std::string FormatPresetFile(const PresetSlots& slots);

}  // namespace storage
