// Scripts and the user on the same page in the real editor: Ctrl+Z undoes a script's own undo
// record, and a script that keeps reading the page on the script thread leaves the window
// answering the keys the user types.
#include "tests/support/program_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include "core/text/strings.hpp"
#include <gtest/gtest.h>

namespace {
// Script and test meet through files in the scratch directory: the script writes a marker when it
// reaches a point, and the test waits for that text.
class PageScriptKeys : public testing::Test {
 protected:
  // Both files are written before the launch, because the command line opens a.txt as the page and
  // runs run.py on it.
  bool Start(MorviProgram& program, const std::string& script) {
    WriteBytes(dir + L"\\a.txt", "text\r\n");
    WriteBytes(dir + L"\\run.py", WithDir(script, dir));
    return program.Start({L"/configfile=" + dir + L"\\morvi.ini", dir + L"\\a.txt", L"/run=" + dir + L"\\run.py"});
  }
  // Compares the whole content for up to 15 seconds, so a file missing or half written just counts
  // as not there yet.
  bool FileHas(const wchar_t* name, const std::string& text) {
    return WaitFor([&] { return ReadBytes(dir + L"\\" + name) == text; }, 15000);
  }
  std::wstring dir = ScratchDir();
  ProgramCopy copy{L"MvPgKey"};
};
}  // namespace

TEST_F(PageScriptKeys, CtrlZUndoesAScriptUndoRecord) {
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, R"PY(
import morvix
w = morvix.window
p = w.curPage
class Record:
    def undo(self, page):
        open(r'DIR\undo.log', 'a').write('undo %s %s;' % (page is p, morvix.isUIThread()))
        page.insert(0, 'U')
    def redo(self, page):
        open(r'DIR\undo.log', 'a').write('redo;')
p.pushUndoState(Record())
open(r'DIR\ready.txt', 'w').write('ready')
)PY"));
  ASSERT_TRUE(FileHas(L"ready.txt", "ready"));
  // ready.txt is written after pushUndoState, so the record is already in place when the key
  // arrives.
  program.Key('Z', {VK_CONTROL});
  // The exact text shows that undo ran once, got the same page object and ran on the UI thread; a
  // call of redo would add to it.
  EXPECT_TRUE(FileHas(L"undo.log", "undo True True;")) << ReadBytes(dir + L"\\undo.log");
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"Utext\r\n"; })) << WideToUtf8(program.ZoneText());
}

TEST_F(PageScriptKeys, WindowAnswersKeysWhileAScriptLoopsOnThePage) {
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, R"PY(
import morvix
p = morvix.window.curPage
open(r'DIR\ready.txt', 'w').write('ready')
n = 0
while 'stop' not in p.line(0) and n < 300000:
    n += 1
open(r'DIR\done.txt', 'w').write('done %s' % (n > 0))
)PY"));
  ASSERT_TRUE(FileHas(L"ready.txt", "ready"));
  SendMessageW(program.zone(), EM_SETSEL, 0, 0);
  program.Type(L"stop");
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"stoptext\r\n"; })) << WideToUtf8(program.ZoneText());
  // The script's limit of 300000 rounds ends it even if the word never appears.
  EXPECT_TRUE(FileHas(L"done.txt", "done True"));
}
