#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the window's command line asks for, the same for every back end; each program says the
// answers its own way (on a terminal's streams, or in a box where there is no terminal).
struct WindowArguments {
  enum class Ask { Window, Help, Version, Error };
  Ask ask = Ask::Window;
  // For Window: the preset file to load at start, or empty.
  std::string presetFile;
  // For Error: what is wrong, in a few words: Japanese in the Windows program, whose answers
  // come in boxes over the window, English on a terminal.
  std::string error;
};

// The arguments without the program's name. --help and --version answer before anything else
// wherever they stand, up to a "--", after which every argument names a file; one preset file
// at most. `takesValue` names a toolkit's own options whose value is the next argument, passed
// over with it.
WindowArguments ReadWindowArguments(
    const std::vector<std::string>& arguments,
    const std::function<bool(std::string_view option)>& takesValue = nullptr);

// What --help shows, in the same language: lines that each end in a line feed.
const char* WindowUsage();
// What --version shows: the GNU form, lines that each end in a line feed.
std::string WindowVersion();
