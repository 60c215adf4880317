// Editing as a user does, Morvi++.exe against Wine's notepad.exe in the same run, with real keys:
// Enter at the end of an indented line (Morvi++ indents the new line) in a file of 100 and of
// 200,000 lines, timed from the key to the control holding the new text; and saving a 20 MB file
// after one typed character, from Ctrl+S to the file written and the window answering.
// Arguments: "save=MB" (default 20, 0 for none), "lines=N,..." (default 100,200000), "runs=N".
#include "bench/bench_editors.hpp"
#include "bench/bench_sample.hpp"
#include "tests/support/wine_paths.hpp"
#include <cwchar>

namespace {
void Press(HWND window, WORD key, WORD modifier = 0) {
  SetForegroundWindow(window);
  for (DWORD begin = GetTickCount(); GetForegroundWindow() != window && GetTickCount() - begin < 2000;) Sleep(1);
  if (modifier) Key(modifier, false);
  Key(key, false);
  Key(key, true);
  if (modifier) Key(modifier, true);
}

// Milliseconds from the key until the control's text length differs from before.
double TimeKey(HWND window, HWND edit, WORD key) {
  LRESULT before = TextLength(edit);
  double start = NowMs();
  Press(window, key);
  for (DWORD begin = GetTickCount(); TextLength(edit) == before;) {
    if (GetTickCount() - begin > 20000) return -1;
  }
  return NowMs() - start;
}

uint64_t WriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

using EditOf = HWND (*)(HWND);

// The times of runs Enter presses at the end of the first line.
std::vector<double> EnterOnce(const std::wstring& command, EditOf editOf, int runs) {
  Running run = Start(command, EditorReady(editOf, false));
  std::vector<double> times;
  if (run.window) {
    HWND edit = editOf(run.window);
    Press(run.window, VK_END);
    Answers(run.window);
    for (int i = 0; i <= runs; i++) {
      double ms = TimeKey(run.window, edit, VK_RETURN);
      if (i > 0 && ms >= 0) times.push_back(ms);  // the first one warms the path up
      Answers(run.window);
    }
    // Leave nothing to save.
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  }
  Close(run);
  return times;
}

// Ctrl+S after one typed character; milliseconds to the file written and the window answering.
double SaveOnce(const std::wstring& command, EditOf editOf, const std::wstring& file) {
  Running run = Start(command, EditorReady(editOf, false), 300000);
  double ms = -1;
  if (run.window) {
    HWND edit = editOf(run.window);
    TimeKey(run.window, edit, 'X');
    Answers(run.window);
    uint64_t before = WriteTime(file);
    double start = NowMs();
    Press(run.window, 'S', VK_CONTROL);
    DWORD begin = GetTickCount();
    while (WriteTime(file) == before && GetTickCount() - begin < 60000) Sleep(1);
    if (WriteTime(file) != before && Answers(run.window)) ms = NowMs() - start;
  }
  Close(run);
  return ms;
}

std::wstring WriteLines(const std::wstring& dir, int lines) {
  std::string line = SampleText(1);
  std::string text;
  text.reserve(line.size() * lines);
  for (int i = 0; i < lines; i++) text += line;
  std::wstring path = dir + L"\\lines" + std::to_wstring(lines) + L".txt";
  WriteBytes(path, text);
  return path;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  int saveMB = 20, runs = 5;
  std::vector<int> lineCounts = {100, 200000};
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"save=", 5) == 0) {
      saveMB = _wtoi(argv[i] + 5);
    } else if (wcsncmp(argv[i], L"runs=", 5) == 0) {
      runs = _wtoi(argv[i] + 5);
    } else if (wcsncmp(argv[i], L"lines=", 6) == 0) {
      lineCounts.clear();
      for (const wchar_t* p = argv[i] + 6; *p; p = wcschr(p, L',') ? wcschr(p, L',') + 1 : p + wcslen(p))
        lineCounts.push_back(_wtoi(p));
    }
  }
  SetNotepadWrap(false);
  std::wstring dir = ScratchDir();
  for (int lines : lineCounts) {
    std::wstring file = WriteLines(dir, lines);
    std::vector<double> m = EnterOnce(MorviCommand(file), MorviZone, runs);
    std::vector<double> n = EnterOnce(NotepadCommand(file), NotepadEdit, runs);
    printf("Enter at the end of an indented line, %d lines, median of %d: Morvi++ %.1f ms;  notepad %.1f ms\n", lines,
           runs, Median(m), Median(n));
    // The pairs are the keys of the same rank in the two editors.
    PrintRatio(("Enter, " + std::to_string(lines) + " lines").c_str(), m, n, 1.3);
  }
  if (saveMB > 0) {
    std::vector<double> m, n;
    for (int i = 0; i < (runs + 1) / 2; i++) {
      // Each save starts from the same file.
      std::wstring file = dir + L"\\save" + std::to_wstring(i) + L".txt";
      WriteBytes(file, SampleText(static_cast<size_t>(saveMB) << 20));
      double a = SaveOnce(MorviCommand(file), MorviZone, file);
      WriteBytes(file, SampleText(static_cast<size_t>(saveMB) << 20));
      double b = SaveOnce(NotepadCommand(file), NotepadEdit, file);
      if (a >= 0 && b >= 0) m.push_back(a), n.push_back(b);
      printf("  save pair %d: Morvi++ %.0f ms;  notepad %.0f ms\n", i + 1, a, b);
    }
    double a = Median(m), b = Median(n);
    printf("save %d MB after one typed character, median of %zu: Morvi++ %.0f ms;  notepad %.0f ms\n", saveMB, m.size(),
           a, b);
    PrintRatio(("save " + std::to_string(saveMB) + " MB after one edit").c_str(), m, n, 1.0);
  }
  return 0;
}
