// Creation of the status line as a status bar control.
#include "app/shell/status_bar.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>

HWND CreateStatusLine(HWND window, HINSTANCE instance, int x, int y, int width, int height) {
  // The layout moves the line itself: the control neither docks to the bottom nor sizes itself.
  DWORD style = WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  return CreateWindowExW(0, STATUSCLASSNAMEW, L"Status", style, x, y, width, height, window,
                         reinterpret_cast<HMENU>(IDC_STATUS_BAR), instance, nullptr);
}
