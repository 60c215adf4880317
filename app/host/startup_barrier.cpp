// The event that tells other threads that start-up has opened its pages.
#include "app/host/startup_barrier.hpp"

namespace {
// Created before any thread but the UI thread runs; set once by the UI thread.
HANDLE pagesOpen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
// UI thread: set before start-up, run once by MarkStartupPagesOpen.
std::function<void()> atPagesOpen;
}  // namespace

void AtStartupPagesOpen(std::function<void()> work) { atPagesOpen = std::move(work); }

void MarkStartupPagesOpen() {
  if (atPagesOpen) atPagesOpen();
  SetEvent(pagesOpen);
}

void WaitForStartupPages() { WaitForSingleObject(pagesOpen, INFINITE); }
