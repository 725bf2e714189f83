#pragma once

#include <istream>
#include <string>

#include "model/PanelValues.h"
#include "storage/TextFile.h"

namespace storage {

// "setting.dat": 22 panel values, all but StoreNo, one key and value line each. The older
// 17-line layout, without the first five lines, is still read; the current one is always
// written. Each returns 1, or -1 with the message to show (UTF-8) in `message`.

// Each value is assigned as soon as its line is read; a failure keeps what came before it.
// A file that cannot be opened or read marks `failure` unreadable, when given.
int ReadSettingFile(const std::string& path, PanelValues& panel, std::string& message,
                    ReadFailure* failure = nullptr);
int ReadSettingStream(std::istream& in, PanelValues& panel, std::string& message);

// Replaces the file whole, or leaves the old one as it was on failure.
int WriteSettingFile(const std::string& path, const PanelValues& panel, std::string& message);
std::string FormatSettingFile(const PanelValues& panel);

}  // namespace storage
