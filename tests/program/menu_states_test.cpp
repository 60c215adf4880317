// The menu bar of the real editor follows the current page: what a script reads of its items
// with and without a page is what the availability table decides.
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

TEST(MenuStates, ScriptsReadThePagesCommandsGreyedWithoutAPage) {
  ScriptRun run(L"MvMenuStates");
  ASSERT_TRUE(run.Start(R"PY(
m = w.menus
def states():
    return (m.file.save.enabled, m.file.saveAs.enabled, m.file.close.enabled, m.edit.find.enabled,
            m.edit.undo.enabled, m.format[0].enabled, m.format[3].enabled, m.file.open.enabled)
check('a page', states(), (True,) * 8)
w.curPage.close()
check('no page left', w.pageCount, 0)
check('no page', states(), (False, False, False, False, False, False, True, True))
w.new()
check('a page again', states(), (True,) * 8)
)PY"));
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
