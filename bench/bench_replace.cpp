// Replace all and find as a user does them in Morvi++.exe, each beside one open of the same file
// in the same run: the open from CreateProcess to a window that shows the text and answers;
// Replace all from pressing the Replace dialog's button to the control holding the new text and
// the window answering; a find from the Find dialog's OK to the match selected (the text's last
// line, searched from the top). The text is the benchmarks' document with one word to replace in
// every 12th line. Arguments: "mb=N" (default
// 5), "runs=N" (default 5).
#include "bench/bench_editors.hpp"
#include "bench/bench_sample.hpp"
#include "resources/app/command_ids.h"
#include "resources/core/dialog_ids.h"
#include "tests/support/wine_paths.hpp"
#include <cwchar>

namespace {
const int kEvery = 12;

// The sample text with "zebra" at the start of every kEvery-th line; the count of them.
std::string SampleWithWords(size_t bytesWanted, int& words) {
  std::string sample = SampleText(bytesWanted), text;
  text.reserve(sample.size() + sample.size() / 10);
  words = 0;
  int line = 0;
  for (size_t at = 0; at < sample.size();) {
    size_t end = sample.find('\n', at) + 1;
    if (++line % kEvery == 0) text += "zebra", words++;
    text.append(sample, at, end - at);
    at = end;
  }
  return text + "the very last line\n";
}

HWND DialogOf(DWORD process, const wchar_t* title) {
  for (DWORD begin = GetTickCount(); GetTickCount() - begin < 20000; Sleep(1))
    for (HWND window : VisibleWindowsOf(process)) {
      wchar_t text[64] = L"";
      GetWindowTextW(window, text, 64);
      if (wcscmp(text, title) == 0) return window;
    }
  return nullptr;
}

void SetItem(HWND dialog, int id, const wchar_t* text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Opens the dialog of command and fills its search (and replacement) fields; null when it did
// not show.
HWND OpenSearchDialog(const Running& run, int command, const wchar_t* title, const wchar_t* search,
                      const wchar_t* replacement) {
  PostMessageW(run.window, WM_COMMAND, command, 0);
  HWND dialog = DialogOf(run.info.dwProcessId, title);
  if (!dialog) return nullptr;
  SetItem(dialog, IDC_FIND_SEARCH, search);
  if (replacement) SetItem(dialog, IDC_FIND_REPLACEMENT, replacement);
  return dialog;
}

// Milliseconds from the dialog's default button to done() and the window answering.
template <typename Done>
double Press(const Running& run, HWND dialog, Done done) {
  double start = NowMs();
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  for (DWORD begin = GetTickCount(); !done(); Sleep(1))
    if (GetTickCount() - begin > 120000) return -1;
  return Answers(run.window) ? NowMs() - start : -1;
}

struct Times {
  double open = -1, replace = -1, find = -1;
};

Times Once(const std::wstring& file) {
  Times times;
  Running run = Start(MorviCommand(file), EditorReady(MorviZone, false), 300000);
  if (!run.window) return times;
  times.open = run.result.ms;
  HWND edit = MorviZone(run.window);
  // The last line from the top: the whole text is searched.
  if (HWND dialog = OpenSearchDialog(run, IDM_FIND, L"Find", L"the very last line", nullptr)) {
    DWORD before = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    times.find = Press(run, dialog, [&] { return static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0)) != before; });
  }
  SendMessageW(edit, EM_SETSEL, 0, 0);
  if (HWND dialog = OpenSearchDialog(run, IDM_REPLACE, L"Search and replace", L"zebra", L"giraffe")) {
    LRESULT before = TextLength(edit);
    times.replace = Press(run, dialog, [&] { return TextLength(edit) != before; });
  }
  SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  Close(run);
  return times;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  int mb = 5, runs = 5;
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"mb=", 3) == 0) mb = _wtoi(argv[i] + 3);
    if (wcsncmp(argv[i], L"runs=", 5) == 0) runs = _wtoi(argv[i] + 5);
  }
  int words = 0;
  std::wstring file = ScratchDir() + L"\\replace.txt";
  WriteBytes(file, SampleWithWords(static_cast<size_t>(mb) << 20, words));
  std::vector<double> open, replace, find;
  for (int i = 0; i < runs; i++) {
    Times t = Once(file);
    printf("  run %d: open %.0f ms, replace all %.0f ms, find %.1f ms\n", i + 1, t.open, t.replace, t.find);
    if (t.open < 0 || t.replace < 0 || t.find < 0) continue;
    open.push_back(t.open), replace.push_back(t.replace), find.push_back(t.find);
  }
  printf("replace all of %d words in %d MB, median of %zu: open %.0f ms, replace all %.0f ms, find %.1f ms\n", words,
         mb, open.size(), Median(open), Median(replace), Median(find));
  PrintRatio("replace all / one open of the file", replace, open, 1.2, "Morvi++ replace/open");
  PrintRatio("find / one open of the file", find, open, 0.1, "Morvi++ find/open");
  return 0;
}
