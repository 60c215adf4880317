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

// Every message the program had been sent or posted before this call has been handled, save
// those a modal loop still holds.
void Settle(const MorviProgram& program) {
  for (int i = 0; i < 3; i++) {
    SendBounded(program.window(), WM_NULL, 0, 0);
    Sleep(100);
  }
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
       Click(question, kCancel);
       EXPECT_TRUE(run.Gone(question));
       Settle(program);
       EXPECT_TRUE(program.Dialogs().empty()) << "one question per page per close";
       EXPECT_TRUE(program.Running());
       EXPECT_EQ(ReadBytes(doc), kOld);
       PostMessageW(program.window(), WM_CLOSE, 0, 0);
       question = run.Dialog(L"doc.txt");
       ASSERT_TRUE(question);
       Click(question, kDontSave);
       EXPECT_EQ(program.WaitForExit(), 0u);
       EXPECT_EQ(ReadBytes(doc), kOld);
     }},
    {"ATextSetThatCannotBeDoneRaises",
     "import time\n"
     "p = w.curPage\n"
     "t = time.time()\n"
     "p.text = 'x' * 50_000_000\n"
     "out(('big', p.textLength, time.time() - t))\n"
     "t = time.time()\n"
     "attempt(lambda: setattr(p, 'text', 'line of text\\r\\n' * 1_500_000))\n"
     "out(('after', p.textLength, time.time() - t))\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       for (auto& a : run.Answers(4)) printf("%s\n", a.c_str());
     }},
    {"DeepRecursionWithARaisedLimitEnds",
     "import sys\n"
     "sys.setrecursionlimit(10**6)\n"
     "class S:\n"
     "  def __str__(self):\n"
     "    w.status = self\n"
     "    return 's'\n"
     "attempt(lambda: setattr(w, 'status', S()))\n"
     "out('ready')\n",
     [](ScriptRun& run, const std::wstring& doc) {
       for (auto& a : run.Answers(2)) printf("%s\n", a.c_str());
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
  ASSERT_TRUE(run.Start(row.script, {L"/configfile=-", doc}));
  ASSERT_EQ(run.Failures(200000), "");
  row.drive(run, doc);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileScripts, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });
