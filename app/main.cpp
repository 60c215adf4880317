// Program entry: a main window holding one edit control.
#include "app/host_context.hpp"
#include "app/py_start.hpp"
#include "app/shell_state.hpp"
#include "app/ui_call.hpp"
#include "core/inifile.hpp"
#include "core/encoding.hpp"
#include "core/library.hpp"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

namespace {
const wchar_t kClassName[] = L"MorviPP";
HWND gEdit = nullptr;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      gEdit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                                   ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                              0, 0, 0, 0, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
      return 0;
    case WM_SIZE:
      if (gEdit) MoveWindow(gEdit, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (gEdit) SetFocus(gEdit);
      return 0;
    case WM_UICALL:
      return HandleUICall(wp, lp);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

// What the script thread reads: paths, the command line, its switches and the configuration.
void ReadStartupState() {
  wchar_t path[512] = {};
  GetModuleFileNameW(nullptr, path, 511);
  shellState.appFullPath = path;
  size_t slash = shellState.appFullPath.rfind(L'\\');
  shellState.appDir = shellState.appFullPath.substr(0, slash == std::wstring::npos ? 0 : slash);
  std::wstring name = shellState.appFullPath.substr(slash == std::wstring::npos ? 0 : slash + 1);
  shellState.appName = name.substr(0, name.rfind(L'.'));
  int count = 0;
  if (wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) shellState.commandLineArgs.push_back(args[i] ? args[i] : L"");
    LocalFree(args);
  }
  for (size_t i = 1; i < shellState.commandLineArgs.size(); ++i) {
    std::wstring arg = shellState.commandLineArgs[i];
    if (arg.empty() || (arg[0] != L'/' && arg[0] != L'-')) continue;
    arg[0] = L'/';
    if (arg == L"/headless") shellState.headless = appContext.headless = true;
    if (arg == L"/nacked") appContext.nacked = true;
    if (arg.compare(0, 12, L"/configfile=") == 0) shellState.configFile = arg.substr(12);
  }
  if (shellState.configFile.empty()) shellState.configFile = shellState.appDir + L"\\" + shellState.appName + L".ini";
  if (shellState.configFile != L"-") shellState.config->load(shellState.configFile);
}

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int nShow) {
  shellState.hInstance = appContext.hInstance = hInstance;
  appContext.uiThreadId = GetCurrentThreadId();
  shellState.config = new IniFile;
  shellState.translations = new IniFile;
  appContext.config = shellState.config;
  appContext.translations = shellState.translations;
  MorvixDLLInit(&appContext);
  lstrcpynW(shellState.windowClassName, kClassName, ARRAYSIZE(shellState.windowClassName));
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  if (!InitCommonControlsEx(&icc)) return 1;
  WNDCLASSEXW wc = {sizeof(wc)};
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) return 1;
  getAllAvailableEncodings();
  HWND hwnd = CreateWindowExW(0, kClassName, L"Untitled - Morvi++", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 800, 600, nullptr, nullptr, hInstance, nullptr);
  if (!hwnd) return 1;
  shellState.mainWindow = appContext.mainWindow = hwnd;
  ReadStartupState();
  shellState.consoleInputEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  InitializeCriticalSection(&shellState.consoleInputLock);
  StartScriptThread();
  if (!shellState.headless) ShowWindow(hwnd, nShow);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
