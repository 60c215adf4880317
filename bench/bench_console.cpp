// Scripts that print a lot, in Morvi++.exe as a user runs them: an attrChange handler that raises
// on every event, fired 3,000 times from a script (the cost of an event over the first and the
// last thousand, beside the same events without the handler); and keys typed into the page while
// two threads print in a loop, and while a third one also sets the status line in a loop (from
// the key to the character in the page). Arguments: "events=N" (default 3000), "keys=N"
// (default 20).
#include "bench/bench_editors.hpp"
#include "tests/support/wine_paths.hpp"
#include <cwchar>
#include <string>

namespace {
std::string Utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c < 128 ? c : '?');
  return out;
}

std::wstring MorviRunning(const std::wstring& script) {
  return L"\"" + MorviExe() + L"\" /configfile=- \"/run=" + script + L"\"";
}

// The main window once it shows its page.
HWND WithZone(DWORD process) {
  for (HWND window : VisibleWindowsOf(process))
    if (MorviZone(window)) return window;
  return nullptr;
}

HWND ConsoleOf(DWORD process) {
  for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(5))
    for (HWND window : VisibleWindowsOf(process)) {
      wchar_t title[64] = L"";
      GetWindowTextW(window, title, 64);
      if (wcscmp(title, L"Python console") == 0) return window;
    }
  return nullptr;
}

// Per-event milliseconds: without the handler, then the first and the last third with it.
bool RaisingHandler(const std::wstring& dir, int events) {
  std::wstring result = dir + L"\\events.txt", script = dir + L"\\events.py";
  WriteBytes(script,
             "import time, morvix\n"
             "p = morvix.window.curPage\n"
             "def fire(n):\n"
             "  times = []\n"
             "  for i in range(n):\n"
             "    t = time.perf_counter()\n"
             "    p.tabWidth = 4 if i % 2 else 8\n"
             "    times.append(time.perf_counter() - t)\n"
             "  return times\n"
             "plain = fire(1000)\n"
             "def faulty(page, attribute, value):\n"
             "  raise ValueError('a faulty handler')\n"
             "p.addEvent('attrChange', faulty)\n"
             "times = fire(" +
                 std::to_string(events) +
                 ")\n"
                 "k = len(times) // 3\n"
                 "ms = lambda part: sum(part) / len(part) * 1000\n"
                 "open(r'" +
                 Utf8(result) + "', 'w').write('%f %f %f' % (ms(plain), ms(times[:k]), ms(times[-k:])))\n");
  Running run = Start(
      MorviRunning(script),
      [&](DWORD process) -> HWND {
        if (ReadBytes(result).empty()) return nullptr;
        std::vector<HWND> windows = VisibleWindowsOf(process);
        return windows.empty() ? nullptr : windows.front();
      },
      600000);
  double plain = -1, first = -1, last = -1;
  sscanf(ReadBytes(result).c_str(), "%lf %lf %lf", &plain, &first, &last);
  Close(run);
  if (first < 0) {
    printf("raising attrChange handler: not measured\n");
    return false;
  }
  printf("attrChange, ms per event: without a handler %.2f; with a raising handler, first %d %.2f, last %d %.2f\n",
         plain, events / 3, first, events / 3, last);
  printf("ratio %-44s %5.2f ms  (goal <= 2.00) %s\n", "raising handler, first third, per event", first,
         first <= 2 ? "ok" : "OVER");
  printf("ratio %-44s %5.2f ms  (goal <= 2.00) %s\n", "raising handler, last third, per event", last,
         last <= 2 ? "ok" : "OVER");
  printf("ratio %-44s last/first %5.2f  (goal <= 1.50) %s\n", "raising handler, flat", last / first,
         last / first <= 1.5 ? "ok" : "OVER");
  return true;
}

// Milliseconds from each key to its character in the page, while the script's threads run.
void KeysWhileThreadsRun(const std::wstring& dir, const char* what, const std::string& threads, int keys) {
  std::wstring script = dir + L"\\threads.py";
  WriteBytes(script,
             "import threading, morvix\n"
             "w = morvix.window\n"
             "def printer(tag):\n"
             "  i = 0\n"
             "  while True:\n"
             "    print(tag, i)\n"
             "    i += 1\n"
             "def caller():\n"
             "  i = 0\n"
             "  while True:\n"
             "    w.status = str(i)\n"
             "    i += 1\n" +
                 threads);
  Running run = Start(MorviRunning(script), WithZone);
  HWND console = run.window ? ConsoleOf(run.info.dwProcessId) : nullptr;
  std::vector<double> times;
  if (console) {
    Sleep(1000);  // the threads have printed a good while
    HWND zone = MorviZone(run.window);
    for (int i = 0; i < keys; i++) {
      SetForegroundWindow(run.window);
      LRESULT before = TextLength(zone);
      double start = NowMs();
      Key('X', false);
      Key('X', true);
      for (DWORD begin = GetTickCount(); TextLength(zone) == before && GetTickCount() - begin < 120000;) Sleep(1);
      times.push_back(NowMs() - start);
      Sleep(50);
    }
    SendMessageW(zone, EM_SETMODIFY, FALSE, 0);
  }
  TerminateProcess(run.info.hProcess, 0);
  Close(run);
  if (times.empty()) {
    printf("keys while %s: not measured\n", what);
    return;
  }
  double worst = *std::max_element(times.begin(), times.end());
  printf("keys while %s, %zu keys: median %.1f ms, slowest %.1f ms\n", what, times.size(), Median(times), worst);
  std::string label = std::string("slowest key while ") + what;
  printf("ratio %-44s %6.1f ms  (goal <= 100) %s\n", label.c_str(), worst, worst <= 100 ? "ok" : "OVER");
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  int events = 3000, keys = 20;
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"events=", 7) == 0) events = _wtoi(argv[i] + 7);
    if (wcsncmp(argv[i], L"keys=", 5) == 0) keys = _wtoi(argv[i] + 5);
  }
  std::wstring dir = ScratchDir();
  RaisingHandler(dir, events);
  KeysWhileThreadsRun(dir, "two threads print",
                      "for t in 'ab': threading.Thread(target=printer, args=(t,), daemon=True).start()\n", keys);
  KeysWhileThreadsRun(dir, "they print and one sets the status",
                      "for t in 'ab': threading.Thread(target=printer, args=(t,), daemon=True).start()\n"
                      "threading.Thread(target=caller, daemon=True).start()\n",
                      keys);
  return 0;
}
