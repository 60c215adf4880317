// Load and save of a 50 MB UTF-8 file with LF line ends through a real page, with 5 MB for
// comparison, so that the figures show whether both are linear.
#include "bench/bench_sample.hpp"
#include "bench/bench_timer.hpp"
#include "core/text/encoding.hpp"
#include "core/win32/library.hpp"
#include "core/text/line_endings.hpp"
#include "core/page/page.hpp"
#include "tests/support/wine_paths.hpp"
#include <windows.h>
#include <cstdio>
#include <string>

int wmain() {
  static AppContext context = {};
  context.version = APP_CONTEXT_VERSION;
  context.hInstance = GetModuleHandleW(nullptr);
  context.mainWindow = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                       context.hInstance, nullptr);
  context.tabControl = context.mainWindow;
  MorvixDLLInit(&context);
  std::wstring dir = ScratchDir();
  for (size_t size : {5u << 20, 50u << 20}) {
    std::string bytes = SampleText(size);
    std::wstring path = dir + L"\\bench.txt";
    WriteBytes(path, bytes);
    double mb = double(bytes.size()) / (1 << 20);
    PagePtr page = std::make_shared<Page>();
    page->CreateZone(context.mainWindow, false);
    int loaded = 0;
    double load = Seconds([&] { loaded = page->LoadFile(path, true); });
    page->SetModified(true);
    bool saved = false;
    double save = Seconds([&] { saved = page->SaveFile(L""); });
    bool same = ReadBytes(path) == bytes;
    std::printf("Page::LoadFile utf-8 LF    %7.1f MB  %8.3f s  %8.1f MB/s  (result %d, encoding %d, line ending %d)\n",
                mb, load, mb / load, loaded, page->encoding, page->lineEnding);
    // Where the load's time goes: the page's own work, and the edit control taking the text.
    std::wstring text;
    double convert = Seconds([&] {
      text = ConvertFromEncoding(bytes, 65001);
      LineEndingsToCrLf(text, LE_LF);
    });
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 0, 0, 400, 400,
                                context.mainWindow, nullptr, context.hInstance, nullptr);
    SendMessageW(edit, EM_LIMITTEXT, 0x3FFFFFFF, 0);
    double control = Seconds([&] { SetWindowTextW(edit, text.c_str()); });
    DestroyWindow(edit);
    std::printf("  of which decode + CR LF    %7.1f MB  %8.3f s;  EDIT control SetWindowTextW %8.3f s\n", mb, convert,
                control);
    std::printf("Page::SaveFile utf-8 LF    %7.1f MB  %8.3f s  %8.1f MB/s  (%s)\n", mb, save, mb / save,
                saved && same ? "bytes unchanged" : "FAILED");
  }
  return 0;
}
