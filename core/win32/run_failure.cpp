// The failure report of runs without a window: standard error and the remembered failure.
#include "core/win32/run_failure.hpp"
#include "core/text/strings.hpp"
#include <windows.h>

namespace {
// Written by any thread, read at exit: only ever set.
volatile LONG runFailed = 0;
}  // namespace

void ReportRunFailure(const std::wstring& text) {
  InterlockedExchange(&runFailed, 1);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  std::string bytes = WideToUtf8(text) + "\n";
  DWORD put = 0;
  WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

bool RunFailed() { return InterlockedCompareExchange(&runFailed, 0, 0) != 0; }
