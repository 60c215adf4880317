// A headless page in a process of its own: loads the file named by the first argument in the
// encoding and line ending of the next two (and the encoding of an optional fourth for the
// output), and closes, which writes the page's text to
// standard output. Exit code 0 when Close succeeded, 6 when it went on after a failure it
// reported, 4 when it refused, 5 when loading failed.
#include "core/win32/library.hpp"
#include "core/win32/run_failure.hpp"
#include "core/page/page.hpp"
#include "tests/support/wine_paths.hpp"
#include <cstdlib>

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  static AppContext context = {};
  context.version = APP_CONTEXT_VERSION;
  context.hInstance = GetModuleHandleW(nullptr);
  context.mainWindow = CreateWindowExW(0, L"STATIC", L"headless", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                       context.hInstance, nullptr);
  context.tabControl = context.mainWindow;
  context.headless = true;
  MorvixDLLInit(&context);
  PagePtr page = std::make_shared<Page>();
  page->flags = PF_HEADLESS | PF_NO_RELOAD | PF_NO_SAVE;
  page->name = L"Standard input/output";
  page->CreateZone(context.mainWindow, false);
  page->encoding = _wtoi(argv[2]);
  page->lineEnding = _wtoi(argv[3]);
  if (!page->LoadData(ReadBytes(argv[1]), false)) return 5;
  // A fourth argument: the encoding the page is written in.
  if (argc > 4) page->encoding = _wtoi(argv[4]);
  if (!page->Close()) return 4;
  return RunFailed() ? 6 : 0;
}
