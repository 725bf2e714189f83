#pragma once

#include <string>
#include <string_view>
#include <vector>

// A command-line program's meeting with the system: its arguments, standard output and error,
// and whether a person sits at standard input.

// The arguments after the program's name. On Windows they are read from the system's UTF-16
// command line and carried as UTF-8, so that no character is lost to the ANSI code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Once at start, before anything is written: standard output and error pass their bytes
// unchanged (no CR is added before LF on Windows), and on a Windows console std::cout and
// std::cerr show their UTF-8 text as characters, whatever the console's code page.
void PrepareStandardStreams();

// What standard output carries from here on, for a Windows console to show it: code page 932
// text or UTF-8 (the start). Elsewhere the bytes go out as they are.
void SetStandardOutputCp932(bool cp932);

// Writes the bytes to standard output, whole; false when they could not be written.
bool WriteStandardOutput(std::string_view bytes);

// Writes the bytes to standard error, whole; false when they could not be written. On Linux
// without the C++ streams, whose set-up at start costs a short run more than its own work.
bool WriteStandardError(std::string_view bytes);

// The next line a person typed at standard input, without its line end; false at the end of
// the input or on an error.
bool ReadStandardInputLine(std::string& line);

// True when standard input is a terminal or console a person types at; false for a file, a
// pipe or NUL.
bool StandardInputIsTerminal();
