#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

// What a program run by a test gave back.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline int ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return getpid();
#endif
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32

inline std::wstring WideOf(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                       wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(size));
  return wide;
}

// One argument as the C runtime's command-line parser reads it back: in quotes, with the
// backslashes before a quote doubled.
inline std::wstring QuoteArgument(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// CreateProcessW, tried again when it fails: under Wine a new process now and then dies before it
// has started (it finds the address of its shared data taken), more often on a busy machine.
// The program never ran then, so nothing of what it does is tested twice.
inline bool StartProcess(const wchar_t* application, wchar_t* commandLine, BOOL inheritHandles,
                         STARTUPINFOW& startup, PROCESS_INFORMATION& process) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (CreateProcessW(application, commandLine, nullptr, nullptr, inheritHandles, 0, nullptr,
                       nullptr, &startup, &process)) {
      return true;
    }
  }
  return false;
}

// Runs the program with standard input from NUL and its output in files, which are read back.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  static int runs = 0;
  const std::string base = testing::TempDir() + "tallymint_run_" + std::to_string(ProcessId()) +
                           "_" + std::to_string(++runs);
  std::wstring command = QuoteArgument(WideOf(program));
  for (const std::string& arg : args) command += L" " + QuoteArgument(WideOf(arg));
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const auto create = [&](const std::string& path) {
    return CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  const HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr);
  const HANDLE out = create(base + ".out"), err = create(base + ".err");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  ProgramRun run;
  const bool started = StartProcess(nullptr, command.data(), TRUE, startup, process);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  for (HANDLE handle : {in, out, err}) CloseHandle(handle);
  run.out = FileBytes(base + ".out");
  run.err = FileBytes(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}

#else

inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the program with standard input from /dev/null, so it never finds a terminal, through
// the shell: `before` goes in front of the command (variables), `redirect` after it.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& before = "", const std::string& redirect = "") {
  // ctest runs tests side by side, each in a process of its own.
  const std::string errFile =
      testing::TempDir() + "tallymint_run_stderr_" + std::to_string(ProcessId());
  std::string command = before + ShellQuote(program);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " </dev/null 2>" + ShellQuote(errFile) + " " + redirect;
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = FileBytes(errFile);
  std::remove(errFile.c_str());
  return run;
}

#endif
