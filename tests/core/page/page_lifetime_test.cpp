// A page whose last reference goes on another thread (a script's) still has its zone taken
// down on the zone's own thread, so no subclass is left pointing at the freed page.
#include "core/win32/ui_call.hpp"
#include "tests/support/page_fixture.hpp"
#include <commctrl.h>
#include <atomic>
#include <thread>

namespace {
// The test's main window answers UI calls as the program's does.
LRESULT CALLBACK AnswerUICalls(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_UICALL) return RunUICall(wParam, lParam) ? 1 : 0;
  return DefSubclassProc(window, message, wParam, lParam);
}
}  // namespace

TEST_F(PageTest, LastReferenceDroppedOnAnotherThreadDestroysTheZoneOnItsThread) {
  HWND main = PageTestContext().mainWindow;
  ASSERT_TRUE(SetWindowSubclass(main, AnswerUICalls, 7, 0));
  PagePtr page = NewPage();
  HWND zone = page->zone;
  ASSERT_TRUE(IsWindow(zone));
  std::atomic<bool> done{false};
  std::thread other([&done, held = std::move(page)]() mutable {
    held.reset();
    done = true;
  });
  MSG msg;
  for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 10000;) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
  other.join();
  EXPECT_TRUE(done);
  EXPECT_FALSE(IsWindow(zone));
  RemoveWindowSubclass(main, AnswerUICalls, 7);
}
