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

// Starts the command line, waits (at most timeoutMs) until ready finds its window, then closes it.
inline RunResult TimeToReady(std::wstring commandLine, const ReadyCheck& ready, DWORD timeoutMs = 120000) {
  RunResult result;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION info = {};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    fwprintf(stderr, L"cannot start %ls (error %lu)\n", commandLine.c_str(), GetLastError());
    return result;
  }
  HWND window = nullptr;
  DWORD begin = GetTickCount();
  while (!window && GetTickCount() - begin < timeoutMs) {
    window = ready(info.dwProcessId);
    if (!window) Sleep(1);
  }
  QueryPerformanceCounter(&end);
  if (window) {
    result.ms = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
    PROCESS_MEMORY_COUNTERS counters = {sizeof(counters)};
    if (GetProcessMemoryInfo(info.hProcess, &counters, sizeof(counters)))
      result.peakMB = counters.PeakWorkingSetSize / 1048576.0;
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    fwprintf(stderr, L"no ready window from %ls\n", commandLine.c_str());
  }
  if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return result;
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

// Morvi++.exe in the ship folder bin beside bench-bin.
inline std::wstring MorviExe() {
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring build = here;
  build = build.substr(0, build.find_last_of(L'\\'));
  build = build.substr(0, build.find_last_of(L'\\'));
  return build + L"\\bin\\Morvi++.exe";
}
