// The window object's pages, status line, title and timers in the real editor: pages as Page
// objects, window.open of a file already open, timers numbered by kind that fire on the UI
// thread, and the argument errors.
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

// Starts the real editor with a script that checks its own results through the window object; the
// test then expects an empty failure text. The first script opens, creates and closes pages and
// follows the page count, the current page and the pageOpened event, where each step builds on the
// pages the one before left open. The second starts timers and watches on the script thread what
// they record on the UI thread.
TEST(WindowScript, PagesOpenNewStatusAndTitle) {
  ScriptRun run(L"MvWinPg");
  const std::wstring& dir = run.dir;
  WriteBytes(dir + L"\\a.txt", "first\r\n");
  WriteBytes(dir + L"\\b.txt", "second\r\n");
  ASSERT_TRUE(run.Start(R"PY(
files = lambda: [p.file.lower() for p in w.pages]
a, b = r'DIR\a.txt'.lower(), r'DIR\b.txt'.lower()
check('pages', (w.pageCount, len(w.pages), files()), (2, 2, [a, b]))
check('current', w.curPage.file.lower(), a)
check('open of an open file', w.open(r'DIR\b.txt'), None)
check('its tab selected', (w.curPage.file.lower(), w.pageCount), (b, 2))
opened = []
id = w.addEvent('pageOpened', lambda page: opened.append(page))
n = w.open('')
check('open of nothing', (type(n) is morvix.Page, n.file, w.pageCount, opened == [n], n is w.curPage), (True, '', 3, True, True))
n.close()
check('unknown type', (w.new('nosuchtype'), w.pageCount), (None, 2))
m = w.new()
check('new', (opened[-1] is m, m is w.pages[-1]), (True, True))
m.close()
w.removeEvent('pageOpened', id)
w.title = 5
check('title', w.title, '5')
w.status = 'hello'
check('status', w.status, 'hello')
del w.status
check('status deleted', w.status, '')
raises_('open type', lambda: w.open(), TypeError)
)PY",
                        {L"/configfile=" + dir + L"\\morvi.ini", dir + L"\\a.txt", dir + L"\\b.txt"}));
  EXPECT_EQ(run.Failures(), "");
}

// Timeouts and intervals are numbered apart: the first timeout is 32769 (32768 + 1), the first
// interval 1. Clearing goes by number, so clearTimeout() stops an interval too, and an unknown
// number raises nothing. At the end an interval gets 1 again: the cleared number is free, and the
// refused calls took none.
TEST(WindowScript, TimersByKindFireOnTheUIThread) {
  ScriptRun run(L"MvWinTm");
  // Waits up to ten seconds for three ticks, then compares the count 0.3 s after clearing, time
  // enough for many more at 20 ms.
  ASSERT_TRUE(run.Start(R"PY(
fired = []
t = w.setTimeout(lambda: fired.append(('t', morvix.isUIThread())), 20)
i = w.setInterval(lambda: fired.append(('i', morvix.isUIThread())), 20)
check('ids', (t, i), (32769, 1))
ticks = lambda: fired.count(('i', True))
end = time.time() + 10
while ticks() < 3 and time.time() < end:
    time.sleep(0.02)
w.clearTimeout(i)
seen = ticks()
time.sleep(0.3)
check('interval ran and stopped', (seen >= 3, ticks() == seen), (True, True))
check('timeout once', fired.count(('t', True)), 1)
w.clearInterval(12345)
raises_('callable', lambda: w.setTimeout('x', 10), TypeError, 'object is not callable')
raises_('milliseconds', lambda: w.setTimeout(len, '10'), TypeError, '"int" expected, got str')
check('none started', w.setInterval(None, 1000), 1)
)PY",
                        {L"/configfile=" + run.dir + L"\\morvi.ini"}));
  EXPECT_EQ(run.Failures(), "");
}
