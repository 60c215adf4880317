/*
 * Sets up one main window, tab control and status line per test process, with an AppContext that
 * refers to them, and starts the library on first use. SetUp makes sure of this, empties the
 * shared configuration and picks a scratch folder, which Fixture needs; TearDown empties the
 * configuration again.
 */
#include "tests/support/page_fixture.hpp"
#include "core/win32/library.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>
#include <cstdio>

namespace {
std::wstring Translate(const char* key) { return Utf8ToWide(key); }
}  // namespace

IniFile& PageTestConfig() {
  static IniFile config;
  return config;
}

AppContext& PageTestContext() {
  // Built once, by the first call. That call's thread owns the windows and is recorded as the UI
  // thread, so it must be the one that runs the page tests.
  static AppContext context = [] {
    AppContext c = {};
    c.version = APP_CONTEXT_VERSION;
    c.hInstance = GetModuleHandleW(nullptr);
    c.mainWindow = CreateWindowExW(0, L"STATIC", L"Morvi++ page tests", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                   nullptr, c.hInstance, nullptr);
    // The tab control's class must be registered before a window of it can be created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    c.tabControl = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, c.mainWindow, nullptr,
                                   c.hInstance, nullptr);
    c.statusBar = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 420, 600, 20, c.mainWindow, nullptr,
                                  c.hInstance, nullptr);
    c.windowClassName = L"MorviPPPageTests";
    c.translate = Translate;
    c.config = &PageTestConfig();
    c.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    c.uiThreadId = GetCurrentThreadId();
    return c;
  }();
  static bool started = MorvixDLLInit(&context) == 1;
  (void)started;
  return context;
}

namespace {
void ClearConfig() {
  IniFile& config = PageTestConfig();
  config.keyValues.clear();
  config.sectionList.clear();
  config.sectionIndex.clear();
}
}  // namespace

void PageTest::SetUp() {
  PageTestContext();
  ClearConfig();
  dir = ScratchDir();
}

void PageTest::TearDown() { ClearConfig(); }

PagePtr PageTest::NewPage() {
  PagePtr page = std::make_shared<Page>();
  page->CreateZone(PageTestContext().tabControl, true);
  return page;
}

std::wstring PageTest::Fixture(const std::wstring& name, const std::string& bytes) {
  std::wstring path = dir + L"\\" + name;
  size_t slash = name.find_last_of(L"\\");
  // For "a\b\c.txt" this makes "a", then "a\b". A folder that exists already just makes its call
  // fail, which does no harm.
  if (slash != std::wstring::npos) {
    // Create the folders on the way.
    for (size_t at = name.find(L'\\'); at != std::wstring::npos; at = name.find(L'\\', at + 1))
      CreateDirectoryW((dir + L"\\" + name.substr(0, at)).c_str(), nullptr);
  }
  EXPECT_TRUE(WriteBytes(path, bytes)) << "fixture " << WideToUtf8(path);
  return path;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < bytes.size() && i < 200; ++i) {
    // Without the cast a byte such as 0x80 would be sign-extended and overflow the two digits that
    // buf has room for.
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(bytes[i]));
    out += buf;
  }
  if (bytes.size() > 200) out += "...";
  return out;
}
