// The two editors the benchmarks compare, seen from outside: Morvi++.exe and Wine's notepad.exe,
// their edit controls and when each is ready with a file's text.
#pragma once
#include "bench/bench_process.hpp"
#include <commctrl.h>

inline LRESULT TextLength(HWND edit) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 120000, &length)) return 0;
  return static_cast<LRESULT>(length);
}

// A real key pressed or released (SendInput), for whatever window is in front.
inline void Key(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

inline bool Wraps(HWND edit) { return !(GetWindowLongW(edit, GWL_STYLE) & WS_HSCROLL); }

// Morvi++'s visible zone: the shown child of its tab control.
inline HWND MorviZone(HWND window) {
  HWND tabs = GetDlgItem(window, 1);
  if (!tabs) return nullptr;
  for (HWND c = GetWindow(tabs, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) return c;
  return nullptr;
}

inline HWND NotepadEdit(HWND window) { return FindWindowExW(window, nullptr, L"Edit", nullptr); }

// Ready: the editor's control holds text (laid out as asked) and its window answers.
inline ReadyCheck EditorReady(HWND (*editOf)(HWND), bool wrap) {
  return [editOf, wrap](DWORD process) -> HWND {
    for (HWND window : VisibleWindowsOf(process)) {
      HWND edit = editOf(window);
      if (edit && Wraps(edit) == wrap && TextLength(edit) > 0 && Answers(window)) return window;
    }
    return nullptr;
  };
}

inline std::wstring MorviCommand(const std::wstring& file) {
  return L"\"" + MorviExe() + L"\" /configfile=- \"" + file + L"\"";
}

inline std::wstring NotepadCommand(const std::wstring& file) { return L"notepad.exe \"" + file + L"\""; }

// notepad reads its word wrap from the registry at start.
inline void SetNotepadWrap(bool wrap) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Notepad", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  DWORD value = wrap ? 1 : 0;
  RegSetValueExW(key, L"fWrap", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
}

inline void PrintRatio(const char* what, double morvi, double notepad, double goal) {
  if (morvi > 0 && notepad > 0)
    printf("ratio %-44s Morvi++/notepad %5.2f  (goal <= %.2f) %s\n", what, morvi / notepad, goal,
           morvi / notepad <= goal ? "ok" : "OVER");
  else
    printf("ratio %-44s not measured\n", what);
  fflush(stdout);
}

// The ratio of the medians, then its spread: the lowest and highest ratio of one pair (pairs
// run one after the other, so each pair saw the same state of the machine). label names the
// two sides.
inline void PrintRatio(const char* what, const std::vector<double>& morvi, const std::vector<double>& notepad,
                       double goal, const char* label = "Morvi++/notepad") {
  double a = Median(morvi), b = Median(notepad);
  std::vector<double> pairs;
  for (size_t i = 0; i < morvi.size() && i < notepad.size(); i++)
    if (morvi[i] > 0 && notepad[i] > 0) pairs.push_back(morvi[i] / notepad[i]);
  if (a > 0 && b > 0 && !pairs.empty())
    printf("ratio %-44s %s %5.2f  (goal <= %.2f) %s  spread %.2f-%.2f over %zu pairs\n", what, label, a / b, goal,
           a / b <= goal ? "ok" : "OVER", *std::min_element(pairs.begin(), pairs.end()),
           *std::max_element(pairs.begin(), pairs.end()), pairs.size());
  else
    printf("ratio %-44s not measured\n", what);
  fflush(stdout);
}
