// The console's input queue between the console window and the interactive loop.
#include "app/script/console/console_input.hpp"
#include "app/host/shell_state.hpp"
#include "core/script/py_binding.hpp"
#include <windows.h>

std::wstring ConsoleReadLine() {
  if (!shellState.consoleInputEvent || IsUIThread()) return std::wstring();
  for (;;) {
    EnterCriticalSection(&shellState.consoleInputLock);
    bool got = !shellState.consoleInputQueue.empty();
    std::wstring line;
    if (got) {
      line = shellState.consoleInputQueue.front();
      shellState.consoleInputQueue.pop_front();
    }
    LeaveCriticalSection(&shellState.consoleInputLock);
    if (got) return line + L"\n";
    WaitForSingleObject(shellState.consoleInputEvent, INFINITE);
  }
}

void QueueConsoleLine(const std::wstring& line) {
  if (!shellState.consoleInputEvent) return;
  EnterCriticalSection(&shellState.consoleInputLock);
  bool wasEmpty = shellState.consoleInputQueue.empty();
  shellState.consoleInputQueue.push_back(line);
  if (wasEmpty) SetEvent(shellState.consoleInputEvent);
  LeaveCriticalSection(&shellState.consoleInputLock);
}
