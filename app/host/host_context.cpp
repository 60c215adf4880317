// The program's AppContext and its one writer: start-up and the Font command write through here.
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include <string>

namespace {
// The values AppContext hands out by address; UI thread.
wchar_t windowClassName[32] = {};
// Others reach this through appContext.accelTable, so a new handle stored here is what they read
// next.
HACCEL accelerators = nullptr;
}  // namespace

// The values are matched to AppContext's fields by position: a field added or moved there needs
// the same change here, and &accelerators must stay at accelTable.
AppContext appContext = {
    APP_CONTEXT_VERSION,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    windowClassName,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &accelerators,
    0,
    nullptr,
    false,
    0,
    false,
};

void SetHostInstance(HINSTANCE instance) {
  shellState.hInstance = appContext.hInstance = instance;
  appContext.uiThreadId = GetCurrentThreadId();
}

void SetHostServices(const AppContext& services) {
  // Copied field by field: assigning the whole struct would also replace the window handles, the
  // module and the pointers to this module's own variables.
  appContext.translate = services.translate;
  appContext.registerPageFactory = services.registerPageFactory;
  appContext.registerCommand = services.registerCommand;
  appContext.removeCommand = services.removeCommand;
  appContext.addAcceleratorEntry = services.addAcceleratorEntry;
  appContext.removeAcceleratorEntry = services.removeAcceleratorEntry;
  appContext.findAcceleratorEntry = services.findAcceleratorEntry;
  appContext.keyCodeToName = services.keyCodeToName;
  appContext.keyNameToCode = services.keyNameToCode;
  appContext.addTimer = services.addTimer;
  appContext.removeTimer = services.removeTimer;
  appContext.addModelessWindow = services.addModelessWindow;
  appContext.removeModelessWindow = services.removeModelessWindow;
  appContext.cycleWindows = services.cycleWindows;
  appContext.translations = services.translations;
  appContext.config = services.config;
}

void SetHostSwitches(bool headless, bool nacked) {
  shellState.headless = appContext.headless = headless;
  appContext.nacked = nacked;
}

void SetHostMainWindow(HWND window) { shellState.mainWindow = appContext.mainWindow = window; }
void SetHostTabControl(HWND window) { shellState.tabControl = appContext.tabControl = window; }
void SetHostStatusBar(HWND window) { shellState.statusBar = appContext.statusBar = window; }

void SetHostWindowClassName(const std::wstring& name) {
  // lstrcpynW cuts and terminates: of a 40-character name 31 are kept. The buffer is filled in
  // place, so appContext.windowClassName needs no update.
  lstrcpynW(windowClassName, name.c_str(), ARRAYSIZE(windowClassName));
}

// Only stores the handle; a table held before is not destroyed here.
void SetHostAccelerators(HACCEL table) { accelerators = table; }

// Stores the handle in both places; it neither deletes the font held before nor tells open pages
// of the change.
void SetAppFont(HFONT font) { shellState.appFont = appContext.font = font; }
