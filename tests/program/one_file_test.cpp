// One file is one page in the real editor, whatever its spelling: every way of opening a file
// selects the page that holds it (with the line and column asked for), Save as onto it writes
// nothing and says which tab holds it; and handlers that close or open pages while a page opens
// leave the tabs, the title and the status line naming pages that are really open.
#include "tests/support/script_run.hpp"
#include "tests/support/send_bounded.hpp"
#include "core/win32/clipboard.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <dlgs.h>
#include <algorithm>

namespace {
const int kMessageBoxText = 0xFFFF;  // the static text of a system message box

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; i++) text += "line number " + std::to_string(i) + "\r\n";
  return text;
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The recent-files item whose label names path, as its command id; 0 when none does.
int RecentFileCommand(const MorviProgram& program, const std::wstring& path) {
  for (const auto& item : ProgramMenuLabels(program))
    if (item.first.compare(0, 4, L"0.6.") == 0 && Contains(item.second, L"(" + path + L")"))
      return IDM_RECENT_FILE_FIRST + std::stoi(item.first.substr(4));
  return 0;
}
}  // namespace

TEST(OneFile, EveryWayOfOpeningSelectsThePageThatHoldsTheFile) {
  ScriptRun run(L"MvOne");
  MorviProgram& program = run.program;
  // A folder whose name has a short (8.3) form and a blank its file URL escapes.
  const std::wstring dir = ShortNamedScratchDir() + L"\\Long Folder";
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\sub").c_str(), nullptr));
  const std::wstring file = dir + L"\\Twice.txt", other = run.dir + L"\\Other.txt";
  ASSERT_TRUE(WriteBytes(file, Lines(20)));
  ASSERT_TRUE(WriteBytes(other, "other\r\n"));
  const std::wstring shortName = ShortPathName(file);
  ASSERT_FALSE(shortName.empty());
  ASSERT_NE(shortName, file);
  std::wstring url = L"file:///" + WithForwardSlashes(file);
  url.replace(url.find(L"Long Folder"), 11, L"Long%20Folder");
  // The last session had the file open twice, in two spellings, with the caret on line 2,
  // column 3; a recent file names it by its short name.
  const std::string position = std::to_string(Lines(1).size() + 2);
  const std::wstring config = run.dir + L"\\morvi.ini";
  ASSERT_TRUE(WriteBytes(config, "reloadLastFilesMode=2\nlastFile0=" + WideToUtf8(file) + "\nlastFilePos0=" + position +
                                     "\nlastFile1=" + WideToUtf8(UpperCase(file)) + "\nlastFilePos1=" + position +
                                     "\nrecentFile0=" + WideToUtf8(shortName) + "\n"));
  const std::string body =
      "wait('open')\n"
      "out(w.open(r'" +
      WideToUtf8(LowerCase(WithForwardSlashes(file))) +
      ":9:4') is None)\n"
      "out(w.pageCount)\n"
      "wait('new')\n"
      "p = w.new()\n"
      "p.text = 'mine\\r\\n'\n"
      "p.modified = True\n"
      "out(p.name)\n"
      "wait('end')\n"
      "out((p.modified, p.file, p.name))\n";
  // The command line names it twice more, with a line and column once.
  ASSERT_TRUE(run.Start(body, {L"/configfile=" + config, other, WithForwardSlashes(file) + L":2:3", LowerCase(file)}));
  const std::wstring twiceTitle = L"Twice.txt - " + run.copy.name, otherTitle = L"Other.txt - " + run.copy.name;
  EXPECT_EQ(program.TabCount(), 2);
  auto showOther = [&] {
    SendBounded(program.tabs(), TCM_SETCURFOCUS, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return program.Title() == otherTitle; })) << WideToUtf8(program.Title());
  };
  // line and column 0-based; -1: the caret is not looked at.
  auto expectTwice = [&](const char* way, int line, int column) {
    EXPECT_TRUE(WaitFor([&] { return program.Title() == twiceTitle; })) << way << ": " << WideToUtf8(program.Title());
    EXPECT_EQ(program.TabCount(), 2) << way;
    EXPECT_EQ(program.CurrentTab(), 1) << way;
    if (line < 0) return;
    int gotLine = -1, gotColumn = -1;
    CaretLineColumn(program.zone(), gotLine, gotColumn);
    EXPECT_EQ(gotLine, line) << way;
    EXPECT_EQ(gotColumn, column) << way;
  };
  SendBounded(program.tabs(), TCM_SETCURFOCUS, 1, 0);
  expectTwice("the command line and the last files", 1, 2);

  showOther();
  program.Command(IDM_OPEN);
  HWND open = program.WaitForDialog(L"Open");
  ASSERT_NE(open, nullptr);
  SetItemText(open, cmb13, dir + L"\\sub\\..\\TWICE.TXT");
  Click(open, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(open); }));
  expectTwice("the Open dialog", -1, -1);

  // Files copied in a file manager open as dropped ones do.
  showOther();
  ASSERT_TRUE(SetClipboardFiles({shortName}));
  program.Command(IDM_PASTE);
  expectTwice("dropped files", -1, -1);

  showOther();
  int recent = RecentFileCommand(program, shortName);
  ASSERT_NE(recent, 0);
  program.Command(recent);
  expectTwice("the recent files", -1, -1);

  showOther();
  MorviProgram second(run.copy);
  ASSERT_TRUE(second.Launch({L"/configfile=" + config, url + L":7:3"}));
  EXPECT_EQ(second.WaitForExit(), 0u);
  expectTwice("a second instance", 6, 2);

  showOther();
  run.Signal("open");
  EXPECT_EQ(run.Answer(1), "True");
  EXPECT_EQ(run.Answer(2), "2");
  expectTwice("window.open", 8, 3);

  // Save as of another page onto the file, in yet another spelling: nothing is written, the
  // user hears which tab holds it, and the page keeps its name and its edits.
  run.Signal("new");
  ASSERT_EQ(run.Answer(3), "'Untitled 1'");
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"Untitled 1 - " + run.copy.name; }));
  program.Command(IDM_SAVE_AS);
  HWND saveAs = program.WaitForDialog(L"Save as");
  ASSERT_NE(saveAs, nullptr);
  SetItemText(saveAs, cmb13, UpperCase(file));
  Click(saveAs, IDOK);
  HWND told = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (HWND dialog : program.Dialogs()) {
      std::wstring title = WindowText(dialog);
      if (title == L"Untitled 1") told = dialog;
      // The dialog's own question about replacing an existing file.
      if (title == L"Save as" && dialog != saveAs && GetDlgItem(dialog, IDYES)) Click(dialog, IDYES);
    }
    return told != nullptr;
  }));
  std::wstring text = ItemText(told, kMessageBoxText);
  EXPECT_TRUE(Contains(text, L"is open in tab 2, Twice.txt. Nothing was saved")) << WideToUtf8(text);
  EXPECT_TRUE(Contains(UpperCase(text), UpperCase(file))) << WideToUtf8(text);
  EXPECT_EQ(GetWindow(told, GW_OWNER), program.window());
  Click(told, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(told); }));
  run.Signal("end");
  EXPECT_EQ(run.Answer(4), "(True, '', 'Untitled 1')");
  EXPECT_EQ(ReadBytes(file), Lines(20));
  EXPECT_EQ(program.TabCount(), 3);
  EXPECT_EQ(run.Failures(), "");
  // The edits of the untitled page are still asked about.
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  HWND question = program.WaitForDialog(L"Untitled 1");
  ASSERT_NE(question, nullptr);
  Click(question, 1001);
  EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  EXPECT_EQ(ReadBytes(file), Lines(20));
}

// Handlers that close or open pages while a page opens, each with the smallest script that
// shows it. Afterwards the page list, the current page, the tab selection, the title and the
// status line agree and name pages that are open.
TEST(OpeningHandlers, ThePagesTheWindowNamesAreReallyOpen) {
  struct Row {
    const char* what;
    std::string script;
    std::string names;    // repr of the open pages' names, in tab order
    std::string current;  // repr of the current page's name
    const wchar_t* gone;  // a name the status line must not carry
  };
  const Row rows[] = {
      {"pageOpened closes the page it is told about",
       "w.addEvent('pageOpened', lambda p: p.close())\n"
       "check('open', w.open(r'DIR\\gone.txt'), None)\n",
       "['Untitled 1']", "'Untitled 1'", L"gone.txt"},
      {"pageOpened closes the page that was current",
       "first = w.curPage\n"
       "w.addEvent('pageOpened', lambda p: first.close())\n"
       "check('open', w.open(r'DIR\\a.txt').name, 'a.txt')\n",
       "['a.txt']", "'a.txt'", L"Untitled"},
      {"title closes the page being shown",
       "done = []\n"
       "def title(t):\n"
       "  p = w.curPage\n"
       "  if p is not None and p.name == 'gone.txt' and not done:\n"
       "    done.append(1)\n"
       "    p.close()\n"
       "w.addEvent('title', title)\n"
       "check('open', w.open(r'DIR\\gone.txt'), None)\n",
       "['Untitled 1']", "'Untitled 1'", L"gone.txt"},
      {"pageOpened opens its own file again",
       "w.addEvent('pageOpened', lambda p: check('again', w.open(p.file), None))\n"
       "check('open', w.open(r'DIR\\a.txt').name, 'a.txt')\n",
       "['a.txt']", "'a.txt'", L"Untitled"},
      {"pageBeforeOpen opens the same file",
       "asked = []\n"
       "def before(path):\n"
       "  asked.append(path)\n"
       "  check('inner', w.open(path), None)\n"
       "w.addEvent('pageBeforeOpen', before)\n"
       "check('open', w.open(r'DIR\\a.txt').name, 'a.txt')\n"
       "check('asked once', len(asked), 1)\n",
       "['a.txt']", "'a.txt'", L"Untitled"},
      {"pageBeforeOpen opens another file each time",
       "n = [0]\n"
       "def before(path):\n"
       "  n[0] += 1\n"
       "  if n[0] < 100: w.open(r'DIR\\f%d.txt' % n[0])\n"
       "w.addEvent('pageBeforeOpen', before)\n"
       "w.open(r'DIR\\a.txt')\n"
       "check('nested opens', n[0], 8)\n",
       "['f7.txt', 'f6.txt', 'f5.txt', 'f4.txt', 'f3.txt', 'f2.txt', 'f1.txt', 'a.txt']", "'a.txt'", L"Untitled"},
  };
  const std::string state =
      "import morvix\n"
      "names = [p.name for p in w.pages]\n"
      "cur = w.curPage\n"
      "out(names)\n"
      "out(cur.name if cur is not None else None)\n"
      "out([p is cur for p in w.pages].index(True) if any(p is cur for p in w.pages) else -1)\n"
      "check('count', w.pageCount, len(names))\n"
      "check('title', w.title, (cur.name if cur is not None else '') + ' - ' + morvix.appname)\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScriptRun run(L"MvHnd");
    ASSERT_TRUE(WriteBytes(run.dir + L"\\a.txt", "a\r\n"));
    ASSERT_TRUE(run.Start(row.script + state));
    EXPECT_EQ(run.Failures(), "");
    std::vector<std::string> answers = run.Answers(3);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], row.names);
    EXPECT_EQ(answers[1], row.current);
    const int count = static_cast<int>(std::count(row.names.begin(), row.names.end(), ',')) + 1;
    const std::wstring current = Utf8ToWide(row.current.substr(1, row.current.size() - 2).c_str());
    EXPECT_TRUE(WaitFor([&] {
      return run.program.TabCount() == count && run.program.CurrentTab() == std::stoi(answers[2]) &&
             run.program.Title() == current + L" - " + run.copy.name;
    })) << run.program.TabCount()
        << " tabs, tab " << run.program.CurrentTab() << " selected, title " << WideToUtf8(run.program.Title());
    std::wstring status = WindowText(run.program.statusLine());
    EXPECT_FALSE(Contains(status, row.gone)) << WideToUtf8(status);
    EXPECT_EQ(run.program.Close(), 0);
  }
}
