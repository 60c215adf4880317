// Programs timed from outside, as a user starts them: CreateProcess to a window that is ready,
// with the process's peak memory, and the median of several runs.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The ready top-level window of the process, or null while it is not ready yet.
using ReadyCheck = std::function<HWND(DWORD process)>;

struct RunResult {
  double ms = -1;      // CreateProcess to ready; -1 when it never was
  double peakMB = -1;  // the process's peak working set when it was ready
};

// A program started and, when window is set, ready.
struct Running {
  PROCESS_INFORMATION info = {};
  HWND window = nullptr;
  RunResult result;
};

inline double PeakMB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters = {sizeof(counters)};
  return GetProcessMemoryInfo(process, &counters, sizeof(counters)) ? counters.PeakWorkingSetSize / 1048576.0 : -1;
}

// Starts the command line and waits (at most timeoutMs) until ready finds its window.
inline Running Start(std::wstring commandLine, const ReadyCheck& ready, DWORD timeoutMs = 120000) {
  Running run;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  // No standard handles: a program started from a terminal or a pipe would read or write them
  // (Morvi++ opens a page for redirected input and output).
  STARTUPINFOW startup = {sizeof(startup)};
  startup.dwFlags = STARTF_USESTDHANDLES;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &run.info)) {
    fwprintf(stderr, L"cannot start %ls (error %lu)\n", commandLine.c_str(), GetLastError());
    return run;
  }
  DWORD begin = GetTickCount();
  while (!run.window && GetTickCount() - begin < timeoutMs) {
    run.window = ready(run.info.dwProcessId);
    if (!run.window) Sleep(1);
  }
  QueryPerformanceCounter(&end);
  if (run.window) {
    run.result.ms = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
    run.result.peakMB = PeakMB(run.info.hProcess);
  } else {
    fwprintf(stderr, L"no ready window from %ls\n", commandLine.c_str());
  }
  return run;
}

// Asks the program to close, and ends it when it does not.
inline void Close(Running& run) {
  if (!run.info.hProcess) return;
  if (run.window) PostMessageW(run.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(run.info.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(run.info.hProcess, 1);
  CloseHandle(run.info.hProcess);
  CloseHandle(run.info.hThread);
  run.info = {};
}

// Start-up to ready, then closed.
inline RunResult TimeToReady(const std::wstring& commandLine, const ReadyCheck& ready, DWORD timeoutMs = 120000) {
  Running run = Start(commandLine, ready, timeoutMs);
  Close(run);
  return run.result;
}

inline double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * now.QuadPart / frequency.QuadPart;
}

struct WindowSearch {
  DWORD process;
  std::vector<HWND> found;
};

inline BOOL CALLBACK CollectVisibleWindow(HWND window, LPARAM data) {
  WindowSearch* s = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == s->process && IsWindowVisible(window)) s->found.push_back(window);
  return TRUE;
}

// The visible top-level windows of a process.
inline std::vector<HWND> VisibleWindowsOf(DWORD process) {
  WindowSearch search{process, {}};
  EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Whether the window's thread has finished what it was doing (it answers a message in time).
inline bool Answers(HWND window) {
  DWORD_PTR unused = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &unused) != 0;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// Morvi++.exe in the ship folder bin beside bench-bin, or in the folder named by the environment
// variable MORVI_BENCH_BIN (another build's ship folder, to compare two builds).
inline std::wstring MorviExe() {
  wchar_t other[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"MORVI_BENCH_BIN", other, MAX_PATH);
  if (n > 0 && n < MAX_PATH) return std::wstring(other, n) + L"\\Morvi++.exe";
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring build = here;
  build = build.substr(0, build.find_last_of(L'\\'));
  build = build.substr(0, build.find_last_of(L'\\'));
  return build + L"\\bin\\Morvi++.exe";
}
