// The window object's dialogs in the real program, answered by the test as a user would.
#include "app/script/window/dialog_answers.hpp"
#include "core/text/strings.hpp"
#include "resources/core/dialog_ids.h"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
typedef std::vector<std::string> Lines;

// Controls of the system's explorer-style file dialog.
constexpr int kFileNameBox = 0x47C;  // cmb13
constexpr int kFilterBox = 0x470;    // cmb1

// Types a name into the file name box and confirms. The text goes to the edit inside the combo
// box, or to the control itself if there is no such edit. The system carries WM_SETTEXT text over
// to the other process, and sending it rather than posting it puts the text in place before OK is
// pressed.
void ChooseFile(HWND dialog, const std::wstring& name) {
  HWND edit = FindDescendant(dialog, kFileNameBox, L"Edit");
  SendMessageW(edit ? edit : GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  Press(dialog, IDOK);
}

}  // namespace

// Checks the helpers that build the filter text, shape a file dialog's answer and pick an owner
// window, with no dialog shown.
TEST(DialogAnswers, FilterTextPathsAndOwner) {
  EXPECT_EQ(FilterText({}), L"");
  EXPECT_EQ(FilterText({{L"Text", L"*.txt"}, {L"All", L"*.*"}}), L"Text|*.txt|All|*.*");
  // A drive root already ends in a backslash and must not get a second one.
  EXPECT_EQ(JoinPath(L"C:\\", L"a.txt"), L"C:\\a.txt");
  EXPECT_EQ(JoinPath(L"C:\\docs", L"a.txt"), L"C:\\docs\\a.txt");
  typedef std::vector<std::wstring> Paths;
  typedef std::pair<Paths, int> PathsAndFilter;
  typedef std::pair<std::wstring, int> PathAndFilter;
  // Several files come as the folder followed by the bare names, so "C:\|a.txt|b.txt" becomes two
  // full paths. The filter number counts from 1 in the dialog and from 0 in the answer: 2 becomes
  // 1.
  morvi_any several = ShapeFileAnswer(L"C:\\|a.txt|b.txt", true, true, 2);
  EXPECT_EQ(any_cast<PathsAndFilter>(several), (std::make_pair(Paths{L"C:\\a.txt", L"C:\\b.txt"}, 1)));
  // One file comes as a full path without a folder part, but is still a list when several were
  // allowed. The type held in the answer follows the two flags: list or single path, alone or
  // paired with the filter.
  EXPECT_EQ(any_cast<Paths>(ShapeFileAnswer(L"C:\\docs\\a.txt", true, false, 0)), Paths{L"C:\\docs\\a.txt"});
  EXPECT_EQ(any_cast<std::wstring>(ShapeFileAnswer(L"C:\\a.txt", false, false, 1)), L"C:\\a.txt");
  EXPECT_EQ(any_cast<PathAndFilter>(ShapeFileAnswer(L"C:\\a.txt", false, true, 1)),
            (std::make_pair(std::wstring(L"C:\\a.txt"), 0)));
  // No text gives an empty answer, neither an empty list nor a pair, whatever the flags say.
  EXPECT_TRUE(ShapeFileAnswer(L"", true, true, 1).empty());
  // A window of another thread never owns the box.
  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(OwnWindowOr(desktop, GetCurrentThreadId() + 1, nullptr), nullptr);
  // Without a window the third argument is given back; the desktop is just a handle that isn't
  // null and can be recognised.
  EXPECT_EQ(OwnWindowOr(nullptr, GetCurrentThreadId(), desktop), desktop);
}

// Message boxes: captions (the default ones translated), icons, owner, buttons and results; wrong
// arguments show nothing.
TEST(ScriptDialogs, MessageBoxesAndConfirmations) {
  ScriptRun run(L"MvBox");
  // Written before Start, so that the translations are there when the program comes up. They
  // replace the default captions; a caption given by the script is shown as it is.
  ASSERT_TRUE(WriteBytes(run.copy.dir + L"\\" + run.copy.name + L"-english.lng",
                         "Info=Auskunft\nWarning!=Achtung!\nQuestion=Frage\n"));
  ASSERT_TRUE(
      run.Start("attempt(lambda: window.messageBox('m', 'Mb', '33'))\n"
                "attempt(lambda: window.alert(text='x'))\n"
                "out(window.alert('hello'))\n"
                "out(window.alert('hello', ''))\n"
                "out(window.alert('hello', None))\n"
                "out(window.warning('careful'))\n"
                "out(window.confirm('sure?'))\n"
                "out(window.confirm('sure?', 'Really'))\n"
                "out(window.messageBox('m', 'Mb', 33))\n"
                "out(window.messageBox('m', '', (1 << 32) + 33))\n"));
  Lines first = run.Answers(2);
  ASSERT_GE(first.size(), 2u);
  // The two wrong calls are a str where the flags are an int, and a keyword that alert() doesn't
  // take. Neither shows a box, so both answers come before the first click.
  EXPECT_EQ(first[0], "TypeError: \"int\" expected, got str");
  EXPECT_EQ(first[1].rfind("TypeError: ", 0), 0u) << first[1];
  // Icons as the test extension tells them inside the program.
  enum { kInformation = 1, kStop = 2, kWarning = 3, kQuestion = 4 };
  // One box: the caption to find it by, the icon it must show, the button the test clicks and the
  // text of what the script then gets.
  struct Step {
    const wchar_t* title;
    DWORD icon;
    int button;
    const char* answer;
  };
  // The rows follow the script's out() calls in order. An empty caption gives alert() its default
  // one, while None is shown as the text "None"; messageBox() keeps an empty caption. In the last
  // row (1 << 32) + 33 is cut to its low 32 bits, 33, which is the question icon (32) with OK and
  // Cancel (1).
  const Step steps[] = {{L"Auskunft", kInformation, IDOK, "None"}, {L"Auskunft", kInformation, IDOK, "None"},
                        {L"None", kInformation, IDOK, "None"},     {L"Achtung!", kStop, IDOK, "None"},
                        {L"Frage", kWarning, IDYES, "True"},       {L"Really", kWarning, IDNO, "False"},
                        {L"Mb", kQuestion, IDCANCEL, "2"},         {L"", kQuestion, IDOK, "1"}};
  // The two errors are already counted, so the first box has answer 3.
  size_t count = 2;
  for (const Step& step : steps) {
    HWND box = run.Dialog(step.title);
    ASSERT_NE(box, nullptr) << WideToUtf8(step.title);
    EXPECT_EQ(GetWindow(box, GW_OWNER), run.program.window()) << "owned by the program's own window";
    wchar_t handle[16];
    // The handle travels as hexadecimal text. Window handles have just 32 significant bits, so the
    // cast loses nothing, and eight digits fit the buffer.
    swprintf(handle, 16, L"%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(box)));
    EXPECT_EQ(RunInProgram(run.program, "TestExtensionDialogIcon", handle), step.icon) << WideToUtf8(step.title);
    Click(box, step.button);
    Lines answers = run.Answers(++count);
    ASSERT_EQ(answers.size(), count) << WideToUtf8(step.title);
    EXPECT_EQ(answers.back(), step.answer) << WideToUtf8(step.title);
    // The first two boxes have the same caption; the next search must not find the old one.
    ASSERT_TRUE(run.Gone(box));
  }
  EXPECT_EQ(run.program.Close(), 0);
}

// prompt, choice and chooseFolder: initial texts and selection, confirmed and cancelled
// answers, a str as the options.
TEST(ScriptDialogs, PromptChoiceAndFolder) {
  ScriptRun run(L"MvAsk");
  ASSERT_TRUE(
      run.Start("attempt(lambda: window.choice('Pick', 'Choose', 5))\n"
                "out(window.prompt('Name:', 'Ask', text='abc', list=['one', 'two']))\n"
                "out(window.prompt(title='Ask', prompt='Name:'))\n"
                "out(window.choice('Pick', 'Choose', ['a', 'b', 'c'], 1))\n"
                "out(window.choice('Pick', 'Choose', ['a', 'b', 'c'], initialSelection=1))\n"
                "out(window.choice('Pick', 'Letters', 'xyz'))\n"
                "attempt(lambda: window.chooseFolder(showFiles='yes'))\n"
                "out(window.chooseFolder(title='Where to?'))\n"));
  Lines answers = run.Answers(1);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers[0], "TypeError: sequence expected, got int");

  HWND ask = run.Dialog(L"Ask");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ItemText(ask, IDC_DIALOG_PROMPT), L"Name:");
  // The list argument fills the drop-down part of the field, while text='abc' is what stands in it
  // and comes back on OK.
  EXPECT_EQ(SendBounded(GetDlgItem(ask, IDC_DIALOG_FIELD), CB_GETCOUNT), 2);
  Click(ask, IDOK);
  EXPECT_EQ(run.Answer(2), "'abc'");
  ASSERT_TRUE(run.Gone(ask));
  ask = run.Dialog(L"Ask");
  ASSERT_NE(ask, nullptr);
  Click(ask, IDOK);  // confirmed empty: like a cancel
  EXPECT_EQ(run.Answer(3), "None");
  ASSERT_TRUE(run.Gone(ask));

  HWND choose = run.Dialog(L"Choose");
  ASSERT_NE(choose, nullptr);
  HWND list = GetDlgItem(choose, IDC_DIALOG_FIELD);
  EXPECT_EQ(SendBounded(list, LB_GETCURSEL), 1) << "starts on the second option";
  // LB_SETCURSEL sends the dialog no LBN_SELCHANGE, so the answer 2 has to come from reading the
  // list when the dialog is confirmed.
  SendBounded(list, LB_SETCURSEL, 2);
  Click(choose, IDOK);
  EXPECT_EQ(run.Answer(4), "2");
  ASSERT_TRUE(run.Gone(choose));
  choose = run.Dialog(L"Choose");
  ASSERT_NE(choose, nullptr);
  Click(choose, IDCANCEL);
  // A cancel gives -1 even though the second option was selected at the start; 0 would be the
  // first option.
  EXPECT_EQ(run.Answer(5), "-1");
  ASSERT_TRUE(run.Gone(choose));

  HWND letters = run.Dialog(L"Letters");
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(SendBounded(GetDlgItem(letters, IDC_DIALOG_FIELD), LB_GETCOUNT), 3) << "one option per letter";
  Click(letters, IDOK);
  // Without an initial selection the list starts on the first option, so a bare OK gives 0.
  EXPECT_EQ(run.Answer(6), "0");

  EXPECT_EQ(run.Answer(7), "TypeError: \"bool\" expected, got str");
  HWND folder = nullptr;
  // The title argument appears in a control inside this dialog, so the search looks through the
  // contents of each open dialog instead of asking for a caption.
  ASSERT_TRUE(WaitFor([&] {
    for (HWND dialog : run.program.Dialogs())
      if (DescendantWithText(dialog, L"Where to?")) folder = dialog;
    return folder != nullptr;
  })) << "the folder dialog shows the title above its tree";
  Press(folder, IDCANCEL);
  EXPECT_EQ(run.Answer(8), "None");
  EXPECT_EQ(run.program.Close(), 0);
}

// File dialogs: two filter pairs starting on the second, several files as full paths, a save
// dialog that never gives a list, a malformed filter, a cancel.
TEST(ScriptDialogs, FileDialogs) {
  ScriptRun run(L"MvFile");
  // Files for the open dialogs to pick. The save dialog's new.txt isn't created here.
  ASSERT_TRUE(WriteBytes(run.dir + L"\\b.txt", "b"));
  ASSERT_TRUE(WriteBytes(run.dir + L"\\c.txt", "c"));
  ASSERT_TRUE(
      run.Start("attempt(lambda: window.openDialog(filters=[('Text', '*.txt'), 'Text']))\n"
                "out(window.openDialog(title='Pick', filters=[('Text', '*.txt'), ('All', '*.*')], "
                "initialFilter=2))\n"
                "out(window.openDialog(title='Several', multiple=True))\n"
                "out(window.saveDialog(title='Save', multiple=True))\n"
                "out(window.openDialog(title='Empty filters', filters=[]))\n"
                "out(window.openDialog(title='Gone'))\n"));
  Lines answers = run.Answers(1);
  ASSERT_FALSE(answers.empty());
  // Each filter must be a pair. The second entry is a bare str, which is refused before a dialog
  // is shown.
  EXPECT_EQ(answers[0], "TypeError: sequence of size 2 expected, got str");

  HWND pick = run.Dialog(L"Pick");
  ASSERT_NE(pick, nullptr);
  // initialFilter counts from 1 and the combo box from 0, so 2 shows as 1. The answer counts from
  // 0 too, and has its filter part because filters were given.
  EXPECT_EQ(SendBounded(GetDlgItem(pick, kFilterBox), CB_GETCURSEL), 1) << "starts on the second filter";
  ChooseFile(pick, run.dir + L"\\b.txt");
  EXPECT_EQ(run.Answer(2), "(" + Repr(run.dir + L"\\b.txt") + ", 1)");

  HWND several = run.Dialog(L"Several");
  ASSERT_NE(several, nullptr);
  // Confirming a folder's name opens it and leaves the dialog up. The quoted names that follow
  // have no path and are looked up in the folder shown, so this has to come first, with a pause
  // for the dialog to change folder.
  ChooseFile(several, run.dir);  // into the folder first
  Sleep(500);
  ChooseFile(several, L"\"b.txt\" \"c.txt\"");
  EXPECT_EQ(run.Answer(3), "[" + Repr(run.dir + L"\\b.txt") + ", " + Repr(run.dir + L"\\c.txt") + "]");

  HWND save = run.Dialog(L"Save");
  ASSERT_NE(save, nullptr);
  ChooseFile(save, run.dir + L"\\new.txt");
  // A plain path, not a list, although multiple=True was given.
  EXPECT_EQ(run.Answer(4), Repr(run.dir + L"\\new.txt"));

  HWND empty = run.Dialog(L"Empty filters");
  ASSERT_NE(empty, nullptr);
  ChooseFile(empty, run.dir + L"\\c.txt");
  // An empty filter list counts as none: the answer is a bare path without a filter number.
  EXPECT_EQ(run.Answer(5), Repr(run.dir + L"\\c.txt"));

  HWND gone = run.Dialog(L"Gone");
  ASSERT_NE(gone, nullptr);
  Press(gone, IDCANCEL);
  EXPECT_EQ(run.Answer(6), "None");
  EXPECT_EQ(run.program.Close(), 0);
}

// A box opened on the UI thread (here from a timer) lets go of the interpreter lock while it is
// up: a worker thread of the script counts to its end while each box is still open (the close
// question of a page closed from the timer too), and the box's answer comes back to the timer's
// callable once the user has closed it.
TEST(ScriptDialogs, BoxesOnTheUIThreadLetOtherThreadsRun) {
  ScriptRun run(L"MvUiBox");
  // show() releases the semaphore just before it opens a box, which lets the worker count to 20 in
  // steps of 5 ms. A box that kept the interpreter lock would hold up the worker, and its line
  // would not arrive while the box is open. The next box is started by a new timer once the answer
  // is written.
  ASSERT_TRUE(run.Start(R"PY(import threading
kinds = [('alert', lambda: w.alert('up', 'Box alert')),
         ('warning', lambda: w.warning('up', 'Box warning')),
         ('confirm', lambda: w.confirm('up', 'Box confirm')),
         ('messageBox', lambda: w.messageBox('up', 'Box messageBox', 1)),
         ('prompt', lambda: w.prompt('up', 'Box prompt')),
         ('choice', lambda: w.choice('up', 'Box choice', ['a', 'b'])),
         ('openDialog', lambda: w.openDialog(title='Box openDialog')),
         ('taskDialog', lambda: w.taskDialog(title='Box taskDialog', heading='up')),
         ('close', lambda: q.close())]
q = w.new()
q.text = 'unsaved'
q.modified = True
q.name = 'Box close'  # the close question bears the page's name
shown = threading.Semaphore(0)
def worker():
    for name, _ in kinds:
        shown.acquire(timeout=30)
        n = 0
        while n < 20:
            n += 1
            time.sleep(0.005)
        out(('counted', name, n))
threading.Thread(target=worker, daemon=True).start()
def show(i):
    name, box = kinds[i]
    shown.release()
    out((name, box(), morvix.isUIThread()))
    if i + 1 < len(kinds): timer(lambda: show(i + 1), 1, 0)
timer(lambda: show(0), 1, 0)
wait('end')
)PY"));
  struct Box {
    const char* name;
    int button;
    bool pressed;  // a file or task dialog (its button's click), else a message box (a click)
    const char* answer;
  };
  // Has to keep the order of kinds in the script, as both threads and this loop go through the
  // boxes in step.
  const Box boxes[] = {{"alert", IDOK, false, "None"},         {"warning", IDOK, false, "None"},
                       {"confirm", IDNO, false, "False"},      {"messageBox", IDCANCEL, false, "2"},
                       {"prompt", IDCANCEL, false, "None"},    {"choice", IDCANCEL, false, "-1"},
                       {"openDialog", IDCANCEL, true, "None"}, {"taskDialog", IDOK, true, "(1, 0, 0)"},
                       {"close", 1001, false, "None"}};  // the page's close question: Don't save
  // Each box makes two answers: the worker's count, then the box's result. For alert these are 1
  // and 2, for warning 3 and 4, and for close 17 and 18.
  size_t count = 0;
  for (const Box& box : boxes) {
    std::string name = box.name;
    HWND dialog = run.Dialog(L"Box " + Utf8ToWide(box.name));
    ASSERT_NE(dialog, nullptr) << name;
    // Has to be read before the button is pressed, or it would not show that the count ended with
    // the box open.
    EXPECT_EQ(run.Answer(++count), "('counted', '" + name + "', 20)");
    EXPECT_TRUE(IsWindowVisible(dialog)) << name << ": the worker counted while the box was up";
    if (box.pressed)
      Press(dialog, box.button);
    else
      Click(dialog, box.button);
    // The True at the end tells that the callable is still on the UI thread after the box has
    // closed.
    EXPECT_EQ(run.Answer(++count), "('" + name + "', " + box.answer + ", True)");
    ASSERT_TRUE(run.Gone(dialog)) << name;
  }
  EXPECT_EQ(run.program.TabCount(), 1) << "the page closed without its text saved";
  // Lets the script past its last wait(), so that it can finish before its failures are read.
  run.Signal("end");
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
