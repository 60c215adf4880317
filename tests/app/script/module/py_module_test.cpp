// The whole scripting API against wrong arguments in the real editor: every method and setter
// of window, the module functions, Page, MenuItem and TaskDialog raises the error of the first
// wrong argument in its argument list, and changes nothing.
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

namespace {
// Objects whose str() raises KeyError with their name tell which argument's error stood.
const char kRows[] = R"PY(
class Bad:
    def __init__(self, name): self.name = name
    def __str__(self): raise KeyError(self.name)
B = Bad
def key(name): return "KeyError: '%s'" % name
NOT_CALLABLE = 'TypeError: object is not callable'
INT_STR = 'TypeError: "int" expected, got str'
INT_FLOAT = 'TypeError: "int" expected, got float'
BOOL_STR = 'TypeError: "bool" expected, got str'
BOOL_FLOAT = 'TypeError: "bool" expected, got float'
SEQ_INT = 'TypeError: sequence expected, got int'
def setter(obj, name, value): return lambda: setattr(obj, name, value)
p = w.curPage
p.text = 'abc\r\ndef'
m = w.menus.tools
t = w.taskDialog(title='Rows', heading='h', progressBar=True)
rows = [
    ('open', lambda: w.open(B('file')), key('file')),
    ('new', lambda: w.new(B('type')), key('type')),
    ('playSound', lambda: w.playSound(B('file')), key('file')),
    ('beep', lambda: w.beep('a', 2.5), INT_STR),
    ('beep duration', lambda: w.beep(440, 2.5), INT_FLOAT),
    ('messageBeep', lambda: w.messageBeep('a'), INT_STR),
    ('messageBox', lambda: w.messageBox(B('text'), 't', 'x'), key('text')),
    ('messageBox title', lambda: w.messageBox('m', B('title'), 'x'), key('title')),
    ('messageBox flags', lambda: w.messageBox('m', 't', 'x'), INT_STR),
    ('alert', lambda: w.alert(B('text'), B('title')), key('text')),
    ('alert title', lambda: w.alert('a', B('title')), key('title')),
    ('warning', lambda: w.warning(B('text'), B('title')), key('text')),
    ('confirm', lambda: w.confirm(B('text'), B('title')), key('text')),
    ('choice', lambda: w.choice(B('prompt'), B('title'), 5, 'x'), key('prompt')),
    ('choice options', lambda: w.choice('p', 't', 5, 'x'), SEQ_INT),
    ('choice option', lambda: w.choice('p', 't', [B('option')], 'x'), key('option')),
    ('choice initialSelection', lambda: w.choice('p', 't', ['a'], 'x'), INT_STR),
    ('prompt', lambda: w.prompt(B('prompt'), 't', list=5), key('prompt')),
    ('prompt text', lambda: w.prompt('p', 't', B('text'), 5), key('text')),
    ('prompt list', lambda: w.prompt('p', 't', 'x', 5), SEQ_INT),
    ('chooseFolder', lambda: w.chooseFolder(B('folder'), showFiles='x'), key('folder')),
    ('chooseFolder showFiles', lambda: w.chooseFolder(showFiles='x'), BOOL_STR),
    ('openDialog', lambda: w.openDialog(B('file'), filters=5, initialFilter='x', multiple='y'), key('file')),
    ('openDialog filters', lambda: w.openDialog(filters=5, initialFilter='x'), SEQ_INT),
    ('openDialog filter', lambda: w.openDialog(filters=[('a', 'b'), 'x'], initialFilter='x'),
     'TypeError: sequence of size 2 expected, got str'),
    ('openDialog initialFilter', lambda: w.openDialog(initialFilter='x', multiple='y'), INT_STR),
    ('saveDialog', lambda: w.saveDialog(title=B('title'), multiple='y'), key('title')),
    ('taskDialog title', lambda: w.taskDialog(title=5, buttons=[B('button')]),
     "TypeError: argument 1 must be str, not int"),
    ('taskDialog buttons', lambda: w.taskDialog(buttons=[B('button')], radioButtons=[B('radio')], callback=5),
     key('button')),
    ('taskDialog radioButtons', lambda: w.taskDialog(radioButtons=[B('radio')], callback=5), key('radio')),
    ('taskDialog callback', lambda: w.taskDialog(title='t', callback=5), NOT_CALLABLE),
    ('showPopupMenu', lambda: w.showPopupMenu(5), SEQ_INT),
    ('addAccelerator', lambda: w.addAccelerator(B('key'), 3, specific=1.5, group=B('group')), key('key')),
    ('addAccelerator action', lambda: w.addAccelerator('F5', 3, specific=1.5, group=B('group')), NOT_CALLABLE),
    ('addAccelerator specific', lambda: w.addAccelerator('F5', None, specific=1.5, group=B('group')), BOOL_FLOAT),
    ('addAccelerator group', lambda: w.addAccelerator('F5', None, group=B('group')), key('group')),
    ('RemoveAccelerator', lambda: w.RemoveAccelerator('x'), INT_STR),
    ('findAcceleratorByID', lambda: w.findAcceleratorByID('x'), INT_STR),
    ('findAcceleratorByKey', lambda: w.findAcceleratorByKey(B('key')), key('key')),
    ('addEvent', lambda: w.addEvent(B('name'), 'x'), key('name')),
    ('addEvent callable', lambda: w.addEvent('resized', 'x'), NOT_CALLABLE),
    ('removeEvent', lambda: w.removeEvent(B('name'), 'y'), key('name')),
    ('removeEvent id', lambda: w.removeEvent('resized', 'y'), INT_STR),
    ('setTimeout', lambda: w.setTimeout('x', '10'), NOT_CALLABLE),
    ('setTimeout milliseconds', lambda: w.setTimeout(len, '10'), INT_STR),
    ('setInterval', lambda: w.setInterval('x', '10'), NOT_CALLABLE),
    ('clearTimeout', lambda: w.clearTimeout('x'), INT_STR),
    ('clearInterval', lambda: w.clearInterval('x'), INT_STR),
    ('test', lambda: w.test(B('one'), 'x'), key('one')),
    ('test two', lambda: w.test('a', 'x'), INT_STR),
    ('window.status', setter(w, 'status', B('status')), key('status')),
    ('window.title', setter(w, 'title', B('title')), key('title')),
    ('msg', lambda: morvix.msg(B('text')), key('text')),
    ('getConfig', lambda: morvix.getConfig(B('key'), B('default')), key('key')),
    ('getConfig default', lambda: morvix.getConfig('k', B('default')), key('default')),
    ('setConfig', lambda: morvix.setConfig(B('key'), B('value'), 'x'), key('key')),
    ('setConfig value', lambda: morvix.setConfig('k', B('value'), 'x'), key('value')),
    ('setConfig multiple', lambda: morvix.setConfig('k', 'v', 'x'), BOOL_STR),
    ('getConfigAsList', lambda: morvix.getConfigAsList(B('key')), key('key')),
    ('setClipboardText', lambda: morvix.setClipboardText(B('text')), key('text')),
    ('say', lambda: morvix.say(B('text'), 'yes'), key('text')),
    ('say interrupt', lambda: morvix.say('t', 'yes'), BOOL_STR),
    ('braille', lambda: morvix.braille(B('text')), key('text')),
    ('include', lambda: morvix.include(B('path')), key('path')),
    ('loadExtension', lambda: morvix.loadExtension(B('name')), key('name')),
    ('loadTranslation', lambda: morvix.loadTranslation(B('path')), key('path')),
    ('preg_replace', lambda: morvix.preg_replace(B('subject'), B('pattern'), 'r', 'x', 'y'), key('subject')),
    ('preg_replace replacement', lambda: morvix.preg_replace('s', 'p', B('replacement'), 'x', 'y'),
     key('replacement')),
    ('preg_replace icase', lambda: morvix.preg_replace('s', 'p', 'r', 'x', 2.5), BOOL_STR),
    ('Page.addEvent', lambda: p.addEvent(B('name'), 'x'), key('name')),
    ('Page.addEvent callable', lambda: p.addEvent('keyDown', 'x'), NOT_CALLABLE),
    ('Page.removeEvent', lambda: p.removeEvent(B('name'), 'y'), key('name')),
    ('Page.removeEvent id', lambda: p.removeEvent('keyDown', 'y'), INT_STR),
    ('Page.addGroup', lambda: p.addGroup(B('group')), key('group')),
    ('Page.removeGroup', lambda: p.removeGroup(B('group')), key('group')),
    ('Page.select', lambda: p.select('a', 2.5), INT_STR),
    ('Page.select end', lambda: p.select(0, 2.5), INT_FLOAT),
    ('Page.line', lambda: p.line('1'), INT_STR),
    ('Page.lineLength', lambda: p.lineLength('1'), INT_STR),
    ('Page.lineOfOffset', lambda: p.lineOfOffset('1'), INT_STR),
    ('Page.lineStartOffset', lambda: p.lineStartOffset(1.5), INT_FLOAT),
    ('Page.lineEndOffset', lambda: p.lineEndOffset('1'), INT_STR),
    ('Page.lineSafeStartOffset', lambda: p.lineSafeStartOffset('1'), INT_STR),
    ('Page.lineIndentLevel', lambda: p.lineIndentLevel('1'), INT_STR),
    ('Page.columnOfOffset', lambda: p.columnOfOffset('1'), INT_STR),
    ('Page.licol', lambda: p.licol('a', 2.5), INT_STR),
    ('Page.licol column', lambda: p.licol(0, 2.5), INT_FLOAT),
    ('Page.substring', lambda: p.substring('a', 2.5), INT_STR),
    ('Page.replace', lambda: p.replace('a', 2.5, B('text')), INT_STR),
    ('Page.replace end', lambda: p.replace(0, 2.5, B('text')), INT_FLOAT),
    ('Page.replace text', lambda: p.replace(0, 1, B('text')), key('text')),
    ('Page.insert', lambda: p.insert('a', B('text')), INT_STR),
    ('Page.insert text', lambda: p.insert(0, B('text')), key('text')),
    ('Page.delete', lambda: p.delete('a', 2.5), INT_STR),
    ('Page.find', lambda: p.find(B('term'), 'x', 'y', 'z', 'w'), key('term')),
    ('Page.find scase', lambda: p.find('t', 'x', 2.5), BOOL_STR),
    ('Page.searchReplace', lambda: p.searchReplace(B('search'), B('replacement'), 'x'), key('search')),
    ('Page.searchReplace replacement', lambda: p.searchReplace('s', B('replacement'), 'x'), key('replacement')),
    ('Page.searchReplace scase', lambda: p.searchReplace('s', 'r', 'x', 2.5), BOOL_STR),
    ('Page.doteditorconfig', lambda: p.doteditorconfig(B('key'), B('default')), key('key')),
    ('Page item key', lambda: p['a'], 'TypeError: int or slice expected'),
    ('Page item value', lambda: p.__setitem__(0, 5), 'TypeError: str expected'),
    ('Page.position', setter(p, 'position', 'a'), INT_STR),
    ('Page.name', setter(p, 'name', B('name')), key('name')),
    ('Page.modified', setter(p, 'modified', 'x'), BOOL_STR),
    ('Page.encoding', setter(p, 'encoding', 'x'), INT_STR),
    ('Page.text', setter(p, 'text', B('text')), key('text')),
    ('Page.rangesInLines', setter(p, 'rangesInLines', 'x'), BOOL_STR),
    ('MenuItem.add', lambda: m.add(B('label'), action=3, index='x', submenu=1.5, group=B('group')), key('label')),
    ('MenuItem.add action', lambda: m.add('X', action=3, index='x'), NOT_CALLABLE),
    ('MenuItem.add index', lambda: m.add('X', index='x', accelerator=B('accelerator')), INT_STR),
    ('MenuItem.add accelerator', lambda: m.add('X', accelerator=B('accelerator'), name=B('name')), key('accelerator')),
    ('MenuItem.add name', lambda: m.add('X', name=B('name'), submenu='x'), key('name')),
    ('MenuItem.add submenu', lambda: m.add('X', submenu='x', separator=2.5), BOOL_STR),
    ('MenuItem.add separator', lambda: m.add('X', separator=2.5, specific='x'), BOOL_FLOAT),
    ('MenuItem.add specific', lambda: m.add('X', specific='x', group=B('group')), BOOL_STR),
    ('MenuItem.add group', lambda: m.add('X', group=B('group')), key('group')),
    ('MenuItem.remove', lambda: m.remove(name='a', index=1), 'ValueError: only whether name or index may be specified'),
    ('MenuItem key', lambda: m[1.5], 'TypeError: key must be int or str'),
    ('MenuItem.label', setter(m[0], 'label', B('label')), key('label')),
    ('MenuItem.name', setter(m[0], 'name', B('name')), key('name')),
    ('MenuItem.enabled', setter(m[0], 'enabled', 'x'), BOOL_STR),
    ('MenuItem.checked', setter(m[0], 'checked', 'x'), BOOL_STR),
    ('MenuItem.radio', setter(m[0], 'radio', 'x'), BOOL_STR),
    ('MenuItem.action', setter(m[0], 'action', 5), NOT_CALLABLE),
    ('MenuItem.accelerator', setter(m[0], 'accelerator', B('accelerator')), key('accelerator')),
    ('TaskDialog.enableButton', lambda: t.enableButton('a', 2.5), INT_STR),
    ('TaskDialog.enableButton enable', lambda: t.enableButton(0, 2.5), BOOL_FLOAT),
    ('TaskDialog.enableRadioButton', lambda: t.enableRadioButton('a', 'b'), INT_STR),
    ('TaskDialog.value', setter(t, 'value', 1), 'TypeError: "float" expected, got int'),
    ('TaskDialog.radioChecked', setter(t, 'radioChecked', 'a'), INT_STR),
    ('TaskDialog.checkboxChecked', setter(t, 'checkboxChecked', 'x'), BOOL_STR),
    ('TaskDialog.heading', setter(t, 'heading', B('heading')), key('heading')),
    ('TaskDialog.text', setter(t, 'text', B('text')), key('text')),
    ('TaskDialog.footer', setter(t, 'footer', B('footer')), key('footer')),
    ('TaskDialog.details', setter(t, 'details', B('details')), key('details')),
    ('TaskDialog.title', setter(t, 'title', B('title')), key('title')),
]

# What a wrong call could have changed. The probes take a fresh event id and the first free
# timer ids, so a connection or timer that a failed call made shows too.
def state():
    event = w.addEvent('resized', len)
    w.removeEvent('', event)
    once = w.setTimeout(len, 100000)
    w.clearTimeout(once)
    every = w.setInterval(len, 100000)
    w.clearInterval(every)
    page = (p.text, p.selectionStart, p.selectionEnd, p.modified, p.readOnly, p.name, p.file, p.encoding,
            p.lineEnding, p.indentation, p.tabWidth, p.autoLineBreak, p.rangesInLines)
    menus = (w.menus.length, [(m[i].label, m[i].id, m[i].enabled, m[i].checked) for i in range(m.length)])
    dialog = (t.heading, t.text, t.footer, t.details, t.title, t.value, t.radioChecked, t.checkboxChecked, t.closed)
    return (event, once, every, w.pageCount, w.title, w.status, page, menus, w.findAcceleratorByKey('F5'),
            morvix.getConfig('k'), morvix.getConfigAsList('k'), dialog)

for name, call, want in rows:
    before = state()
    try:
        call()
        got = 'no error'
    except BaseException as e:
        got = type(e).__name__ + ': ' + str(e)
    after = state()
    check(name, got, want)
    check(name + ': nothing changed', (after[0] - before[0],) + after[1:], (1,) + before[1:])
t.close()
for i in range(200):
    if t.closed: break
    time.sleep(0.05)
check('task dialog closed', t.closed, True)
)PY";
}  // namespace

TEST(ScriptApi, TheFirstWrongArgumentsErrorStandsAndNothingChanges) {
  ScriptRun run(L"MvArgs");
  ASSERT_TRUE(run.Start(kRows));
  EXPECT_EQ(run.Failures(60000), "");
  EXPECT_EQ(run.program.Close(), 0);
}
