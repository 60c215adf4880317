// Running work on the UI thread: the private message WM_UICALL carries a std::function<void()>
// to the main window. Only calls made inside this process run: the window procedure runs a
// function only when it is one this process has registered as pending, so a pointer that
// another program sends is ignored.
#pragma once
#include <windows.h>
#include <functional>

enum : UINT { WM_UICALL = 0x0A1B };

// Runs function on the UI thread and waits for it. The interpreter lock is released for the
// wait when the calling thread holds it. On the UI thread itself the function runs at once.
// False when there is no main window to run it.
bool UICall(const std::function<void()>& function);
// Posts function to the UI thread without waiting; the window procedure deletes it after the
// call. False (and nothing runs) when it cannot be posted.
bool PostUICall(const std::function<void()>& function);
// The window procedure's part: runs a pending call (wParam 0: sent, 1: posted) and gives 1;
// an unknown pointer gives 0 and runs nothing.
LRESULT HandleUICall(WPARAM wParam, LPARAM lParam);
