// Opening a file as a user does, Morvi++.exe against Wine's notepad.exe in the same run: from
// CreateProcess with the file on the command line to a window that shows its text and answers,
// without and with automatic line break (notepad's word wrap), and the peak memory of each.
// Arguments: the sizes in MB of the unwrapped opens (default 1 5), then "wrap=MB" (default 5),
// "runs=N" (default 5).
#include "bench/bench_process.hpp"
#include "bench/bench_sample.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>
#include <cwchar>

namespace {
LRESULT TextLength(HWND edit) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 120000, &length)) return 0;
  return static_cast<LRESULT>(length);
}

bool Wraps(HWND edit) { return !(GetWindowLongW(edit, GWL_STYLE) & WS_HSCROLL); }

// Morvi++: its tab shows a zone holding the text, wrapped as asked.
ReadyCheck MorviReady(bool wrap) {
  return [wrap](DWORD process) -> HWND {
    for (HWND window : VisibleWindowsOf(process)) {
      HWND tabs = GetDlgItem(window, 1);
      if (!tabs) continue;
      for (HWND c = GetWindow(tabs, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c) && Wraps(c) == wrap && TextLength(c) > 0 && Answers(window)) return window;
    }
    return nullptr;
  };
}

// notepad: its edit control holds the text.
ReadyCheck NotepadReady(bool wrap) {
  return [wrap](DWORD process) -> HWND {
    for (HWND window : VisibleWindowsOf(process)) {
      HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
      if (edit && Wraps(edit) == wrap && TextLength(edit) > 0 && Answers(window)) return window;
    }
    return nullptr;
  };
}

// notepad reads its word wrap from the registry at start.
void SetNotepadWrap(bool wrap) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Notepad", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  DWORD value = wrap ? 1 : 0;
  RegSetValueExW(key, L"fWrap", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
}

// Interleaved pairs after one warm-up pair; prints the medians and their ratios.
void Compare(const std::wstring& file, double mb, bool wrap, int runs) {
  SetNotepadWrap(wrap);
  std::wstring morvi = L"\"" + MorviExe() + L"\" /configfile=- \"" + file + L"\"";
  std::wstring notepad = L"notepad.exe \"" + file + L"\"";
  std::vector<double> mt, nt, mm, nm;
  for (int i = 0; i <= runs; i++) {
    RunResult a = TimeToReady(morvi, MorviReady(wrap)), b = TimeToReady(notepad, NotepadReady(wrap));
    if (i == 0) continue;
    if (a.ms >= 0) mt.push_back(a.ms), mm.push_back(a.peakMB);
    if (b.ms >= 0) nt.push_back(b.ms), nm.push_back(b.peakMB);
  }
  SetNotepadWrap(false);
  const char* kind = wrap ? "wrapped" : "unwrapped";
  double t1 = Median(mt), t2 = Median(nt), m1 = Median(mm), m2 = Median(nm);
  printf("open %s %5.1f MB, median of %d: Morvi++ %8.0f ms %6.1f MB peak;  notepad %8.0f ms %6.1f MB peak\n", kind, mb,
         runs, t1, m1, t2, m2);
  if (t1 > 0 && t2 > 0) printf("ratio open %s %.0f MB time Morvi++/notepad %.2f\n", kind, mb, t1 / t2);
  if (m1 > 0 && m2 > 0) printf("ratio open %s %.0f MB peak memory Morvi++/notepad %.2f\n", kind, mb, m1 / m2);
  fflush(stdout);
}

std::wstring WriteSample(const std::wstring& dir, int mb) {
  std::wstring path = dir + L"\\open" + std::to_wstring(mb) + L".txt";
  WriteBytes(path, SampleText(static_cast<size_t>(mb) << 20));
  return path;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<int> sizes;
  int wrapMB = 5, runs = 5;
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"wrap=", 5) == 0)
      wrapMB = _wtoi(argv[i] + 5);
    else if (wcsncmp(argv[i], L"runs=", 5) == 0)
      runs = _wtoi(argv[i] + 5);
    else
      sizes.push_back(_wtoi(argv[i]));
  }
  if (argc == 1) sizes = {1, 5};
  std::wstring dir = ScratchDir();
  for (int mb : sizes) Compare(WriteSample(dir, mb), mb, false, runs);
  if (wrapMB > 0) {
    // The folder's .editorconfig turns automatic line break on, as a user's would.
    std::wstring wrapDir = dir + L"\\wrapped";
    CreateDirectoryW(wrapDir.c_str(), nullptr);
    WriteBytes(wrapDir + L"\\.editorconfig", "root = true\n[*]\n_mv_auto_line_break = true\n");
    Compare(WriteSample(wrapDir, wrapMB), wrapMB, true, runs);
  }
  return 0;
}
