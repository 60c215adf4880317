// Hostile and faulty scripts in the real editor, one row each with the smallest script that
// showed the fault: the editor goes on answering, and the user's text is never lost.
#include "core/text/strings.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <functional>

namespace {
// The buttons of the close question, in their order.
const int kSave = 1000, kDontSave = 1001, kCancel = 1002;
const char kOld[] = "old\r\n";

struct Hostile {
  const char* name;
  // The script's body; it ends with out('ready') once its handlers are in place.
  const char* script;
  // Real keys and what must hold afterwards; doc is the page's file, which held kOld.
  std::function<void(ScriptRun& run, const std::wstring& doc)> drive;
};

void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }

bool ZoneModified(const MorviProgram& program) { return SendBounded(program.zone(), EM_GETMODIFY, 0, 0) != 0; }

// The text typed at the start of the page, as the user would.
void TypeAtStart(const MorviProgram& program, const std::wstring& text) {
  SendBounded(program.zone(), EM_SETSEL, 0, 0);
  program.Type(text);
}

// What a script prints as errors goes to the console; this one notes the RecursionError lines
// among the answers.
const char kPrinted[] =
    "class Printed:\n"
    "  line = ''\n"
    "  def write(self, text):\n"
    "    self.line += text\n"
    "    while '\\n' in self.line:\n"
    "      done, self.line = self.line.split('\\n', 1)\n"
    "      if done.startswith('RecursionError'): _write('printed ' + done)\n"
    "  def flush(self): pass\n";

// True once one of the first count answers begins with start.
bool Answered(const ScriptRun& run, size_t count, const std::string& start) {
  std::vector<std::string> answers = run.Answers(count);
  for (const std::string& answer : answers)
    if (answer.rfind(start, 0) == 0) return true;
  for (const std::string& answer : answers) printf("answer: %s\n", answer.c_str());
  return false;
}

// Every message the program had been sent or posted before this call has been handled, save
// those a modal loop still holds.
void Settle(const MorviProgram& program) {
  for (int i = 0; i < 3; i++) {
    SendBounded(program.window(), WM_NULL, 0, 0);
    Sleep(100);
  }
}

// Clicks a button of the close question and waits until it has gone and its work is done.
void Answer(const ScriptRun& run, HWND question, int button) {
  Click(question, button);
  EXPECT_TRUE(run.Gone(question));
  Settle(run.program);
}

// The window closed, the page's changes dropped: the editor ends and the file is as it was.
void CloseWithoutSaving(ScriptRun& run, const std::wstring& doc) {
  PostMessageW(run.program.window(), WM_CLOSE, 0, 0);
  HWND question = run.Dialog(L"doc.txt");
  ASSERT_TRUE(question);
  Click(question, kDontSave);
  EXPECT_EQ(run.program.WaitForExit(), 0u);
  EXPECT_EQ(ReadBytes(doc), kOld);
}

const Hostile kRows[] = {
    {"ExitInsideASaveNeverEmptiesTheFile",
     "def before(page, path):\n"
     "  w.menus.file.exit()\n"
     "w.curPage.addEvent('beforeSave', before)\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       MorviProgram& program = run.program;
       TypeAtStart(program, L"x");
       program.Key('S', {VK_CONTROL});
       // The Exit asked for inside the save is refused while the page saves; the save ends.
       EXPECT_TRUE(WaitFor([&] { return ReadBytes(doc) == "xold\r\n"; })) << ReadBytes(doc);
       Settle(program);
       EXPECT_TRUE(program.Dialogs().empty());
       EXPECT_TRUE(program.Running());
       EXPECT_FALSE(ZoneModified(program));
       EXPECT_EQ(program.Close(), 0);
       EXPECT_EQ(ReadBytes(doc), "xold\r\n");
     }},
    {"CloseSentFromTheCloseHandlerAsksOnceAndEnds",
     "import ctypes\n"
     "main = ctypes.windll.user32.FindWindowW('TLMorvi01_' + morvix.appname, None)\n"
     "def close():\n"
     "  ctypes.windll.user32.SendMessageW(main, 0x10, 0, 0)\n"
     "  return True\n"
     "w.addEvent('close', close)\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       MorviProgram& program = run.program;
       TypeAtStart(program, L"y");
       PostMessageW(program.window(), WM_CLOSE, 0, 0);
       HWND question = run.Dialog(L"doc.txt");
       ASSERT_TRUE(question);
       Settle(program);
       EXPECT_EQ(program.Dialogs().size(), 1u);
       Click(question, kSave);
       EXPECT_EQ(program.WaitForExit(), 0u);
       EXPECT_EQ(ReadBytes(doc), "yold\r\n");
     }},
    {"SystemExitFromTwoMenuActionsAsksOnce",
     "def bye():\n"
     "  raise SystemExit\n"
     "one = w.menus.file.add('Bye &one', bye)\n"
     "two = w.menus.file.add('Bye &two', bye)\n"
     "w.curPage.insert(0, 'z')\n"
     "one()\n"
     "two()\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       MorviProgram& program = run.program;
       HWND question = run.Dialog(L"doc.txt");
       ASSERT_TRUE(question);
       Settle(program);
       EXPECT_EQ(program.Dialogs().size(), 1u);
       Answer(run, question, kCancel);
       EXPECT_TRUE(program.Dialogs().empty()) << "one question per page per close";
       EXPECT_TRUE(program.Running());
       EXPECT_EQ(ReadBytes(doc), kOld);
       CloseWithoutSaving(run, doc);
     }},
    {"ATextThePageCannotTakeRaisesAndKeepsThePage",
     // The edit control needs memory of its own to replace a text: after a 50 MB line the
     // address space had no room for it (and Wine swallowed the fault inside the control).
     // Here the control copies the 2 million characters it replaces aside (4 MB at once), and
     // the script leaves no free range of 2 MB.
     "k = ctypes.windll.kernel32\n"
     "k.VirtualAlloc.restype = ctypes.c_void_p\n"
     "k.VirtualAlloc.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint32, ctypes.c_uint32]\n"
     "k.VirtualFree.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint32]\n"
     "p = w.curPage\n"
     "p.insert(0, 'line\\r\\n' * 333333)\n"
     "held = []\n"
     "while True:\n"
     "  a = k.VirtualAlloc(None, 2 << 20, 0x2000, 1)\n"
     "  if not a: break\n"
     "  held.append(a)\n"
     "raises_('set', lambda: setattr(p, 'text', 'new'), MemoryError)\n"
     "for a in held: k.VirtualFree(a, 0, 0x8000)\n"
     "check('kept', p.textLength, 2000003)\n"
     "check('modified', p.modified, True)\n"
     "p.undo()\n"
     "check('undone', p.text, 'old\\r\\n')\n"
     "p.text = 'new'\n"
     "check('set', p.text, 'new')\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       EXPECT_EQ(run.program.ZoneText(), L"new");
       EXPECT_EQ(ReadBytes(doc), kOld);
     }},
    {"ASaveAScriptCancelsIsSaid",
     "w.curPage.addEvent('beforeSave', lambda page, path: '')\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       MorviProgram& program = run.program;
       const std::wstring cancelled = L"doc.txt: the save was cancelled by a script.";
       auto status = [&] { return WindowText(program.statusLine()); };
       // The outcome stands ahead of the caret's position.
       auto said = [&] { return status().rfind(cancelled, 0) == 0; };
       TypeAtStart(program, L"x");
       program.Key('S', {VK_CONTROL});
       EXPECT_TRUE(WaitFor(said)) << WideToUtf8(status());
       Settle(program);
       EXPECT_TRUE(said()) << "the shortcut's key-ups keep it: " << WideToUtf8(status());
       EXPECT_EQ(ReadBytes(doc), kOld);
       EXPECT_TRUE(ZoneModified(program));
       // The caret moves: the position after the outcome follows it.
       const std::wstring before = status();
       program.Key(VK_RIGHT);
       EXPECT_TRUE(WaitFor([&] { return status() != before; })) << WideToUtf8(status());
       // The page keeps its file: the next save asks the script again, not the user for a name.
       program.Key('S', {VK_CONTROL});
       EXPECT_TRUE(WaitFor(said)) << WideToUtf8(status());
       Settle(program);
       EXPECT_TRUE(program.Dialogs().empty());
       // Save in the close question is cancelled the same way, and the window stays.
       PostMessageW(program.window(), WM_CLOSE, 0, 0);
       HWND question = run.Dialog(L"doc.txt");
       ASSERT_TRUE(question);
       Answer(run, question, kSave);
       EXPECT_TRUE(program.Running());
       EXPECT_TRUE(said()) << WideToUtf8(status());
       CloseWithoutSaving(run, doc);
     }},
    {"DeepRecursionWithARaisedLimitEndsInRecursionError",
     "sys.setrecursionlimit(10**6)\n"
     "class S:\n"
     "  def __str__(self):\n"
     "    w.status = self\n"
     "    return 's'\n"
     "attempt(lambda: setattr(w, 'status', S()))\n"
     // The same on the UI thread, in a timer: the error is printed.
     "sys.stderr = Printed()\n"
     "w.setTimeout(lambda: setattr(w, 'status', S()), 1)\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       EXPECT_TRUE(Answered(run, 3, "RecursionError: maximum recursion depth exceeded"));
       EXPECT_TRUE(Answered(run, 3, "printed RecursionError: maximum recursion depth exceeded"));
       TypeAtStart(run.program, L"k");
       EXPECT_TRUE(WaitFor([&] { return run.program.ZoneText() == L"kold\r\n"; }));
     }},
    {"AnEventFiredFromItsOwnHandlerEndsInRecursionError",
     "sys.setrecursionlimit(10**6)\n"
     "sys.stderr = Printed()\n"
     "def flip(page, code, value):\n"
     "  page.tabWidth = 3 if page.tabWidth == 4 else 4\n"
     "w.curPage.addEvent('attrChange', flip)\n"
     "w.curPage.tabWidth = 3\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       EXPECT_TRUE(Answered(run, 2, "printed RecursionError: maximum recursion depth exceeded"));
       TypeAtStart(run.program, L"k");
       EXPECT_TRUE(WaitFor([&] { return run.program.ZoneText() == L"kold\r\n"; }));
     }},
};

class HostileScripts : public testing::TestWithParam<Hostile> {};
}  // namespace

TEST_P(HostileScripts, EditorGoesOnAndTheTextIsKept) {
  const Hostile& row = GetParam();
  ScriptRun run(L"MvHostile");
  std::wstring doc = run.dir + L"\\doc.txt";
  ASSERT_TRUE(WriteBytes(doc, kOld));
  ASSERT_TRUE(run.Start(std::string(kPrinted) + row.script, {L"/configfile=-", doc}));
  ASSERT_EQ(run.Failures(60000), "");
  row.drive(run, doc);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileScripts, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });
