// The point of start-up after which extensions and scripts may run: the start-up pages exist.
// A message box during start-up (a file that cannot be opened) pumps messages, so a posted call
// is no such barrier; an event is.
#pragma once
#include <windows.h>

// UI thread: the window, its pages and the standard-input page exist.
void MarkStartupPagesOpen();
// Any thread: waits until MarkStartupPagesOpen or until window is gone; true when marked.
bool WaitForStartupPages(HWND window);
