// Any bytes as a preset file: the reader must neither crash nor misbehave, whatever slots a read
// leaves behind, failed or not, must come back unchanged from the file the writer makes, and
// a summary must be made without fault.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/SettingState.h"
#include "storage/PresetFile.h"
#include "storage/SlotSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  SettingState state;
  state.SetDefaults();
  storage::PresetSlots slots = state.Slots;
  std::string message;
  const int result = storage::ReadPresetStream(in, slots, message);
  if (result != 1 && result != -1) std::abort();
  if ((result == 1) != message.empty()) std::abort();
  storage::SummarizeSlot(slots[0]);  // one is enough to reach every branch; each costs conversions

  std::istringstream written(storage::FormatPresetFile(slots));
  storage::PresetSlots again;
  if (storage::ReadPresetStream(written, again, message) != 1 || again != slots) std::abort();
  return 0;
}
