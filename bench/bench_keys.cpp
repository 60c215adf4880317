// One Enter with automatic indentation and one Backspace in the indentation, typed at the end of
// a 100-line and of a 200,000-line document: the keyboard work is local to the line, so the
// figures must not grow with the document. The control's own insertion is timed alongside, so
// that its share can be told from ours.
#include "bench/bench_timer.hpp"
#include "core/page/page.hpp"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// The fastest round: the least disturbed by the rest of the machine.
double Best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Figures {
  double enter, backspace, control;
};

Figures Measure(HWND host, int lines) {
  PagePtr page = std::make_shared<Page>();
  page->indentationMode = 4;
  page->tabWidth = 4;
  page->CreateZone(host, true);
  std::wstring text;
  for (int i = 0; i < lines; ++i) text += L"    some code on line " + std::to_wstring(i) + L" {}\r\n";
  text += L"    last";
  page->SetText(text);
  const int rounds = 41;
  std::vector<double> enter, backspace, control;
  for (int r = 0; r < rounds; ++r) {
    page->SetCurrentPosition(page->GetTextLength());
    enter.push_back(Seconds([&] { SendMessageW(page->zone, WM_CHAR, L'\r', 1); }));
    // The caret now ends the new line's indentation.
    backspace.push_back(Seconds([&] { SendMessageW(page->zone, WM_CHAR, L'\b', 1); }));
    page->Undo();
    page->Undo();
    // What the control alone spends on the same insertion and deletion.
    int end = page->GetTextLength();
    control.push_back(Seconds([&] {
      SendMessageW(page->zone, EM_SETSEL, end, end);
      SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"\r\n    "));
      SendMessageW(page->zone, EM_SETSEL, end + 5, end + 6);
      SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    }));
    SendMessageW(page->zone, EM_SETSEL, end, end + 5);
    SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  }
  return Figures{Best(enter), Best(backspace), Best(control)};
}
}  // namespace

int wmain() {
  HWND host = CreateWindowExW(0, L"STATIC", L"bench", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  Figures small = Measure(host, 100);
  Figures large = Measure(host, 200000);
  std::printf("%-40s %10s %10s %8s\n", "per keystroke (best of 41)", "100 lines", "200000", "ratio");
  auto row = [](const char* what, double a, double b) {
    std::printf("%-40s %8.1f us %8.1f us %8.2f\n", what, a * 1e6, b * 1e6, b / a);
  };
  row("Enter with automatic indentation", small.enter, large.enter);
  row("Backspace in the indentation", small.backspace, large.backspace);
  row("Enter + Backspace", small.enter + small.backspace, large.enter + large.backspace);
  row("control alone: same insert + delete", small.control, large.control);
  double ours = (large.enter + large.backspace - large.control) / (small.enter + small.backspace - small.control);
  std::printf("%-40s %8.2f\n", "ratio of the keyboard work beyond it", ours);
  DestroyWindow(host);
  return 0;
}
