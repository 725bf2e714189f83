#pragma once

#include <cstddef>
#include <string_view>

// An open file as the system names it: a descriptor on POSIX, a HANDLE on Windows.
#ifdef _WIN32
using NativeFile = void*;
#else
using NativeFile = int;
#endif

// Writes all of `bytes`, going on after partial and interrupted writes; false when the system
// refuses a write (a full disk, a closed pipe).
bool WriteAll(NativeFile file, std::string_view bytes);

// For tests: every write through WriteAll fails once `bytes` more have gone out, as on a full
// disk. `kWritesNeverFail` lifts it.
constexpr size_t kWritesNeverFail = static_cast<size_t>(-1);
void FailWritesAfter(size_t bytes);
