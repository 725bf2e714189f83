#pragma once

#include <string>

// Where the window remembers its panel ("setting.dat"), so that the window and tallymint-cli's
// --remembered find the same file on one machine.

// The running program's own file, as an absolute UTF-8 path; empty when the system will not
// tell.
std::string ExecutablePath();

// The folder "setting.dat" is written to for the program at exePath, ending in the separator.
// Beside the executable when it runs from a folder of its own that it can write (the build
// tree, a portable copy); the user's configuration folder, then "Tallymint/", when it runs
// installed, whoever runs it, or from a folder it cannot write. Installed is, on a POSIX
// system, the bin folder of a prefix (beside share), and on Windows a folder the installer's
// uninstall.exe lies in. The configuration folder is $XDG_CONFIG_HOME or ~/.config there, and
// the roaming application data known folder (%APPDATA%) on Windows. A configuration folder that
// is chosen is created when missing, so that the file can be written there at once.
std::string RememberedSettingFolder(const std::string& exePath);

// The "setting.dat" the panel is read from at start: the written one, or, while there is none
// yet, the one a portable folder that cannot be written holds (a write-protected stick).
std::string RememberedSettingToRead(const std::string& exePath);
