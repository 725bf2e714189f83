#pragma once

#include <string>

// Where the window remembers its panel ("setting.dat"), so that the window and tallymint-cli's
// --remembered find the same file on one machine.

// The running program's own file, as an absolute UTF-8 path; empty when the system will not
// tell.
std::string ExecutablePath();

// The folder that holds "setting.dat" for the program at exePath, ending in the separator.
// Beside the executable when it runs from a folder of its own (the build tree, a portable copy);
// the user's configuration folder ($XDG_CONFIG_HOME or ~/.config, then "Tallymint/") when it runs
// installed from the bin folder of an installation prefix, whoever runs it, and also when its own
// folder can neither be written nor already holds the file. On Windows beside the exe, or
// "%APPDATA%\Tallymint\" when the exe's folder cannot be written. A configuration folder that
// is chosen is created when missing, so that the file can be written there at once.
std::string RememberedSettingFolder(const std::string& exePath);
