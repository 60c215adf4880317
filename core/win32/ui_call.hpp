// Running work on the UI thread: the private message WM_UICALL carries the address of a
// std::function<void()> to the main window. Only calls made through these functions run: the
// window procedure looks each address up in this process's table of pending calls, so a
// message from another process (or a stale address) runs and frees nothing.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <functional>

enum : UINT { WM_UICALL = 0x0A1B };
enum : WPARAM { UICALL_SENT = 0, UICALL_POSTED = 1 };

// Runs function on the UI thread and returns when it has run (at once on the UI thread itself).
// False when the window is gone and the function did not run. The caller releases the
// interpreter lock first when it holds it.
TLM_API bool SendUICall(HWND window, std::function<void()>& function);
// Hands a function allocated with new to the UI thread, which runs and deletes it; the caller
// no longer touches it. When it cannot be posted it is deleted here and the result is false.
TLM_API bool PostUICall(HWND window, std::function<void()>* function);
// The window procedure's side: runs the call when (kind, address) is a pending call of this
// process, deleting a posted one afterwards; anything else is ignored. True when it ran.
TLM_API bool RunUICall(WPARAM kind, LPARAM address);
