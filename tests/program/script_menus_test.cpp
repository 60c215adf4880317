// Script menus and shortcuts in the real editor: items a "/run=" script adds show in the menu
// bar with their shortcut texts, run on the UI thread from real keys and from the menu, follow
// their page, leave with remove; the script API's lookups, attributes and error texts; and the
// command ids they take, which stay in range and come free again.
#include "tests/support/program_driver.hpp"
#include "core/text/strings.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include "tests/support/zone_driver.hpp"
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

namespace {
const WORD kCtrl = VK_CONTROL, kAlt = VK_MENU;

// Test and script talk through files in one scratch folder. The script appends lines that Lines
// polls for, and Go creates the empty files that the script's wait looks for, so each side can
// hold the other at a known point.
class ScriptMenus : public testing::Test {
 protected:
  void SetUp() override {
    dir = ScratchDir();
    d = WideToUtf8(dir);
  }
  // A failed write is reported with EXPECT_TRUE because the ASSERT macros return without a value
  // and cannot be used in a function that returns a path.
  std::wstring File(const std::wstring& name, const std::string& bytes) {
    std::wstring path = dir + L"\\" + name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }
  // A "/run=" script with helpers: log(name, text) appends to a file of the folder, act()
  // logs the id of the thread it runs on to act.log, wait(name) waits for the test to create
  // a file.
  std::wstring Script(const std::string& body) {
    // The folder goes into a raw Python string so that its backslashes are not taken as escapes.
    // The script's wait gives up after 400 sleeps of 0.05 s, about 20 s, and then returns False.
    // The helpers come first, as the body calls them while the script loads.
    std::string text = "import morvix, ctypes, os, time\nw = morvix.window\nd = r'" + d +
                       "'\n"
                       "def log(name, text):\n"
                       "  with open(d + '\\\\' + name, 'a') as f: f.write(text)\n"
                       "def act():\n"
                       "  log('act.log', '%d\\n' % ctypes.windll.kernel32.GetCurrentThreadId())\n"
                       "def wait(name):\n"
                       "  for i in range(400):\n"
                       "    if os.path.exists(d + '\\\\' + name): return True\n"
                       "    time.sleep(0.05)\n"
                       "  return False\n" +
                       body;
    // The name is fixed, so a test can have only one such script in its folder.
    return L"/run=" + File(L"menus.py", text);
  }
  void Go(const std::wstring& name) { File(name, ""); }
  // The lines of a file once it holds count of them.
  std::vector<std::string> Lines(const std::wstring& name, size_t count, DWORD milliseconds = 15000) {
    // On a timeout the lines read last are returned, perhaps none, so callers check the size
    // before they index.
    std::vector<std::string> lines;
    WaitFor(
        [&] {
          // Each poll reads the whole file again; without the clear, earlier lines would be
          // counted twice.
          lines.clear();
          std::istringstream in(ReadBytes(dir + L"\\" + name));
          for (std::string line; std::getline(in, line);) {
            // The script writes in text mode.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
          }
          return lines.size() >= count;
        },
        milliseconds);
    return lines;
  }
  // The position of the menu-bar menu with that label, or "" when there is none.
  static std::wstring TopMenu(const std::map<std::wstring, std::wstring>& labels, const std::wstring& label) {
    // Keys are positions joined by dots, so one without a dot is a menu of the bar itself. The
    // label must match exactly, with its ampersand.
    for (const auto& entry : labels)
      if (entry.first.find(L'.') == std::wstring::npos && entry.second == label) return entry.first;
    return std::wstring();
  }
  static bool HasLabel(const std::map<std::wstring, std::wstring>& labels, const std::wstring& label) {
    return std::any_of(labels.begin(), labels.end(), [&](const auto& entry) { return entry.second == label; });
  }
  std::string UIThread(const MorviProgram& program) {
    // Decimal text, the same form in which act() logs its thread id, so the two compare as
    // strings.
    return std::to_string(GetWindowThreadProcessId(program.window(), nullptr));
  }
  std::wstring dir;
  std::string d;
  // As a member of the fixture, the copy outlives the MorviProgram that each test creates as a
  // local.
  ProgramCopy copy{L"MvMenu"};
};
}  // namespace

// A submenu with an item and its shortcut: the label carries the shortcut text, Ctrl+K and the
// menu both run the action on the UI thread, and remove takes the item and its key away.
TEST_F(ScriptMenus, ItemWithAShortcutRunsFromKeysAndMenuUntilRemoved) {
  std::wstring run = Script(
      "top = w.menus.add('&Zap', submenu=True, name='zap')\n"
      "knock = top.add('&Knock', action=act, accelerator='Ctrl+K', name='knock')\n"
      "log('ready.txt', '%s|%s|%d|%d\\n' % (knock.label, knock.accelerator, knock.id == "
      "w.findAcceleratorByKey('Ctrl+K'), knock.id >= 3000))\n"
      "if wait('go.remove'):\n"
      "  w.menus.zap.remove('knock')\n"
      "  log('removed.txt', '%s|%d|%d\\n' % (w.menus.zap.knock, w.menus.zap.length, "
      "w.findAcceleratorByKey('Ctrl+K')))\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + dir + L"\\morvi.ini", File(L"a.txt", "text\r\n"), run}));
  std::vector<std::string> ready = Lines(L"ready.txt", 1);
  ASSERT_EQ(ready.size(), 1u);
  // The label read by the script has no shortcut text, unlike the menu's own text checked below.
  // The two ones say that the item's id is also the id found for Ctrl+K, and that it is at least
  // 3000.
  EXPECT_EQ(ready[0], "&Knock|Ctrl+K|1|1");

  auto labels = ProgramMenuLabels(program);
  std::wstring zap = TopMenu(labels, L"&Zap");
  ASSERT_FALSE(zap.empty());
  // The first item in the menu: if &Zap stood at position 9, its key would be "9.0".
  EXPECT_EQ(labels[zap + L".0"], L"&Knock\t\tCtrl+K");

  program.Key('K', {kCtrl});
  std::vector<std::string> runs = Lines(L"act.log", 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], UIThread(program));
  // Through the menu with its mnemonics, as a keyboard user chooses it.
  program.Key('Z', {kAlt});
  // Gives the menu time to open; a K sent too early would not be taken as the item's mnemonic.
  Sleep(300);
  program.Key('K');
  // act.log is only appended to, so the count covers the whole test: one line from Ctrl+K and one
  // from the menu.
  runs = Lines(L"act.log", 2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1], UIThread(program));

  Go(L"go.remove");
  std::vector<std::string> removed = Lines(L"removed.txt", 1);
  ASSERT_EQ(removed.size(), 1u);
  // After the removal the name gives None, the submenu has length 0, and no shortcut is found for
  // Ctrl+K, which is reported as id 0.
  EXPECT_EQ(removed[0], "None|0|0");
  program.Key('K', {kCtrl});
  // Something that must not happen cannot be polled for, so a wrong third run gets half a second
  // to show. The Lines call below then returns at once, as two lines are already there.
  Sleep(500);
  EXPECT_EQ(Lines(L"act.log", 2).size(), 2u);
  // The map is a snapshot, so it has to be taken again to see the removal.
  labels = ProgramMenuLabels(program);
  EXPECT_FALSE(HasLabel(labels, L"&Knock\t\tCtrl+K"));
  EXPECT_EQ(program.Close(), 0);
}

// A page-specific item and shortcut belong to the page that was current: another tab takes
// the item out of the menu and the key does nothing there; back on the page both return.
TEST_F(ScriptMenus, PageSpecificItemAndShortcutFollowTheirPage) {
  // The script adds nothing until go exists, because specific=True ties the item and key to the
  // page that is current at the time of the call.
  std::wstring run = Script(
      "if wait('go'):\n"
      "  item = w.menus.tools.add('Page &thing', action=act, specific=True, name='thing')\n"
      "  key = w.addAccelerator('Ctrl+F9', act, specific=True)\n"
      "  log('ready.txt', '%s|%s|%d\\n' % (item.group[:5], w.menus.tools.thing.label, key >= 3000))\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start(
      {L"/configfile=" + dir + L"\\morvi.ini", File(L"a.txt", "first\r\n"), File(L"b.txt", "second\r\n"), run}));
  ASSERT_EQ(program.TabCount(), 2);
  // Makes sure that a.txt is the current page before Go lets the script register.
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"a.txt - " + copy.name; }));
  Go(L"go");
  std::vector<std::string> ready = Lines(L"ready.txt", 1);
  ASSERT_EQ(ready.size(), 1u);
  // Only the first five characters of the group are logged, as the rest differs from page to page.
  EXPECT_EQ(ready[0], "Page@|Page &thing|1");
  EXPECT_TRUE(HasLabel(ProgramMenuLabels(program), L"Page &thing"));

  // With two tabs, one Ctrl+Tab reaches the other page and the next one comes back.
  program.Key(VK_TAB, {kCtrl});
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"b.txt - " + copy.name; }));
  EXPECT_FALSE(HasLabel(ProgramMenuLabels(program), L"Page &thing"));
  program.Key(VK_F9, {kCtrl});
  Sleep(500);
  // No act() has run yet, so act.log does not exist and reads as empty.
  EXPECT_EQ(ReadBytes(dir + L"\\act.log"), "");

  program.Key(VK_TAB, {kCtrl});
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"a.txt - " + copy.name; }));
  EXPECT_TRUE(HasLabel(ProgramMenuLabels(program), L"Page &thing"));
  program.Key(VK_F9, {kCtrl});
  std::vector<std::string> runs = Lines(L"act.log", 1);
  // Exactly one line: the press on b.txt was dropped, not kept until its page came back.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], UIThread(program));
  EXPECT_EQ(program.Close(), 0);
}

// Lookups, attributes, additions, removals and shortcuts from the script thread, with the
// error texts; the Edit menu's copy item copies the selection.
TEST_F(ScriptMenus, ScriptApiLookupsAttributesAndErrors) {
  // rec calls its lambda at once and stores name=repr, or the exception's type and text, so one
  // failing check does not stop the rest. The steps build on each other: x and s are changed,
  // renamed and removed along the way, and n0 and n1 hold the length of the Tools menu at two
  // moments. A new check belongs where the state suits it, with its line at the same place in the
  // expected list.
  std::wstring run = Script(
      "out = []\n"
      "def rec(name, f):\n"
      "  try: v = f()\n"
      "  except Exception as e: v = '%s: %s' % (type(e).__name__, e)\n"
      "  out.append('%s=%r' % (name, v))\n"
      "def f(): pass\n"
      "wait('go')\n"
      "m = w.menus.tools\n"
      "n0 = m.length\n"
      "rec('first', lambda: w.menus[0].label)\n"
      "rec('last', lambda: w.menus[-1].label)\n"
      "rec('beyond', lambda: w.menus[99])\n"
      "rec('rootParent', lambda: w.menus.parent)\n"
      "rec('parentLength', lambda: w.menus[0].parent.length == w.menus.length)\n"
      "rec('byName', lambda: (w.menus.edit.label, w.menus['edit'].copy.id))\n"
      "rec('nosuch', lambda: w.menus.nosuch)\n"
      "rec('badKey', lambda: w.menus[1.5])\n"
      "rec('addToCommand', lambda: w.menus.edit.copy.add('X', action=f))\n"
      "rec('boolArg', lambda: m.add('X', submenu=1.5))\n"
      "rec('firstError', lambda: m.add('X', action=3, submenu=1.5))\n"
      "rec('intArg', lambda: m.add('X', index='1'))\n"
      "rec('unchanged', lambda: m.length == n0)\n"
      "a = m.add('A')\n"
      "b = m.add('B')\n"
      "rec('ownIds', lambda: a.id != b.id and a.id >= 3000 and b.id >= 3000)\n"
      "rec('noAction', lambda: a.action)\n"
      "rec('separator', lambda: m.add('', separator=True).id)\n"
      "m.add('F', index=0)\n"
      "rec('insertFirst', lambda: (m[0].label, m[-1].id))\n"
      "s = m.add('S', submenu=True)\n"
      "s.checked = True\n"
      "s.enabled = False\n"
      "rec('submenu', lambda: (s.submenu, s.length, s.checked, s.enabled, s.accelerator, s.radio))\n"
      "x = s.add('X', action=f, name='x')\n"
      "rec('action', lambda: x.action is f)\n"
      "x.action = None\n"
      "rec('actionNone', lambda: x.action)\n"
      "rec('actionBad', lambda: setattr(x, 'action', 5))\n"
      "x.accelerator = 'Ctrl+Shift+F5'\n"
      "x.accelerator = 'Ctrl+f5'\n"
      "rec('accelerator', lambda: (x.accelerator, x.label))\n"
      "x.radio = True\n"
      "x.checked = True\n"
      "rec('flags', lambda: (x.radio, x.checked, x.enabled, x.submenu, x.length, x.parent.label))\n"
      "rec('boolSetter', lambda: setattr(x, 'checked', 'yes'))\n"
      "x.name = 'renamed'\n"
      "x.label = 'Y'\n"
      "rec('renamed', lambda: (s.renamed.label, s.x, s.renamed.accelerator))\n"
      "rec('removeBoth', lambda: s.remove(name='x', index=1))\n"
      "rec('removeCommand', lambda: x.remove(index=0))\n"
      "rec('removeNothing', lambda: s.remove('nosuch') is s)\n"
      "n1 = m.length\n"
      "rec('removeParent', lambda: (s.remove('parent') is s, w.menus.tools.length == n1, s.length))\n"
      "rec('len', lambda: (len(s), len(w.menus) == w.menus.length))\n"
      "rec('lenCommand', lambda: len(x))\n"
      "s.remove('renamed')\n"
      "x.label = 'ghost'\n"
      "x.checked = True\n"
      "rec('removed', lambda: (s.length, x.label, x.checked, s.renamed, s[0]))\n"
      "rec('construct', lambda: morvix.MenuItem())\n"
      "g1 = m.add('G', name='g', group='grp')\n"
      "g2 = m.add('G', name='g', group='grp')\n"
      "rec('sameName', lambda: (g1.id == g2.id, g1.group, m.length == n1 + 1))\n"
      "p = m.add('P', action=f, specific=True)\n"
      "rec('specific', lambda: p.group.startswith('Page@') and p.group != 'Page@')\n"
      "rec('unknownKey', lambda: w.addAccelerator('Ctrl+f5', f))\n"
      "k1 = w.addAccelerator('F5', f)\n"
      "k2 = w.addAccelerator(key='F5', action=f)\n"
      "rec('twice', lambda: k1 >= 3000 and k2 != k1)\n"
      "rec('byKey', lambda: w.findAcceleratorByKey('F5') == k1)\n"
      "rec('byId', lambda: (w.findAcceleratorByID(k1), w.findAcceleratorByID(b.id)))\n"
      "rec('removeStr', lambda: w.RemoveAccelerator('x'))\n"
      "rec('removeKey', lambda: (w.RemoveAccelerator(k1), w.RemoveAccelerator(k1)))\n"
      "rec('accelFirstError', lambda: w.addAccelerator(5, 3, specific=1.5))\n"
      "q1 = w.addAccelerator('F7', f, group='keys')\n"
      "q2 = w.addAccelerator('F7', f, group='keys')\n"
      "rec('groupKey', lambda: (q1 == q2, q1 >= 3000, w.findAcceleratorByKey('F7')))\n"
      "rec('groupRemove', lambda: (w.RemoveAccelerator(q1), w.RemoveAccelerator(q1)))\n"
      "rec('actionNoneKey', lambda: w.addAccelerator('F8', None) >= 3000)\n"
      "w.menus.edit.copy()\n"
      "log('results.txt', '\\n'.join(out) + '\\nend\\n')\n");
  // Declared before the program, so it is released only after the program object is gone and
  // covers the clipboard read at the end.
  ClipboardLock clipboard;
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + dir + L"\\morvi.ini", File(L"a.txt", "copy me\r\n"), run}));
  // Offsets 0 to 4 of "copy me" select "copy". This must be done before Go, since the script's
  // last action copies the selection.
  SendMessageW(program.zone(), EM_SETSEL, 0, 4);
  Go(L"go");
  // 45 results and the closing "end"; the number has to grow with each added rec.
  std::vector<std::string> lines = Lines(L"results.txt", 46);
  ASSERT_FALSE(lines.empty());
  // A script that stopped early or was too slow fails here, before the long comparison.
  ASSERT_EQ(lines.back(), "end");
  // Some results hang on earlier steps. 'F' goes in at index 0, so the separator stays last with
  // id 61439. 'Ctrl+f5' is not a known key: setting it leaves Ctrl+Shift+F5 in place, and
  // addAccelerator gives 0. Arguments are checked in order, so the bad action is reported before
  // the bad submenu or specific. Adding 'g' twice in group 'grp' gives one item, hence n1 + 1. F5
  // without a group gets two ids and the lookup finds the first, while F7 in group 'keys' gets one
  // id that the lookup by key does not find.
  std::vector<std::string> expected = {
      "first='&File'",
      "last='&?'",
      "beyond=None",
      "rootParent=None",
      "parentLength=True",
      "byName=('&Edit', 2000)",
      "nosuch=None",
      "badKey='TypeError: key must be int or str'",
      "addToCommand=None",
      "boolArg='TypeError: \"bool\" expected, got float'",
      "firstError='TypeError: object is not callable'",
      "intArg='TypeError: \"int\" expected, got str'",
      "unchanged=True",
      "ownIds=True",
      "noAction=None",
      "separator=61439",
      "insertFirst=('F', 61439)",
      "submenu=(True, 0, False, False, '', False)",
      "action=True",
      "actionNone=None",
      "actionBad='TypeError: object is not callable'",
      "accelerator=('Ctrl+Shift+F5', 'X')",
      "flags=(True, True, True, False, -1, 'S')",
      "boolSetter='TypeError: \"bool\" expected, got str'",
      "renamed=('Y', None, 'Ctrl+Shift+F5')",
      "removeBoth='ValueError: only whether name or index may be specified'",
      "removeCommand='ValueError: not a submenu'",
      "removeNothing=True",
      "removeParent=(True, True, 1)",
      "len=(1, True)",
      "lenCommand='ValueError: not a submenu'",
      "removed=(0, '', False, None, None)",
      "construct=\"TypeError: cannot create 'morvix.MenuItem' instances\"",
      "sameName=(True, 'grp', True)",
      "specific=True",
      "unknownKey=0",
      "twice=True",
      "byKey=True",
      "byId=('F5', '')",
      "removeStr='TypeError: \"int\" expected, got str'",
      "removeKey=(True, False)",
      "accelFirstError='TypeError: object is not callable'",
      "groupKey=(True, True, 0)",
      "groupRemove=(True, False)",
      "actionNoneKey=True",
      "end",
  };
  EXPECT_EQ(lines, expected);
  std::wstring copied;
  // The result of WaitFor is not needed, as the check below shows the text that was found. When
  // the clipboard cannot be opened, the poll just tries again.
  WaitFor([&] {
    if (!OpenClipboard(nullptr)) return false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    // The memory belongs to the clipboard, so the text is copied out before the unlock and the
    // close. Without a text format data is null and the poll goes on.
    if (const wchar_t* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr) {
      copied = text;
      GlobalUnlock(data);
    }
    CloseClipboard();
    return copied == L"copy";
  });
  EXPECT_EQ(copied, L"copy");
  EXPECT_EQ(program.Close(), 0);
}

// The smallest script that once ran the ids out: one shortcut added and removed 63,000 times,
// then one more key. A removed shortcut's command is released, so its id comes free again; the
// last key gets an id the dispatcher routes, and pressing it runs its action. (On the UI thread,
// from a timer, so that the loop needs no round trips.)
TEST(ScriptCommandIds, AShortcutAddedAndRemovedManyTimesLeavesAnIdForOneMore) {
  ScriptRun run(L"MvIds");
  ASSERT_TRUE(
      run.Start("def f(): pass\n"
                "def churn():\n"
                "    first = w.addAccelerator('Ctrl+Shift+F11', f)\n"
                "    w.RemoveAccelerator(first)\n"
                "    for i in range(63000):\n"
                "        w.RemoveAccelerator(w.addAccelerator('Ctrl+Shift+F11', f))\n"
                "    last = w.addAccelerator('Ctrl+Shift+F11', lambda: out('pressed'))\n"
                "    out((last == first, 3000 <= last <= 61438))\n"
                "timer(churn, 1, 0)\n"
                "wait('end')\n"));
  EXPECT_EQ(run.Answer(1, 100000), "(True, True)");
  run.program.Key(VK_F11, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(run.Answer(2), "'pressed'");
  run.Signal("end");
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}

// With every command id taken (an extension filled them), a new shortcut gives 0 and a new menu
// command adds nothing, while submenus and separators, which need no id, still come; an id that
// comes free is handed out again and its key runs.
TEST(ScriptCommandIds, WhenNoIdIsFreeShortcutsAndCommandsAreRefused) {
  ScriptRun run(L"MvFull");
  ASSERT_TRUE(run.Start(
      "def f(): pass\n"
      "out(_ext.TestFillCommands())\n"
      "m = w.menus.tools\n"
      "n = m.length\n"
      "out((w.addAccelerator('Ctrl+Shift+F12', f), w.findAcceleratorByKey('Ctrl+Shift+F12')))\n"
      "out((m.add('X', f), m.add('Y'), m.length == n))\n"
      "out((m.add('S', submenu=True) is not None, m.add('', separator=True) is not None, m.length == n + 2))\n"
      "out(_ext.TestRemoveCommand(4000))\n"
      "out(w.addAccelerator('Ctrl+Shift+F12', lambda: out('pressed')))\n"
      "wait('end')\n"));
  EXPECT_EQ(run.Answer(1, 60000), "61438") << "every id handed out lies below the separators' 61439";
  EXPECT_EQ(run.Answer(2), "(0, 0)");
  EXPECT_EQ(run.Answer(3), "(None, None, True)");
  EXPECT_EQ(run.Answer(4), "(True, True, True)");
  EXPECT_EQ(run.Answer(5), "1");
  EXPECT_EQ(run.Answer(6), "4000");
  run.program.Key(VK_F12, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(run.Answer(7), "'pressed'");
  run.Signal("end");
  EXPECT_EQ(run.Failures(), "");
  EXPECT_EQ(run.program.Close(), 0);
}
