// The window object's sounds in the real editor: playSound of a file that is not there (the
// default sound, asynchronously) loads the sound library only then, and beep and messageBeep
// answer as the system calls do.
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

TEST(WindowScript, SoundsLoadTheSoundLibraryOnlyWhenOnePlays) {
  ScriptRun run(L"MvWinSnd");
  ASSERT_TRUE(run.Start(R"PY(
import ctypes
kernel = ctypes.WinDLL('kernel32')
kernel.GetModuleHandleW.restype = ctypes.c_void_p
loaded = lambda: bool(kernel.GetModuleHandleW('winmm.dll'))
check('not loaded at start-up', loaded(), False)
check('playSound', w.playSound(r'DIR\no such sound.wav'), None)
check('loaded by the first sound', loaded(), True)
check('playSound again', w.playSound(r'DIR\no such sound.wav'), None)
check('messageBeep', type(w.messageBeep(0)), int)
raises_('playSound without a file', lambda: w.playSound(), TypeError)
)PY"));
  EXPECT_EQ(run.Failures(), "");
}
