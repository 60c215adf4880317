// The event that tells other threads that start-up has opened its pages.
#include "app/host/startup_barrier.hpp"

namespace {
// Created before any thread but the UI thread runs; set once by the UI thread.
HANDLE pagesOpen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}  // namespace

void MarkStartupPagesOpen() { SetEvent(pagesOpen); }

bool WaitForStartupPages(HWND window) {
  for (;;) {
    if (WaitForSingleObject(pagesOpen, 100) == WAIT_OBJECT_0) return true;
    if (!IsWindow(window)) return false;
  }
}
