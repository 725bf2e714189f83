#pragma once

#include <string>

// The system's own words for an error (UTF-8), in the user's language where it has them: on
// Windows a system error code's message, elsewhere an errno value's.
#ifdef _WIN32
std::string SystemErrorText(unsigned long code);
#else
std::string SystemErrorText(int code);
#endif

// The words for the error the last failed system call left (GetLastError, errno).
std::string LastSystemErrorText();
