// The console's output path to the window, the speech and standard error.
#include "app/script/console/console_io.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/console/console_output.hpp"
#include "app/script/console/console_window.hpp"
#include "app/script/speech/speech.hpp"
#include "core/text/regex.hpp"
#include "core/text/strings.hpp"
#include "core/win32/ui_call.hpp"
#include <windows.h>

namespace {
// On the UI thread at once, else sent there and waited for.
void OnUIThread(std::function<void()> work) { SendUICall(shellState.mainWindow, work); }

// Line ends only ("\n" after a print) say nothing and would only interrupt the flow of speech.
bool HasWords(const std::wstring& text) { return text.find_first_not_of(L" \t\r\n") != std::wstring::npos; }
}  // namespace

void WriteStandardError(const std::wstring& text) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (!err || err == INVALID_HANDLE_VALUE || text.empty()) return;
  std::string bytes = WideToUtf8(text);
  DWORD written = 0;
  WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void ConsolePrint(const std::wstring& text, bool speak) {
  if (shellState.headless) {
    WriteStandardError(text);
    return;
  }
  std::wstring out = preg_replace(text, L"(?:\r\n|\n|\r)", L"\r\n", false, false);
  // The interactive loop's bare prompt neither opens the console nor is spoken.
  if (text != L">>> ") {
    if (!ConsoleIsOpen()) OnUIThread([] { ShowConsole(); });
    if (speak && HasWords(text)) SpeechSay(text, false);
  }
  // Queued, not waited for: the UI thread appends it when it has nothing more urgent to do.
  if (ConsoleIsOpen()) QueueConsoleOutput(out);
}
