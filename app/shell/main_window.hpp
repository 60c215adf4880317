// The main window procedure; it answers the other instances' hand-over requests (WM_COPYDATA).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Posted to the main window after a vetoed tab change: selects the current page's tab again.
enum : UINT { WM_RESTORE_TAB = WM_APP + 1 };

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
