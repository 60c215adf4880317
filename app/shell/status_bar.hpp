// The main window's status line: a status bar control, which screen readers find by its role
// (their "read status bar" command), placed where the layout puts it.
#pragma once
#include <windows.h>

// The status line as a child of window at x, y with width and height. Its text is set and read
// with SetWindowTextW and GetWindowTextW, as pages and extensions do.
HWND CreateStatusLine(HWND window, HINSTANCE instance, int x, int y, int width, int height);
