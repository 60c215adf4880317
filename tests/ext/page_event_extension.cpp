// A test DLL that scripts in the real editor load with ctypes: it connects a script callable to
// an event of the current page, as the page's own script object will do.
#include "core/page/page.hpp"
#include "core/page/zone.hpp"
#include <commctrl.h>

namespace {
BOOL CALLBACK FindOwnMainWindow(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !GetMenu(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

BOOL CALLBACK FindVisibleZone(HWND child, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (lstrcmpiW(name, L"EDIT") != 0 || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}
}  // namespace

// The connection id, or 0 when there is no current page or the event does not connect.
extern "C" __declspec(dllexport) int TestAddCurrentPageEvent(const char* name, PyGenericFunc callable) {
  HWND window = nullptr, zone = nullptr;
  EnumWindows(FindOwnMainWindow, reinterpret_cast<LPARAM>(&window));
  HWND tabs = window ? FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) : nullptr;
  if (tabs) EnumChildWindows(tabs, FindVisibleZone, reinterpret_cast<LPARAM>(&zone));
  DWORD_PTR page = 0;
  if (!zone || !GetWindowSubclass(zone, ZoneSubclassProc, 0, &page) || !page) return 0;
  return reinterpret_cast<Page*>(page)->AddEvent(name, callable);
}
