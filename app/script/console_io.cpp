/*
 * Writes printed text as UTF-8 to the standard error handle, and gives a reader the queued console
 * lines one at a time, oldest first, sleeping on an event while the queue is empty.
 */
#include "app/script/console_io.hpp"
#include "app/host/shell_state.hpp"
#include "core/text/strings.hpp"
#include <windows.h>

void ConsolePrint(const std::wstring& text, bool) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (!err || err == INVALID_HANDLE_VALUE || text.empty()) return;
  std::string bytes = WideToUtf8(text);
  DWORD written = 0;
  WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring ConsoleReadLine() {
  if (!shellState.consoleInputEvent) return std::wstring();
  for (;;) {
    EnterCriticalSection(&shellState.consoleInputLock);
    bool got = !shellState.consoleInputQueue.empty();
    std::wstring line;
    if (got) {
      line = shellState.consoleInputQueue.front();
      shellState.consoleInputQueue.pop_front();
    }
    LeaveCriticalSection(&shellState.consoleInputLock);
    // The lock is already released here, so another thread can queue a line while this one sleeps.
    if (got) return line + L"\n";
    WaitForSingleObject(shellState.consoleInputEvent, INFINITE);
  }
}
