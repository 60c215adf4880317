// Task dialogs from scripts leave the editor as they found it, however they end: a progress
// dialog is owned by the main window and modal to it for its whole life, and afterwards the
// main window takes input again, the focus is back in the page and its shortcuts work, with real
// keys, also when the dialog's callable raised (and the error brought the console up).
#include "tests/support/script_run.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
struct DialogCase {
  const char* name;
  const char* script;  // shows a dialog titled "Busy" once the test signals "go"
  bool modal;          // owned by the main window, which takes no input while it is up
  bool keyCloses;      // Enter closes it (else the test signals "close" to the script)
};

class DialogState : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogState, LeavesTheFocusTheShortcutsAndTheWindowAsTheyWere) {
  const DialogCase& c = GetParam();
  ScriptRun run(L"MvState");
  std::wstring file = run.dir + L"\\kept.txt";
  ASSERT_TRUE(WriteBytes(file, "text\r\n"));
  ASSERT_TRUE(run.Start(std::string("wait('go')\n") + c.script, {L"/configfile=-", file}));
  MorviProgram& program = run.program;
  HWND main = program.window();
  program.Key('A');  // the page is modified, and the main window in front with the focus in it
  ASSERT_TRUE(WaitFor([&] { return program.ZoneText() == L"atext\r\n"; }));
  run.Signal("go");
  HWND dialog = run.Dialog(L"Busy");
  ASSERT_NE(nullptr, dialog);
  if (c.modal) {
    EXPECT_EQ(main, GetWindow(dialog, GW_OWNER));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(main); }));
    // Ctrl+F4 while it is up reaches the dialog, not the page the script works on.
    PressKey(VK_F4, {VK_CONTROL});
    Sleep(300);
    EXPECT_EQ(1, program.TabCount());
    EXPECT_TRUE(IsWindowVisible(dialog));
  }
  if (c.keyCloses) {
    SetForegroundWindow(dialog);
    WaitFor([&] { return GetForegroundWindow() == dialog; }, 2000);
    PressKey(VK_RETURN);
  } else {
    run.Signal("close");
  }
  ASSERT_TRUE(run.Gone(dialog));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }));
  EXPECT_TRUE(WaitFor([&] { return FocusOf(main) == program.zone(); })) << WideToUtf8(ClassName(FocusOf(main)));
  // Ctrl+S to whatever is in front now: the page is saved.
  PressKey('S', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(file) == "atext\r\n"; })) << ReadBytes(file);
  EXPECT_EQ(0, program.Close());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogState,
    testing::Values(DialogCase{"progress_callback_raises",
                               "def cb(d, id): raise RuntimeError('faulty')\n"
                               "d = window.taskDialog(title='Busy', progressBar=True, buttons=['Stop'], callback=cb)\n",
                               true, true},
                    DialogCase{"progress_closed_by_the_script",
                               "d = window.taskDialog(title='Busy', progressBar=True, buttons=['Stop'])\n"
                               "wait('close')\n"
                               "d.close()\n",
                               true, false},
                    DialogCase{"followed_callback_raises",
                               "def cb(d, id): raise RuntimeError('faulty')\n"
                               "window.taskDialog(title='Busy', buttons=['Stop'], callback=cb)\n",
                               false, true}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });
}  // namespace
