// Script menu items in the real editor once they are removed: whatever takes their id or their
// place afterwards, a removed item's object acts on nothing for good.
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

// Each row makes an item, removes it one way, and adds a new one that takes its id (or, for
// separators and submenus, its place); every operation of the old object then leaves the new
// item as it was and reads nothing of it.
TEST(ScriptMenuItemObjects, ARemovedItemStaysInertWhenANewItemTakesItsId) {
  ScriptRun run(L"MvStale");
  ASSERT_TRUE(run.Start(R"PY(
m = w.menus.tools
ran = []
def old(): ran.append('old')
def new(): ran.append('new')
def other(): ran.append('other')
def itself(x): x.remove()
def by_index(x): m.remove(index=-1)
def by_lookup(x): m[-1].remove()
def by_group(x): w.curPage.removeGroup('stale')
rows = [('command', lambda: m.add('Old', old, name='old'), itself, lambda: m.add('New', new, name='new')),
        ('command through its menu', lambda: m.add('Old', old), by_index, lambda: m.add('New', new)),
        ('command through another object', lambda: m.add('Old', old), by_lookup, lambda: m.add('New', new)),
        ('group gone', lambda: m.add('Old', old, group='stale'), by_group, lambda: m.add('New', new)),
        ('separator', lambda: m.add('', separator=True), itself, lambda: m.add('', separator=True)),
        ('submenu', lambda: m.add('Old', submenu=True), itself, lambda: m.add('New', submenu=True))]
for name, make, remove, renew in rows:
    n = m.length
    x = make()
    if x.submenu: x.add('Child', old)
    remove(x)
    check(name + ': removed', m.length, n)
    y = renew()
    check(name + ': id taken again', y.id == x.id or x.submenu, True)
    before = (m.length, y.label, y.enabled, y.checked, y.radio, y.name, y.action, y.accelerator, y.length)
    x.label = 'Changed'
    x.enabled = False
    x.checked = True
    x.radio = True
    x.name = 'changed'
    x.action = other
    x.accelerator = 'Ctrl+Shift+F9'
    x()
    check(name + ': add to it', x.add('Child', other), None)
    x.remove()
    after = (m.length, y.label, y.enabled, y.checked, y.radio, y.name, y.action, y.accelerator, y.length)
    check(name + ': new item unchanged', after, before)
    check(name + ': nothing ran', ran, [])
    check(name + ': reads nothing', (x.label, x.name, x.action, x.accelerator, x.checked), ('', '', None, '', False))
    check(name + ': nothing under it', (len(x) if x.submenu else 0, x[0]), (0, None))
    check(name + ': shortcut not bound', w.findAcceleratorByKey('Ctrl+Shift+F9'), 0)
    y()
    check(name + ': the new item runs its own', ran, ['new'] if y.action else [])
    ran.clear()
    y.remove()
    check(name + ': new item removed', m.length, n)
)PY"));
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
