// The console's input queue between the console window and the interactive loop.
#include "app/script/console/console_input.hpp"
#include "core/script/py_binding.hpp"
#include <windows.h>
#include <list>

namespace {
// The lines not yet read, guarded by lock; ready is set when a line arrives in an empty queue.
// The interactive loop first reads the two lines that give the console its names.
struct ConsoleInput {
  ConsoleInput() : lines{L"import morvix", L"from morvix import window"} {
    InitializeCriticalSection(&lock);
    ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  CRITICAL_SECTION lock;
  HANDLE ready = nullptr;
  std::list<std::wstring> lines;
};

// Made by its first user, whichever thread that is (the console window's, or the script thread
// that reads).
ConsoleInput& Input() {
  static ConsoleInput input;
  return input;
}
}  // namespace

std::wstring ConsoleReadLine() {
  ConsoleInput& input = Input();
  if (!input.ready || IsUIThread()) return std::wstring();
  for (;;) {
    EnterCriticalSection(&input.lock);
    bool got = !input.lines.empty();
    std::wstring line;
    if (got) {
      line = input.lines.front();
      input.lines.pop_front();
    }
    LeaveCriticalSection(&input.lock);
    if (got) return line + L"\n";
    WaitForSingleObject(input.ready, INFINITE);
  }
}

void QueueConsoleLine(const std::wstring& line) {
  ConsoleInput& input = Input();
  if (!input.ready) return;
  EnterCriticalSection(&input.lock);
  bool wasEmpty = input.lines.empty();
  input.lines.push_back(line);
  if (wasEmpty) SetEvent(input.ready);
  LeaveCriticalSection(&input.lock);
}
