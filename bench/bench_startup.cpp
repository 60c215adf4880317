// Start-up to a ready main window: Morvi++.exe (a tab with its edit zone showing) against
// Wine's own notepad.exe (its main window showing), both started the same way in this run,
// with the peak memory of each. Argument: "runs=N" (default 7).
#include "bench/bench_editors.hpp"
#include <cwchar>

namespace {
// Morvi++ is ready when its tab shows a zone, notepad when its window shows.
ReadyCheck Shown(bool needsZone) {
  return [needsZone](DWORD process) -> HWND {
    for (HWND window : VisibleWindowsOf(process)) {
      if (needsZone) {
        HWND tabs = GetDlgItem(window, 1);
        if (!tabs || SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) < 1 || !MorviZone(window)) continue;
      }
      return window;
    }
    return nullptr;
  };
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 7;
  for (int i = 1; i < argc; i++)
    if (wcsncmp(argv[i], L"runs=", 5) == 0) runs = _wtoi(argv[i] + 5);
  std::wstring morvi = L"\"" + MorviExe() + L"\" /configfile=-";
  std::vector<double> m, n, mm, nm;
  // Alternate, so both see the same state of the system; the first pair warms up.
  for (int i = 0; i <= runs; i++) {
    RunResult a = TimeToReady(morvi, Shown(true)), b = TimeToReady(L"notepad.exe", Shown(false));
    if (i == 0) continue;
    if (a.ms >= 0) m.push_back(a.ms), mm.push_back(a.peakMB);
    if (b.ms >= 0) n.push_back(b.ms), nm.push_back(b.peakMB);
  }
  double a = Median(m), b = Median(n);
  printf("start-up to a ready main window, median of %d: Morvi++ %.1f ms %.1f MB peak;  notepad %.1f ms %.1f MB peak\n",
         runs, a, Median(mm), b, Median(nm));
  PrintRatio("start-up to a ready window", a, b, 1.2);
  return a > 0 && b > 0 ? 0 : 1;
}
