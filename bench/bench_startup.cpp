// Start-up as a user sees it, Morvi++.exe against Wine's own notepad.exe in the same run, with
// the peak memory of each: to a ready main window (Morvi++'s tab showing its edit zone,
// notepad's window showing), and to Morvi++'s scripts ready (a "/run=" script has created a
// file) beside notepad's window. Arguments: "runs=N" (default 7); "base=FOLDER", another build's
// ship folder, timed in the same rounds (to compare two builds).
#include "bench/bench_editors.hpp"
#include "tests/support/wine_paths.hpp"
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

// Ready once the file exists: the script that creates it has run.
ReadyCheck FileMade(const std::wstring& file) {
  return [file](DWORD process) -> HWND {
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
    std::vector<HWND> windows = VisibleWindowsOf(process);
    return windows.empty() ? nullptr : windows.front();
  };
}

std::string Utf8(const std::wstring& text) {
  std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 7;
  std::wstring base;
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"runs=", 5) == 0) runs = _wtoi(argv[i] + 5);
    if (wcsncmp(argv[i], L"base=", 5) == 0) base = argv[i] + 5;
  }
  std::wstring dir = ScratchDir(), made = dir + L"\\ready.txt", script = dir + L"\\ready.py";
  WriteBytes(script, "open(r'" + Utf8(made) + "', 'w').close()\n");
  std::wstring morvi = L"\"" + MorviExe() + L"\" /configfile=-";
  std::wstring morviScript = morvi + L" \"/run=" + script + L"\"";
  std::wstring baseMorvi = L"\"" + base + L"\\Morvi++.exe\" /configfile=-";
  std::wstring baseScript = baseMorvi + L" \"/run=" + script + L"\"";
  std::vector<double> m, s, n, mm, nm, bm, bs;
  // Round-robin, so all three see the same state of the system; the first round warms up.
  for (int i = 0; i <= runs; i++) {
    DeleteFileW(made.c_str());
    RunResult a = TimeToReady(morvi, Shown(true)), c = TimeToReady(morviScript, FileMade(made)),
              b = TimeToReady(L"notepad.exe", Shown(false));
    RunResult d, e;
    if (!base.empty()) {
      DeleteFileW(made.c_str());
      d = TimeToReady(baseMorvi, Shown(true)), e = TimeToReady(baseScript, FileMade(made));
    }
    if (i == 0 || a.ms < 0 || b.ms < 0 || c.ms < 0) continue;
    if (!base.empty()) bm.push_back(d.ms), bs.push_back(e.ms);
    m.push_back(a.ms), mm.push_back(a.peakMB), s.push_back(c.ms);
    n.push_back(b.ms), nm.push_back(b.peakMB);
  }
  printf(
      "start-up, median of %zu: Morvi++ window %.1f ms, scripts ready %.1f ms, %.1f MB peak;  notepad %.1f ms %.1f MB "
      "peak\n",
      m.size(), Median(m), Median(s), Median(mm), Median(n), Median(nm));
  PrintRatio("start-up to a ready window", m, n, 1.05);
  PrintRatio("start-up to scripts ready (a /run= script)", s, n, 1.2);
  if (!base.empty()) {
    printf("the base build, median of %zu: window %.1f ms, scripts ready %.1f ms\n", bm.size(), Median(bm), Median(bs));
    PrintRatio("base: start-up to a ready window", bm, n, 1.05);
    PrintRatio("base: start-up to scripts ready", bs, n, 1.2);
    PrintRatio("start-up to a ready window, this build/base", m, bm, 1.05, "Morvi++/base");
  }
  return Median(m) > 0 && Median(n) > 0 ? 0 : 1;
}
