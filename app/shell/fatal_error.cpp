#include "app/shell/fatal_error.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include <windows.h>
#include <atomic>
#include <csignal>
#include <exception>

namespace {
std::atomic<bool> failing{false};
}

void OnFatalError() {
  // A second failure while the message is up (another thread, or the message itself) must not
  // show it again; exit(3) would run destructors that may need locks the failing code holds.
  if (!failing.exchange(true) && shellState.mainWindow)
    MessageBoxW(shellState.mainWindow,
                Translate("A fatal error occurred and the application must be terminated. Please excuse for the "
                          "inconvenience.")
                    .c_str(),
                Translate("Fatal error").c_str(), MB_ICONERROR);
  TerminateProcess(GetCurrentProcess(), 3);
  for (;;) Sleep(INFINITE);
}

void OnCrashSignal(int) { std::terminate(); }

void InstallCrashHandlers() {
  if (IsDebuggerPresent()) return;
  std::set_terminate(OnFatalError);
  signal(SIGSEGV, OnCrashSignal);
  signal(SIGFPE, OnCrashSignal);
  signal(SIGILL, OnCrashSignal);
}
