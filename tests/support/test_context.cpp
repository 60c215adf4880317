/*
 * Builds one process-wide context on first use and runs the library's start-up export with its
 * address. The thread that asks first is recorded as the UI thread and owns the hidden main
 * window.
 */
#include "tests/support/test_context.hpp"
#include "core/win32/library.hpp"
#include "core/files/program_path.hpp"
#include "core/text/strings.hpp"
#include <cstring>

std::wstring TestTranslate(const char* key) {
  if (std::strcmp(key, "&OK") == 0) return L"&Accept";
  return Utf8ToWide(key);
}

AppContext& TestContext() {
  static AppContext context = [] {
    AppContext c = {};
    c.version = APP_CONTEXT_VERSION;
    c.hInstance = GetModuleHandleW(nullptr);
    c.mainWindow = CreateWindowExW(0, L"STATIC", L"Morvi++ tests", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                   c.hInstance, nullptr);
    c.windowClassName = L"MorviPPTests";
    c.translate = TestTranslate;
    c.uiThreadId = GetCurrentThreadId();
    return c;
  }();
  // Being static, this runs the start-up once; it stands after context because it passes that
  // object's address, which stays valid until the program ends.
  static bool started = MorvixDLLInit(&context) == 1;
  (void)started;
  return context;
}

std::wstring TestProgramFolder() { return ProgramFolder(); }
