// Any bytes as "setting.dat": the reader must neither crash nor misbehave, and whatever panel a
// read leaves behind, failed or not, must come back unchanged from the file the writer makes.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/PanelValues.h"
#include "model/SettingState.h"
#include "storage/SettingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PanelValues panel = DesignPanelValues();
  std::string message;
  const int result = storage::ReadSettingStream(in, panel, message);
  if (result != 1 && result != -1) std::abort();
  if ((result == 1) != message.empty()) std::abort();  // a failure always says why

  std::istringstream written(storage::FormatSettingFile(panel));
  PanelValues again;
  again.StoreNo = panel.StoreNo;  // the one panel value the file does not hold
  if (storage::ReadSettingStream(written, again, message) != 1 || !(again == panel)) std::abort();
  return 0;
}
