// The script type Page in the real editor: one object per page, its properties and methods,
// the item protocol in characters and in lines, closed pages, and page work that fires script
// handlers on the UI thread while the script waits.
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
// Each test passes Run a Python body that makes its own comparisons and expects an empty string
// back, so whatever Run returns is the failure message gtest prints. The program and its files
// belong to one call of Run, which is why a test puts its whole story into a single body.
class PageScript : public testing::Test {
 protected:
  // Runs body against the editor opened on a.txt (three lines) beside a .editorconfig.
  std::string Run(const std::string& body) {
    ScriptRun run(L"MvPage");
    WriteBytes(run.dir + L"\\a.txt", "abcdefgh\r\n\t\tline1\r\nline2");
    // Only my_key is defined, so the scripts can tell a found value from a fallback: indent_size
    // comes back as the given default 4 turned into the string '4', and x without a default gives
    // None.
    WriteBytes(run.dir + L"\\.editorconfig", "root = true\n[*.txt]\nmy_key = hello\n");
    // A failed start returns a text that is not empty, so the test fails with a readable reason
    // instead of comparing nothing.
    if (!run.Start(body, {L"/configfile=" + run.dir + L"\\morvi.ini", run.dir + L"\\a.txt"})) return "no window";
    return run.Failures();
  }
};
}  // namespace

TEST_F(PageScript, OneObjectPerPageWithItsAttributesAndHandlers) {
  EXPECT_EQ(Run(R"PY(
p = w.curPage
check('same object', (p is w.curPage, p is w.pages[0], type(p) is morvix.Page), (True, True, True))
raises_('no constructor', lambda: morvix.Page(), TypeError)
p.mark = 'm'
seen = []
id = p.addEvent('attrChange', lambda page, code, value: seen.append((page is p, page.mark, code, morvix.isUIThread())))
p.encoding = 65001
check('handler saw the object', seen, [(True, 'm', 1, True)])
check('encoding', p.encoding, 65001)
check('removed', (p.removeEvent('attrChange', id), p.removeEvent('attrChange', id)), (1, 0))
raises_('handler type', lambda: p.addEvent('keyDown', 'x'), TypeError, 'object is not callable')
check('unknown event', (p.addEvent('keydown', len), p.addEvent('keydown', None)), (0, 0))
none = p.addEvent('keyDown', None)
check('handler of None', (none > id, p.removeEvent('keyDown', none), p.removeEvent('keyDown', none)), (True, 1, 0))
raises_('argument type', lambda: p.line('1'), TypeError, '"int" expected, got str')
p.tabWidth = 4; p.tabWidth = 0; p.tabWidth = 9
p.lineEnding = 1; p.lineEnding = 7
p.indentation = 0
check('refusals are silent', (p.tabWidth, p.lineEnding, p.indentString), (4, 1, '\t'))
p.indentation = 4
check('indentString', p.indentString, '    ')
p.name = 'Renamed'
check('name', (p.name, 'Renamed' in w.title), ('Renamed', True))
check('editorconfig', (p.doteditorconfig('my_key'), p.doteditorconfig('indent_size', 4), p.doteditorconfig('x')), ('hello', '4', None))
)PY"),
            "");
}

TEST_F(PageScript, CharacterAndLineItems) {
  EXPECT_EQ(Run(R"PY(
p = w.curPage
check('chars', (len(p), p[0], p[-1], p[0:5], p[5:0], p[100], p[-100]), (24, 'a', '2', 'abcde', 'abcde', '', ''))
check('licol', (p.licol(10), p.licol(1, -1), p.licol(1, 2), p.licol(3, None)), ((1, 0), 16, 12, (0, 3)))
p.rangesInLines = True
check('lines', (len(p), p[0], p[-1], p[0:2], p[2:1]), (3, 'abcdefgh', 'line2', 'abcdefgh\r\n\t\tline1', '\t\tline1'))
check('empty line slices', (p[1:1], p[0:0], p[3:3], p[9:9]), ('', '', '', ''))
check('lines outside the text', (p[3], p[-4], p[10**6]), ('', '', ''))
raises_('step', lambda: p[0:2:2], ValueError, "step!=1 isn't supported.")
raises_('key type', lambda: p['a'], TypeError, 'int or slice expected')
def assign(key, value):
    p[key] = value
raises_('value type', lambda: assign(0, 5), TypeError, 'str expected')
raises_('assign past the end', lambda: assign(7, 'x'), IndexError)
del p[10**6]
del p[-10**6]
check('deleting outside the text changes nothing', (p.text, p.modified), ('abcdefgh\r\n\t\tline1\r\nline2', False))
p[1] = 'X'
check('assigned line keeps its end', p.text, 'abcdefgh\r\nX\r\nline2')
del p[1:1]
p[2:2] = ''
check('empty slices change nothing', p.text, 'abcdefgh\r\nX\r\nline2')
p[1:1] = 'new\r\n'
check('insert before a line', p.text, 'abcdefgh\r\nnew\r\nX\r\nline2')
del p[1]
del p[0]
check('deleted lines', p.text, 'X\r\nline2')
p.undo()
check('undone', p.text, 'abcdefgh\r\nX\r\nline2')
p.rangesInLines = False
p[0] = 'A'
del p[1:3]
check('chars written', p.text, 'Adefgh\r\nX\r\nline2')
before = p.text
del p[10**6]
check('characters outside the text', (p[10**6], p.text), ('', before))
check('line queries', (p.line(1), p.line(-1), p.line(9), p.lineLength(-1), p.lineStartOffset(-1), p.lineEndOffset(0)), ('X', '', '', 0, -1, 6))
)PY"),
            "");
}

// CR and LF count as characters, so selecting 5 to 9 yields 'fgh\r'. Setting curLine to 1 puts the
// caret at 12, past the two tabs of the line that starts at 10. The edits chain: 'onE two' becomes
// 'ONE two', then '>ONE two', and deleting 1 to 2 leaves '>NE two'.
TEST_F(PageScript, PropertiesAndMethods) {
  EXPECT_EQ(Run(R"PY(
p = w.curPage
p.position = 5
check('position', (p.selectionStart, p.selectionEnd), (5, 5))
p.selectionEnd = 9
check('selection', (p.selectionStart, p.position, p.selectedText), (5, 9, 'fgh\r'))
p.curLine = 1
check('curLine', (p.curLine, p.position), (1, 12))
p.curLineText = 'Y'
check('curLineText', (p.text, p.lineCount, p.curLineText), ('abcdefgh\r\nY\r\nline2', 3, 'Y'))
before = p.position
def bad():
    p.position = 'a'
raises_('position type', bad, TypeError)
check('caret kept', p.position, before)
p.text = 5
check('text of an int', (p.text, p.textLength), ('5', 1))
p.text = 'one two three'
p.position = 0
check('find', (p.find('t.o', regex=True, stealthty=True), p.selectedText), (True, 'two'))
check('find by keyword', p.find(term='three', scase=True), True)
p.position = 0
p.searchReplace(search='e', replacement='E', stealthty=True)
check('replaced', 'e' in p.text, False)
p.select(0, 3)
check('select', p.selectedText, 'onE')
p.replace(0, 3, 'ONE'); p.insert(0, '>'); p.delete(1, 2)
check('edits', p.substring(0, 4), '>NE ')
del p.position
check('deleted position', p.position, 0)
del p.text
check('deleted text', (p.text, p.lineCount), ('', 1))
)PY"),
            "");
}

// The Python object outlives its page. Work on the text and a second close() raise ValueError,
// while closed and rangesInLines still answer because they need no open page. Dropping the last
// reference afterwards must leave the editor running with its one page.
TEST_F(PageScript, ClosedPageRaisesValueError) {
  EXPECT_EQ(Run(R"PY(
q = w.new()
check('new page', (type(q) is morvix.Page, w.pageCount, q is w.curPage), (True, 2, True))
q.close()
check('closed', (q.closed, w.pageCount, w.curPage.closed), (True, 1, False))
for name, call in [('text', lambda: q.text), ('line', lambda: q.line(0)), ('len', lambda: len(q)),
                   ('undo', lambda: q.undo()), ('item', lambda: q[0]), ('close', lambda: q.close())]:
    raises_(name, call, ValueError, 'Page is closed')
q.rangesInLines = True
check('rangesInLines', q.rangesInLines, True)
del q
import gc; gc.collect()
check('editor still there', w.pageCount, 1)
)PY"),
            "");
}

// The load handler calls page.undo() while the script is still waiting inside p.reload(), so a
// page call made from a handler must not wait for the script thread. Setting file changes neither
// the name nor the disk; save() then writes to the new path.
TEST_F(PageScript, SaveAndReloadWithScriptHandlersWaiting) {
  EXPECT_EQ(Run(R"PY(
p = w.curPage
calls = []
def onSave(page, text):
    calls.append(('save', page is p, morvix.isUIThread()))
def onLoad(page, text):
    page.undo()
    calls.append(('load', page is p))
p.addEvent('save', onSave)
p.text = 'saved text'
p.file = r'DIR\other.txt'
check('file kept apart', (p.name, p.file.lower()), ('a.txt', r'DIR\other.txt'.lower()))
p.save()
check('saved', open(r'DIR\other.txt', 'rb').read(), b'saved text')
p.addEvent('load', onLoad)
p.reload()
check('handlers', calls, [('save', True, True), ('load', True)])
)PY"),
            "");
}
