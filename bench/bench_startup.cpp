// Start-up to a ready main window: Morvi++.exe (a tab with its edit zone showing) against
// Wine's own notepad.exe (its main window showing), both started the same way in this run.
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
struct Target {
  std::wstring commandLine;
  std::wstring className;
  bool needsTab;
};

struct Found {
  DWORD process;
  bool needsTab;
  HWND window;
};

BOOL CALLBACK FindReady(HWND window, LPARAM data) {
  Found* found = reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != found->process || !IsWindowVisible(window)) return TRUE;
  if (found->needsTab) {
    HWND tabs = GetDlgItem(window, 1);
    if (!tabs || SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) < 1) return TRUE;
    bool zone = false;
    for (HWND c = GetWindow(tabs, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) zone = zone || IsWindowVisible(c);
    if (!zone) return TRUE;
  }
  found->window = window;
  return FALSE;
}

// Milliseconds from CreateProcess to the ready window, or -1.
double TimeOnce(const Target& target) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  std::wstring commandLine = target.commandLine;
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION info = {};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    fwprintf(stderr, L"cannot start %ls (error %lu)\n", target.commandLine.c_str(), GetLastError());
    return -1;
  }
  Found found = {info.dwProcessId, target.needsTab, nullptr};
  DWORD begin = GetTickCount();
  while (!found.window && GetTickCount() - begin < 30000) {
    EnumWindows(FindReady, reinterpret_cast<LPARAM>(&found));
    if (!found.window) Sleep(1);
  }
  QueryPerformanceCounter(&end);
  if (!found.window) {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    fwprintf(stderr, L"no ready window from %ls (process state %lu)\n", target.commandLine.c_str(), code);
  }
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return found.window ? 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}
}  // namespace

int wmain() {
  const int runs = 7;
  // The ship folder is bin next to bench-bin.
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring build = here;
  build = build.substr(0, build.find_last_of(L'\\'));
  build = build.substr(0, build.find_last_of(L'\\'));
  Target morvi = {L"\"" + build + L"\\bin\\Morvi++.exe\" /configfile=-", L"", true};
  Target notepad = {L"notepad.exe", L"", false};
  std::vector<double> m, n;
  // Alternate, so both see the same state of the system.
  for (int i = 0; i < runs + 1; i++) {
    double a = TimeOnce(morvi), b = TimeOnce(notepad);
    if (i == 0) continue;  // warm-up
    if (a >= 0) m.push_back(a);
    if (b >= 0) n.push_back(b);
  }
  double mm = Median(m), nm = Median(n);
  printf("start-up to a ready main window, median of %d runs:\n", runs);
  printf("  Morvi++.exe  %8.1f ms\n", mm);
  printf("  notepad.exe  %8.1f ms\n", nm);
  if (mm > 0 && nm > 0) printf("  ratio Morvi++/notepad %.2f\n", mm / nm);
  return mm > 0 && nm > 0 ? 0 : 1;
}
