// Popup menus of scripts in the real program. A popup menu closes when another window takes
// the focus, so these run with the program tests, alone.
#include "tests/support/dialog_driver.hpp"
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

namespace {
// The program's visible popup menu (class "#32768"), within the timeout.
HWND PopupMenu(const MorviProgram& program) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(menu, &process);
      if (process == program.processId() && IsWindowVisible(menu)) found = menu;
    }
    return found != nullptr;
  });
  return found;
}
}  // namespace

// Popup menus chosen and dismissed, and a repeating timer that keeps firing on the UI thread
// while a dialog of the script is open.
TEST(ScriptPopupMenus, ChosenOrDismissedWhileATimerKeepsFiring) {
  ScriptRun run(L"MvPopup");
  ASSERT_TRUE(
      run.Start("out(window.showPopupMenu([]))\n"
                "out(window.showPopupMenu(['one', 'two']))\n"
                "out(window.showPopupMenu(['one', 'two']))\n"
                "ticks = []\n"
                "ticking = timer(lambda: ticks.append(1), 50, 1)\n"
                "out(ticking > 0)\n"
                "time.sleep(0.3)\n"
                "before = len(ticks)\n"
                "window.alert('ticking', 'Ticking')\n"
                "untimer(ticking)\n"
                "out(len(ticks) - before >= 5)\n"));
  EXPECT_EQ(run.Answer(1), "-1");
  HWND menu = PopupMenu(run.program);
  ASSERT_NE(menu, nullptr);
  for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostKey(menu, key);
  EXPECT_EQ(run.Answer(2), "1");
  ASSERT_TRUE(run.Gone(menu));
  menu = PopupMenu(run.program);
  ASSERT_NE(menu, nullptr);
  PostKey(menu, VK_ESCAPE);
  EXPECT_EQ(run.Answer(3), "-1");
  EXPECT_EQ(run.Answer(4), "True");

  HWND box = run.Dialog(L"Ticking");
  ASSERT_NE(box, nullptr);
  Sleep(1500);
  Click(box, IDOK);
  EXPECT_EQ(run.Answer(5), "True") << "the timer fired while the box was open";
  EXPECT_EQ(run.program.Close(), 0);
}

// A popup menu opened on the UI thread (from a timer) lets go of the interpreter lock while it
// is up: a worker thread of the script counts to its end before the menu is dismissed.
TEST(ScriptPopupMenus, OnTheUIThreadOtherThreadsRunWhileItIsUp) {
  ScriptRun run(L"MvPopUi");
  ASSERT_TRUE(
      run.Start("import threading\n"
                "shown = threading.Event()\n"
                "def worker():\n"
                "    shown.wait(30)\n"
                "    n = 0\n"
                "    while n < 20:\n"
                "        n += 1\n"
                "        time.sleep(0.005)\n"
                "    out(('counted', n))\n"
                "threading.Thread(target=worker, daemon=True).start()\n"
                "def show():\n"
                "    shown.set()\n"
                "    out((window.showPopupMenu(['one', 'two']), morvix.isUIThread()))\n"
                "timer(show, 1, 0)\n"
                "wait('end')\n"));
  HWND menu = PopupMenu(run.program);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(run.Answer(1), "('counted', 20)");
  EXPECT_TRUE(IsWindowVisible(menu)) << "the worker counted while the menu was up";
  PostKey(menu, VK_ESCAPE);
  EXPECT_EQ(run.Answer(2), "(-1, True)");
  run.Signal("end");
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
