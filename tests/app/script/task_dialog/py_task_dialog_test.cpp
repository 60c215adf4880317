// Task dialogs from scripts in the real program: plain, followed by a callable, with progress.
#include "app/script/task_dialog/task_dialog_values.hpp"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
// One string for each out() or attempt() of a script, in the order the script reached them.
// Answer(n) counts from 1 over the whole run, so a call added to or taken out of a script shifts
// the number in the checks that follow it.
typedef std::vector<std::string> Lines;

// The dialog's default button (what Enter presses).
int DefaultId(HWND dialog) { return LOWORD(SendBounded(dialog, DM_GETDEFID)); }

// Reads the position from the progress control itself, a direct child of the dialog. -1 means that
// there is no bar yet; it can't be mistaken for a position, as those run from 0 to 1000.
int ProgressOf(HWND dialog) {
  HWND bar = FindWindowExW(dialog, nullptr, PROGRESS_CLASSW, nullptr);
  return bar ? static_cast<int>(SendBounded(bar, PBM_GETPOS)) : -1;
}
}  // namespace

// Checks the plain conversions between script values and the system's numbers, with no dialog
// shown. The dialog tests below rest on the same numbering.
TEST(TaskDialogValues, AnswersPositionsIconsAndFlags) {
  // Custom buttons have ids from 1000 up in list order, so 1001 answers as index 1. Ids of common
  // buttons pass through as they are, except IDCANCEL, which becomes -1.
  EXPECT_EQ(ButtonAnswer(1001), 1);
  EXPECT_EQ(ButtonAnswer(IDCANCEL), -1);
  EXPECT_EQ(ButtonAnswer(IDYES), IDYES);
  EXPECT_EQ(ButtonAnswer(0), 0);
  // Radio buttons count from 2000 in the same way; a number below that comes back unchanged.
  EXPECT_EQ(RadioAnswer(2002), 2);
  EXPECT_EQ(RadioAnswer(1), 1);
  // A fraction is scaled to 0..1000: 0.25 gives 250, and 0.0005 gives 0.5, which rounds up to 1.
  EXPECT_EQ(ProgressPosition(0.25), 250);
  EXPECT_EQ(ProgressPosition(0.0005), 1) << "halves away from zero";
  // Converting a double that doesn't fit an int is undefined in C++, so the limits have to apply
  // before the conversion. NaN compares false with every number and needs an answer of its own, 0.
  EXPECT_EQ(ProgressPosition(1e300), 1000);
  EXPECT_EQ(ProgressPosition(-3.0), 0);
  EXPECT_EQ(ProgressPosition(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ProgressPosition(std::numeric_limits<double>::infinity()), 1000);
  EXPECT_EQ(MainIcon(L"none"), nullptr);
  EXPECT_EQ(MainIcon(L"warning"), TD_WARNING_ICON);
  EXPECT_EQ(MainIcon(L"info"), TD_INFORMATION_ICON);
  EXPECT_EQ(MainIcon(L"shield"), TD_SHIELD_ICON);
  // A name that matches none gives the error icon, not an empty one; only "none" spelled exactly
  // so was seen above to give no icon.
  EXPECT_EQ(MainIcon(L"Warning"), TD_ERROR_ICON) << "names are compared exactly";
  TaskDialogOptions options;
  // 0x1008 is TDF_ALLOW_DIALOG_CANCELLATION (0x8), which lets the close box work without a Cancel
  // button, with TDF_POSITION_RELATIVE_TO_WINDOW (0x1000).
  EXPECT_EQ(TaskDialogFlags(options), 0x1008u);
  options.checked = options.progressBar = true;
  // The checked box adds 0x100. The progress bar adds 0xA00, which is the bar (0x200) and the
  // callback timer (0x800), the tick on which a running dialog can take up changes.
  EXPECT_EQ(TaskDialogFlags(options), 0x1008u | 0x100u | 0xA00u);
}

// Plain dialogs: the default OK and the close box, custom buttons with a default, common buttons,
// radio buttons and the check box.
TEST(ScriptTaskDialogs, PlainAnswers) {
  ScriptRun run(L"MvTask");
  ASSERT_TRUE(
      run.Start("attempt(lambda: window.taskDialog('positional'))\n"
                "attempt(lambda: window.taskDialog(title='T', heading=None))\n"
                "attempt(lambda: window.taskDialog(title='T', callback=5))\n"
                "out(window.taskDialog(title='Plain', heading='Only'))\n"
                "out(window.taskDialog(title='Plain', heading='Only'))\n"
                "out(window.taskDialog(title='Custom', buttons=['First', 'Second'], defaultButton=1))\n"
                "out(window.taskDialog(title='Common', buttons=6, defaultButton=7))\n"
                "out(window.taskDialog(title='Choices', radioButtons=['a', 'b', 'c'], "
                "defaultRadioButton=2, checkbox='Remember', checked=True))\n"
                "out(window.taskDialog(title='Letters', buttons='xy', icon='Warning'))\n"));
  // The three wrong calls raise before a dialog appears, so their answers arrive with nothing
  // pressed.
  Lines answers = run.Answers(3);
  ASSERT_EQ(answers.size(), 3u);
  // rfind(text, 0) == 0 means "starts with"; the rest of the message is left open.
  EXPECT_EQ(answers[0].rfind("TypeError: ", 0), 0u) << answers[0];
  EXPECT_EQ(answers[1].rfind("TypeError: ", 0), 0u) << answers[1];
  EXPECT_EQ(answers[2], "TypeError: object is not callable");

  HWND plain = run.Dialog(L"Plain");
  ASSERT_NE(plain, nullptr);
  Press(plain, IDOK);
  // The answer is (button, radio button, check box). OK is 1, and the two parts the dialog doesn't
  // have stay 0.
  EXPECT_EQ(run.Answer(4), "(1, 0, 0)");
  // The next dialog has the same title. Without this wait the search could find the one that is
  // just closing.
  ASSERT_TRUE(run.Gone(plain));
  plain = run.Dialog(L"Plain");
  ASSERT_NE(plain, nullptr);
  // The close box; Escape takes the same way on Windows, but Wine's task dialog ignores Escape
  // unless it has a Cancel button of its own.
  PostMessageW(plain, WM_CLOSE, 0, 0);
  EXPECT_EQ(run.Answer(5), "(-1, 0, 0)");

  HWND custom = run.Dialog(L"Custom");
  ASSERT_NE(custom, nullptr);
  // For custom buttons defaultButton is an index: 1 is the second button, id 1001.
  EXPECT_TRUE(WaitFor([&] { return DefaultId(custom) == 1001; })) << "the second button is the default";
  Press(custom, 1000);
  EXPECT_EQ(run.Answer(6), "(0, 0, 0)");

  HWND common = run.Dialog(L"Common");
  ASSERT_NE(common, nullptr);
  // For common buttons defaultButton is an id, 7 for IDNO. buttons=6 is a mask: Yes (2) and No
  // (4).
  EXPECT_TRUE(WaitFor([&] { return DefaultId(common) == IDNO; })) << "No is the default";
  Press(common, IDYES);
  EXPECT_EQ(run.Answer(7), "(6, 0, 0)");

  HWND choices = run.Dialog(L"Choices");
  ASSERT_NE(choices, nullptr);
  HWND third = DescendantWithText(choices, L"c");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(SendBounded(third, BM_GETCHECK), BST_CHECKED) << "starts on the third radio button";
  // Moves the choice from the third radio button to the first, so the middle 0 of the answer comes
  // from the click and not from the default. The check box isn't touched and keeps its starting 1.
  ClickTaskRadio(choices, 2000);
  Press(choices, IDOK);
  EXPECT_EQ(run.Answer(8), "(1, 0, 1)");

  HWND letters = run.Dialog(L"Letters");
  ASSERT_NE(letters, nullptr);
  EXPECT_NE(DescendantWithText(letters, L"x"), nullptr) << "one custom button per character";
  EXPECT_NE(DescendantWithText(letters, L"y"), nullptr);
  // A str is taken as a sequence: 'x' gets id 1000 and 'y' 1001, hence index 1. The unknown icon
  // name 'Warning' raises nothing.
  Press(letters, 1001);
  EXPECT_EQ(run.Answer(9), "(1, 0, 0)");
  EXPECT_EQ(run.program.Close(), 0);
}

// A callable follows the dialog: the ids of radio buttons, the check box and the details,
// and a button click that closes only when the callable gives True.
TEST(ScriptTaskDialogs, CallableHearsEveryActionAndDecidesTheClose) {
  ScriptRun run(L"MvFollow");
  ASSERT_TRUE(
      run.Start("heard = []\n"
                "def follow(d, id):\n"
                "  heard.append(id)\n"
                "  if id == 1 and heard.count(1) == 1: return None\n"
                "  return True\n"
                "out(window.taskDialog(title='Follow', text='body', radioButtons=['a', 'b'], "
                "checkbox='Check', details='More text', expandButtonText='Show', "
                "collapseButtonText='Hide', callback=follow))\n"
                "out(heard)\n"));
  HWND dialog = run.Dialog(L"Follow");
  ASSERT_NE(dialog, nullptr);
  ClickTaskRadio(dialog, 2001);
  // The check box reports 3000 plus its new state, so on and off again are heard as 3001 and 3000.
  ClickTaskCheckbox(dialog, true);
  ClickTaskCheckbox(dialog, false);
  HWND expando = nullptr;
  // The details button is found by its text, which changes from Show to Hide once opened. The
  // click is posted, so waiting for Hide makes sure the details are open before OK is pressed.
  ASSERT_TRUE(WaitFor([&] { return (expando = DescendantWithText(dialog, L"Show")) != nullptr; }));
  PostMessageW(expando, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForDescendantText(dialog, L"Hide"));
  Press(dialog, IDOK);
  // Staying open gives no event to wait for. Half a second gives a wrongly accepted click time to
  // close the dialog before the look at it.
  Sleep(500);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "None keeps the dialog open";
  // The id 1 is now heard for the second time, so the callable returns True and the dialog closes.
  Press(dialog, IDOK);
  Lines answers = run.Answers(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "(1, 1, 0)");
  // 2000 first: at creation the dialog tells of its default radio button.
  EXPECT_EQ(answers[1], "[2000, 2001, 3001, 3000, 3003, 1, 1]");
  EXPECT_EQ(run.program.Close(), 0);
}

// A progress dialog driven from the script thread: value (clamped), heading, a float-only
// value, close(); an object the script drops while its dialog runs; SystemError on the UI
// thread.
TEST(ScriptTaskDialogs, ProgressFromTheScriptThread) {
  ScriptRun run(L"MvProgress");
  // With progressBar the call returns an object while the dialog is still up, and the script goes
  // on. Each wait() in the script holds it until the test sends the signal of that name.
  ASSERT_TRUE(
      run.Start("d = window.taskDialog(title='Progress', heading='Working', progressBar=True, buttons=['Stop', 'Go'], "
                "radioButtons=['r0', 'r1'])\n"
                "out((type(d).__name__, d.closed, d.buttonClicked, d.radioChecked, d.title))\n"
                "attempt(lambda: setattr(d, 'value', 1))\n"
                "attempt(lambda: setattr(d, 'closed', True))\n"
                "d.value = 0.25\n"
                "d.heading = 'Half way'\n"
                "out(d.heading)\n"
                "wait('quarter')\n"
                "d.value = float('nan')\n"
                "wait('nan')\n"
                "d.value = 1e300\n"
                "wait('huge')\n"
                "d.enableButton(1, False)\n"
                "d.enableRadioButton(0, False)\n"
                "d.radioChecked = 1\n"
                "d.title = 'Renamed'\n"
                "del d.heading\n"
                "out((d.radioChecked, d.title, d.heading))\n"
                "wait('changed')\n"
                "d.close()\n"
                "for i in range(1000):\n"
                "  if d.closed: break\n"
                "  time.sleep(0.01)\n"
                "out((d.closed, d.buttonClicked, d.title))\n"
                "d = window.taskDialog(title='Dropped', text='kept alive by the dialog', progressBar=True)\n"
                "del d\n"
                "import gc; gc.collect()\n"
                "out('dropped')\n"
                "wait('closed')\n"
                "errors = []\n"
                "def onUI():\n"
                "  try: window.taskDialog(title='Never', progressBar=True)\n"
                "  except SystemError as e: errors.append(str(e))\n"
                "timer(onUI, 10, 0)\n"
                "for i in range(1000):\n"
                "  if errors: break\n"
                "  time.sleep(0.01)\n"
                "out(errors)\n"));
  Lines answers = run.Answers(4);
  ASSERT_GE(answers.size(), 4u);
  // While the dialog is open no button counts as clicked, so buttonClicked is 0; radioChecked 0 is
  // the first radio button.
  EXPECT_EQ(answers[0], "('TaskDialog', False, 0, 0, 'Progress')");
  EXPECT_EQ(answers[1], "TypeError: \"float\" expected, got int");
  EXPECT_EQ(answers[2].rfind("AttributeError: ", 0), 0u) << answers[2];
  EXPECT_EQ(answers[3], "'Half way'");
  HWND dialog = run.Dialog(L"Progress");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ProgressOf(dialog) == 250; })) << ProgressOf(dialog);
  EXPECT_TRUE(WaitForDescendantText(dialog, L"Half way"));
  // The script holds each value until the test has seen it; otherwise the next one could overwrite
  // it before the bar was read. The positions 250, 0 and 1000 differ from step to step, so each
  // change shows.
  run.Signal("quarter");
  EXPECT_TRUE(WaitFor([&] { return ProgressOf(dialog) == 0; })) << ProgressOf(dialog);
  run.Signal("nan");
  EXPECT_TRUE(WaitFor([&] { return ProgressOf(dialog) == 1000; })) << ProgressOf(dialog);
  run.Signal("huge");
  EXPECT_EQ(run.Answer(5), "(1, 'Renamed', '')");
  HWND go = DescendantWithText(dialog, L"Go"), second = DescendantWithText(dialog, L"r1");
  ASSERT_TRUE(go && second);
  // enableButton takes the index, not the id: 1 is Go.
  EXPECT_FALSE(IsWindowEnabled(go));
  EXPECT_FALSE(IsWindowEnabled(DescendantWithText(dialog, L"r0")));
  EXPECT_TRUE(WaitFor([&] { return SendBounded(second, BM_GETCHECK) == BST_CHECKED; })) << "checked at the next tick";
  EXPECT_EQ(WindowText(dialog), L"Renamed");
  EXPECT_TRUE(WaitFor([&] { return !DescendantWithText(dialog, L"Half way"); })) << "a deleted heading is empty";
  // close() waits behind this signal, as the checks above need the open dialog.
  run.Signal("changed");
  // A dialog closed by close() answers -1, as a cancelled one does, and its title reads as empty
  // from then on.
  EXPECT_EQ(run.Answer(6), "(True, -1, '')");

  EXPECT_EQ(run.Answer(7), "'dropped'");
  HWND dropped = run.Dialog(L"Dropped");
  ASSERT_NE(dropped, nullptr);
  // Leaves the dialog running for a while after its Python object was dropped and collected; it
  // must still take the click on OK.
  Sleep(300);
  Press(dropped, IDOK);
  // Has to be gone here, because the check further down wants no dialog open in the program.
  ASSERT_TRUE(run.Gone(dropped));
  run.Signal("closed");
  // The timer's callable catches the error on the UI thread and puts it in a list, which the
  // script thread polls for about ten seconds and writes out.
  EXPECT_EQ(run.Answer(8),
            "['task dialogs with progress bars must be called from a working thread, not from the main UI "
            "thread.']");
  EXPECT_TRUE(run.program.Dialogs().empty()) << "nothing shown for the UI thread's call";
  EXPECT_EQ(run.program.Close(), 0);
}

// A followed dialog runs on the script thread; while its callable runs there, a timer on the UI
// thread reads the dialog's title. That read must not hold the interpreter lock across its
// message to the busy thread, or neither thread would ever go on.
TEST(ScriptTaskDialogs, UIThreadAsksADialogWhoseCallableIsBusy) {
  ScriptRun run(L"MvBusy");
  ASSERT_TRUE(
      run.Start("followed = []\n"
                "titles = []\n"
                "def follow(d, id):\n"
                "  followed.append(d)\n"
                "  if id == 2001:\n"
                "    for i in range(50): time.sleep(0.01)\n"
                "    out('busy done')\n"
                "  return True\n"
                "def ask():\n"
                "  if followed and not followed[0].closed: titles.append(followed[0].title)\n"
                "asking = timer(ask, 20, 1)\n"
                "out(window.taskDialog(title='Busy', radioButtons=['a', 'b'], callback=follow))\n"
                "untimer(asking)\n"
                "out('Busy' in titles)\n"));
  HWND dialog = run.Dialog(L"Busy");
  ASSERT_NE(dialog, nullptr);
  ClickTaskRadio(dialog, 2000);
  // Some ten ticks of the 20 ms timer, in which the title is also read while the callable is idle.
  Sleep(200);
  // This id keeps the callable busy for at least 50 * 10 ms, long enough for the timer to ask for
  // the title in the middle of it. 'busy done' arrives only if the script thread got the lock
  // back.
  ClickTaskRadio(dialog, 2001);
  EXPECT_EQ(run.Answer(1), "'busy done'");
  Press(dialog, IDOK);
  EXPECT_EQ(run.Answer(2), "(1, 1, 0)");
  // At least one read from the UI thread brought back the real title.
  EXPECT_EQ(run.Answer(3), "True");
  EXPECT_EQ(run.program.Close(), 0);
}
