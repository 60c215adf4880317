// Script handlers in the real editor: a page's key handlers change what the user types,
// handlers of None change nothing, and sys.exit() in a handler closes the editor the normal
// way, asking about the modified page.
#include "tests/support/program_driver.hpp"
#include "core/text/strings.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <sstream>

namespace {
class ScriptHandlers : public testing::Test {
 protected:
  void SetUp() override {
    dir = ScratchDir();
    config = dir + L"\\morvi.ini";
    d = WideToUtf8(dir);
  }
  std::wstring File(const std::wstring& name, const std::string& bytes) {
    std::wstring path = dir + L"\\" + name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }
  // A "/run=" script that connects handlers to the current page through the test DLL and
  // writes their connection ids to ready.txt.
  std::wstring Script(const std::string& handlers, const std::vector<std::string>& events) {
    std::wstring dll = TestsDir() + L"\\page_event_extension.dll";
    std::string text = "import ctypes, sys\next = ctypes.CDLL(r'" + WideToUtf8(dll) + "')\n" + handlers + "ids = []\n";
    for (const std::string& event : events)
      text += "ids.append(ext.TestAddCurrentPageEvent(b'" + event + "', ctypes.py_object(" + event + ")))\n";
    text += "open(r'" + d + "\\ready.txt', 'w').write(' '.join(str(i) for i in ids))\n";
    return L"/run=" + File(L"handlers.py", text);
  }
  // True once the script has connected every handler (each id non-zero).
  bool Ready(size_t count) {
    return WaitFor(
        [&] {
          std::istringstream ids(ReadBytes(dir + L"\\ready.txt"));
          size_t connected = 0;
          for (int id = 0; ids >> id && id > 0;) connected++;
          return connected == count;
        },
        15000);
  }
  static std::wstring TestsDir() {
    wchar_t path[MAX_PATH];
    std::wstring p(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return p.substr(0, p.find_last_of(L'\\'));
  }
  std::wstring dir, config;
  std::string d;
  ProgramCopy copy{L"MvScr"};
};
}  // namespace

TEST_F(ScriptHandlers, PageKeyHandlersChangeTheTypedKeys) {
  std::wstring file = File(L"keys.txt", "text\r\n");
  std::wstring run = Script(
      "def keyDown(page, code):\n"
      "  open(r'" +
          d +
          "\\down.log', 'a').write('%d ' % code)\n"
          "  return code != 46\n"  // Delete is swallowed
          "def keyPress(page, ch):\n"
          "  return {'a': 'Z', 'b': ord('Y'), 'c': False}.get(ch)\n",
      {"keyDown", "keyPress"});
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, file, run}));
  ASSERT_TRUE(Ready(2)) << ReadBytes(dir + L"\\ready.txt");
  SendMessageW(program.zone(), EM_SETSEL, 0, 0);
  // A text, a character code, refused, unchanged; then a Delete that never reaches the text.
  for (WORD key : {'A', 'B', 'C', 'X'}) program.Key(key);
  program.Key(VK_DELETE);
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"ZYxtext\r\n"; })) << WideToUtf8(program.ZoneText());
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir + L"\\down.log") == "65 66 67 88 46 "; }))
      << ReadBytes(dir + L"\\down.log");
  // The handlers' changes are edits of the page like typed ones: the close asks about them.
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  HWND question = program.WaitForDialog(L"keys.txt");
  ASSERT_TRUE(question);
  Click(question, 1000);
  EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  EXPECT_EQ(ReadBytes(file), "ZYxtext\r\n");
}

// sys.exit() in a handler asks the main window to close: the modified page is asked about,
// and nothing is lost while the question is open or after it is cancelled.
TEST_F(ScriptHandlers, SysExitInAHandlerAsksAboutTheModifiedPage) {
  std::wstring file = File(L"notes.txt", "text\r\n");
  std::wstring run = Script(
      "def keyPress(page, ch):\n"
      "  if ch == 'q':\n"
      "    sys.exit(3)\n",
      {"keyPress"});
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, file, run}));
  ASSERT_TRUE(Ready(1)) << ReadBytes(dir + L"\\ready.txt");
  SendMessageW(program.zone(), EM_SETSEL, 0, 0);
  program.Type(L"aq");
  HWND question = program.WaitForDialog(L"notes.txt");
  ASSERT_TRUE(question);
  // The question waits for the user; the editor and its page stay meanwhile.
  Sleep(500);
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(IsWindow(question));
  EXPECT_EQ(program.TabCount(), 1);
  PostMessageW(question, WM_CLOSE, 0, 0);  // cancel: nothing closes
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  Sleep(300);
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(program.TabCount(), 1);
  EXPECT_EQ(program.ZoneText(), L"aqtext\r\n");
  EXPECT_EQ(ReadBytes(file), "text\r\n");
  // The handler again, and this time the page is saved and the editor ends normally.
  program.Type(L"q");
  question = program.WaitForDialog(L"notes.txt");
  ASSERT_TRUE(question);
  Click(question, 1000);
  EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  EXPECT_EQ(program.Close(), 0);
  EXPECT_EQ(ReadBytes(file), "aqqtext\r\n");
}

// A script's window handlers fire in the real editor: "close" vetoes the first close, and
// "title" rewrites the title of a page made afterwards.
TEST_F(ScriptHandlers, WindowHandlersFromAScriptVetoCloseAndRewriteTheTitle) {
  std::wstring first = File(L"first.txt", "1\r\n");
  std::wstring run = L"/run=" + File(L"window.py",
                                     "from morvix import window\n"
                                     "asked = []\n"
                                     "def close():\n"
                                     "  asked.append(1)\n"
                                     "  open(r'" +
                                         d +
                                         "\\close.log', 'a').write('close ')\n"
                                         "  return len(asked) > 1\n"
                                         "ids = (window.addEvent('close', close), "
                                         "window.addEvent('title', lambda t: '[' + t + ']'))\n"
                                         "open(r'" +
                                         d + "\\ready.txt', 'w').write('%d %d' % ids)\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, first, run}));
  ASSERT_TRUE(Ready(2)) << ReadBytes(dir + L"\\ready.txt");
  // A new page: its title goes through the handler.
  program.Key('N', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] {
    std::wstring title = program.Title();
    return program.TabCount() == 2 && title.size() > 2 && title.front() == L'[' && title.back() == L']';
  })) << WideToUtf8(program.Title());
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir + L"\\close.log") == "close "; }));
  Sleep(300);
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(program.Close(), 0);
  EXPECT_EQ(ReadBytes(dir + L"\\close.log"), "close close ");
}

// Handlers of None do nothing: the keys typed go through as without them, and the close goes on.
TEST(ScriptNoneHandlers, LeaveTheKeysAndTheCloseAlone) {
  ScriptRun run(L"MvNone");
  ASSERT_TRUE(
      run.Start("p = w.curPage\n"
                "ids = [w.addEvent('close', None)] + [p.addEvent(e, None) for e in ('keyDown', 'keyUp', 'keyPress', "
                "'enter')]\n"
                "out(len(set(ids)) == 5 and min(ids) > 100)\n"
                "wait('typed')\n"
                "out(p.text)\n"
                "p.modified = False\n"
                "out('unmodified')\n"));
  EXPECT_EQ(run.Answer(1), "True");
  for (WORD key : {WORD('A'), WORD('B'), WORD(VK_RETURN), WORD('C')}) run.program.Key(key);
  EXPECT_TRUE(WaitFor([&] { return run.program.ZoneText() == L"ab\r\nc"; })) << WideToUtf8(run.program.ZoneText());
  run.Signal("typed");
  EXPECT_EQ(run.Answer(2), "'ab\\r\\nc'");
  EXPECT_EQ(run.Answer(3), "'unmodified'");
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
