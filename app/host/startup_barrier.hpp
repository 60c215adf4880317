// The point of start-up after which extensions and scripts may run: the start-up pages exist.
// A message box during start-up (a file that cannot be opened) pumps messages, so a posted call
// is no such barrier; an event is.
#pragma once
#include <windows.h>
#include <functional>

// UI thread, before start-up: work to run on the UI thread once the start-up pages are open,
// just before the waiters go on (what they need of the UI thread's state at that point, copied
// without a call that would wait for the window's first paint).
void AtStartupPagesOpen(std::function<void()> work);
// UI thread: the window, its pages and the standard-input page exist. Runs that work, then lets
// the waiters go on.
void MarkStartupPagesOpen();
// Any thread: waits until MarkStartupPagesOpen. A start-up that fails before it ends the process.
void WaitForStartupPages();
