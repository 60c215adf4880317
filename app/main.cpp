// Program entry: a main window holding one edit control.
#include "app/host_context.hpp"
#include "app/shell_state.hpp"
#include "core/encoding.hpp"
#include "core/library.hpp"
#include <windows.h>
#include <commctrl.h>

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
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int nShow) {
  shellState.hInstance = appContext.hInstance = hInstance;
  appContext.uiThreadId = GetCurrentThreadId();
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
  ShowWindow(hwnd, nShow);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
