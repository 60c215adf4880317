// window.focus() from a script brings a minimised editor back to the front.
#include "tests/support/program_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

// The script waits for go.txt, which is written only once the window is iconic, so focus() is not
// called before the minimise has taken effect. After 20 seconds the script goes on regardless.
// done.txt shows that the call returned; the last wait allows for a restore that completes a
// little later.
TEST(WindowFocus, RestoresAMinimisedEditor) {
  std::wstring dir = ScratchDir();
  WriteBytes(dir + L"\\run.py", WithDir(R"PY(
import morvix, os, time
end = time.time() + 20
while not os.path.exists(r'DIR\go.txt') and time.time() < end:
    time.sleep(0.02)
morvix.window.focus()
open(r'DIR\done.txt', 'w').write('done')
)PY",
                                        dir));
  ProgramCopy copy{L"MvFocus"};
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + dir + L"\\morvi.ini", L"/run=" + dir + L"\\run.py"}));
  ShowWindowAsync(program.window(), SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(program.window()) != FALSE; }));
  WriteBytes(dir + L"\\go.txt", "go");
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(dir + L"\\done.txt") == "done"; }));
  EXPECT_TRUE(WaitFor([&] { return !IsIconic(program.window()); }));
}
