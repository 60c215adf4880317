// The editor used as a user uses it: files opened on the command line, keys, menu commands,
// its dialogs filled and pressed, saving, closing and starting again.
#include "tests/support/program_driver.hpp"
#include "tests/support/send_bounded.hpp"
#include "core/win32/clipboard.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include "resources/core/dialog_ids.h"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
// Files, configuration and expected titles all hang on this fixture. A MorviProgram declared in a
// test body is destroyed before the fixture's copy, so the copied program outlives the process
// started from it.
class Editor : public testing::Test {
 protected:
  // Only the path of morvi.ini is composed here; a test that needs settings writes them with
  // Config.
  void SetUp() override {
    dir = ScratchDir();
    config = dir + L"\\morvi.ini";
  }
  // The bytes go to disk as given, so the caller decides the encoding and the line ends. A failed
  // write marks the test as failed, but the path is returned and the test goes on.
  std::wstring File(const std::wstring& name, const std::string& bytes) {
    std::wstring path = dir + L"\\" + name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }
  // ASSERT_TRUE leaves only this helper, not the test that called it. Call it before the program
  // starts, so that the settings are there to be read.
  void Config(const std::string& text) { ASSERT_TRUE(WriteBytes(config, text)); }
  std::string ConfigValue(const char* key) {
    IniFile ini;
    ini.load(config);
    const std::string* value = ini.first(key);
    return value ? *value : "<none>";
  }
  // Waits for a dialog, lets fill act on it, and reports whether it was there.
  bool OnDialog(MorviProgram& program, const std::wstring& title, const std::function<void(HWND)>& fill) {
    HWND dialog = program.WaitForDialog(title);
    if (!dialog) return false;
    fill(dialog);
    // fill has to press something that closes the dialog: the result is true only once the window
    // is gone, so the next step never meets the same dialog again.
    return WaitFor([&] { return !IsWindow(dialog); });
  }
  std::wstring dir, config;
  ProgramCopy copy{L"MvEd"};
};

// Start and end of a selection as character offsets in the whole text, with \r and \n counted as
// one each.
typedef std::pair<int, int> Sel;
const WORD kCtrl = VK_CONTROL, kShift = VK_SHIFT, kAlt = VK_MENU;
}  // namespace

// Offsets used below: "alpha beta\r\n" has 12 characters, so the second "alpha" is 12 to 17;
// "alpha gamma\r\n" has 13, so the third line starts at 25.
TEST_F(Editor, FindReplaceGoToAndSaveWithTheKeys) {
  std::wstring path = File(L"words.txt", "alpha beta\r\nalpha gamma\r\nlast\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, path}));
  EXPECT_EQ(program.Title(), L"words.txt - " + copy.name);
  EXPECT_EQ(program.TabCount(), 1);

  program.Key('F', {kCtrl});
  ASSERT_TRUE(OnDialog(program, L"Find", [](HWND d) {
    // Upper case on purpose: the match on "alpha" shows that the search ignores case unless told
    // otherwise.
    SetItemText(d, IDC_FIND_SEARCH, L"ALPHA");
    Click(d, IDOK);
  }));
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(0, 5); })) << program.Selection().first;
  program.Key(VK_F3);
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(12, 17); }));
  program.Key(VK_F3);  // no further match: the selection stays
  // Nothing changes here that could be waited for, so a fixed pause gives a wrong move the time to
  // show.
  Sleep(200);
  EXPECT_EQ(program.Selection(), Sel(12, 17));
  program.Key(VK_F3, {kShift});
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(0, 5); }));

  program.Key('G', {kCtrl});
  ASSERT_TRUE(OnDialog(program, L"Go to line", [](HWND d) {
    SetItemText(d, IDC_DIALOG_FIELD, L"3");
    Click(d, IDOK);
  }));
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(25, 25); }));

  program.Key('H', {kCtrl});
  ASSERT_TRUE(OnDialog(program, L"Search and replace", [](HWND d) {
    // The pattern matches "al" at the start of both lines and "am" in "gamma", and $1 puts back
    // the captured letter: "gamma" becomes "g<m>ma". The "a" in "last" is followed by "s" and
    // stays.
    SetItemText(d, IDC_FIND_SEARCH, L"a(l|m)");
    SetItemText(d, IDC_FIND_REPLACEMENT, L"<$1>");
    SetCheck(d, IDC_FIND_REGEX, true);
    Click(d, IDOK);
  }));
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"<l>pha beta\r\n<l>pha g<m>ma\r\nlast\r\n"; }))
      << WideToUtf8(program.ZoneText());
  // One Ctrl+Z takes back all three replacements, so they must form a single undo step;
  // Ctrl+Shift+Z brings them back together.
  program.Key('Z', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"alpha beta\r\nalpha gamma\r\nlast\r\n"; }));
  program.Key('Z', {kCtrl, kShift});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"<l>pha beta\r\n<l>pha g<m>ma\r\nlast\r\n"; }));

  program.Key('S', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(path) == "<l>pha beta\r\n<l>pha g<m>ma\r\nlast\r\n"; }));
  // The page was just saved, so no question holds up the closing and the exit code is 0.
  EXPECT_EQ(program.Close(), 0);
}

// Replace all answered with the Enter key: the count stays on the status line past the key's
// release and goes with the next caret move; a replace that changes nothing leaves the page
// unmodified and its undo history as it was.
TEST_F(Editor, ReplaceAllTellsItsCountAndAReplaceOfNothingIsNoEdit) {
  std::wstring path = File(L"pets.txt", "cat cat cat\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, path}));
  auto status = [&] { return WindowText(program.statusLine()); };
  auto replace = [&](const wchar_t* search, const wchar_t* replacement) {
    program.Key('H', {kCtrl});
    HWND dialog = program.WaitForDialog(L"Search and replace");
    ASSERT_TRUE(dialog);
    SetItemText(dialog, IDC_FIND_SEARCH, search);
    SetItemText(dialog, IDC_FIND_REPLACEMENT, replacement);
    program.KeyIn(dialog, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  };
  replace(L"cat", L"dog");
  // The outcome stands ahead of the caret's position until the next edit or search.
  auto says = [&](const std::wstring& outcome) { return status().rfind(outcome + L". Li ", 0) == 0; };
  EXPECT_TRUE(WaitFor([&] { return says(L"3 replacements"); })) << WideToUtf8(status());
  EXPECT_EQ(program.ZoneText(), L"dog dog dog\r\n");
  EXPECT_EQ(program.Selection(), Sel(0, 0));
  Sleep(300);  // the key's release has reached the page meanwhile
  EXPECT_TRUE(says(L"3 replacements")) << WideToUtf8(status());
  program.Key(VK_RIGHT);
  EXPECT_TRUE(WaitFor([&] { return status() == L"3 replacements. Li 1, Col 2.\t7%, 2 lines"; })) << WideToUtf8(status());
  program.Key('S', {kCtrl});
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(path) == "dog dog dog\r\n"; }));

  replace(L"zzz", L"y");
  EXPECT_TRUE(WaitFor([&] { return says(L"No match for \"zzz\""); })) << WideToUtf8(status());
  EXPECT_EQ(SendMessageW(program.zone(), EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(program.Title(), L"pets.txt - " + copy.name);
  // Undo takes back the replace before: the one that changed nothing left no record.
  program.Key('Z', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"cat cat cat\r\n"; })) << WideToUtf8(program.ZoneText());
  program.Key('S', {kCtrl});
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(path) == "cat cat cat\r\n"; }));
  EXPECT_EQ(program.Close(), 0);
}

TEST_F(Editor, EncodingAndLineEndingMenusDecideTheSavedBytes) {
  // The single byte E9 is an e with acute accent in the Western ANSI code page; the file has no
  // byte order mark.
  std::wstring path = File(L"enc.txt", "caf\xE9\r\nbar\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, path}));
  // The Encoding submenu starts with the ANSI and OEM code pages, 65001, 65002 ...
  program.Command(IDM_ENCODING_FIRST + 3);
  program.Command(IDM_LINE_ENDING_FIRST + 1);
  program.Key('S', {kCtrl});
  EXPECT_TRUE(WaitFor([&] {
    // Byte order mark, the accented letter as the two bytes C3 A9, and bare \n line ends. The
    // literal is split because "caf" consists of hexadecimal digits, which would otherwise be read
    // as part of the \xBF escape.
    return ReadBytes(path) ==
           "\xEF\xBB\xBF"
           "caf\xC3\xA9\nbar\n";
  })) << ReadBytes(path);

  // Another encoding from the full list, and DOS line ends again.
  program.Command(IDM_OTHER_ENCODING);
  ASSERT_TRUE(OnDialog(program, L"Choose encoding", [](HWND d) {
    HWND list = GetDlgItem(d, IDC_DIALOG_FIELD);
    // Starting at -1 searches the list from its first entry, and only a whole-string match counts.
    LRESULT at = SendBounded(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(L"Western European (DOS 850)"));
    // LB_SETCURSEL sends the dialog no selection notification, so the choice takes effect only
    // when OK reads the list.
    SendBounded(list, LB_SETCURSEL, at, 0);
    Click(d, IDOK);
  }));
  program.Command(IDM_LINE_ENDING_FIRST + 0);
  program.Command(IDM_SAVE);
  // In code page 850 the same letter is the byte 82; the byte order mark is gone and the line ends
  // are \r\n again.
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(path) == "caf\x82\r\nbar\r\n"; })) << ReadBytes(path);
  EXPECT_EQ(program.Close(), 0);
}

TEST_F(Editor, TabsSwitchCloseAndNeverHoldOneFileTwice) {
  std::wstring a = File(L"a.txt", "first\r\n"), b = File(L"b.txt", "second\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, a, b}));
  EXPECT_EQ(program.TabCount(), 2);
  // With two files on the command line, the first one ends up in front.
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"a.txt - " + copy.name; })) << WideToUtf8(program.Title());
  EXPECT_EQ(program.CurrentTab(), 0);
  program.Key('N', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.TabCount() == 3; }));
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"Untitled 1 - " + copy.name; })) << WideToUtf8(program.Title());
  // The new page is the last of three, index 2, so Ctrl+Tab wraps round to index 0, and
  // Ctrl+Shift+Tab below wraps back to 2.
  program.Key(VK_TAB, {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"a.txt - " + copy.name && program.CurrentTab() == 0; }));
  EXPECT_EQ(program.ZoneText(), L"first\r\n");
  program.Key(VK_TAB, {kCtrl, kShift});
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"Untitled 1 - " + copy.name && program.CurrentTab() == 2; }));

  // The same file in another letter case, from a second instance: the first keeps one page.
  std::wstring upper = dir + L"\\A.TXT";
  MorviProgram second(copy);
  // The second process ends without a main window of its own, which is why its Start must report
  // false. The first instance comes up with a.txt and still has three tabs.
  EXPECT_FALSE(second.Start({L"/configfile=" + config, upper}));
  EXPECT_TRUE(WaitFor([&] { return !second.Running(); }));
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"a.txt - " + copy.name; })) << WideToUtf8(program.Title());
  EXPECT_EQ(program.TabCount(), 3);

  // Closing the current (first) tab selects the one that moved into its place.
  program.Key(VK_F4, {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.TabCount() == 2 && program.Title() == L"b.txt - " + copy.name; }));
  EXPECT_EQ(program.ZoneText(), L"second\r\n");
  // Neither remaining page was modified, so both commands go through without a question.
  program.Command(IDM_CLOSE);
  program.Command(IDM_CLOSE);
  EXPECT_TRUE(WaitFor([&] { return program.TabCount() == 0; }));
  // With no page open, the title is the program's name and version instead of a file name.
  EXPECT_TRUE(WaitFor([&] { return program.Title() == copy.name + L" Alpha 10.2"; })) << WideToUtf8(program.Title());
  EXPECT_EQ(program.Close(), 0);
}

TEST_F(Editor, FilesChangedOnDiskAreReloadedOrAskedAboutOnce) {
  std::wstring a = File(L"quiet.txt", "old\r\n"), b = File(L"edited.txt", "mine\r\n");
  MorviProgram program(copy);
  // edited.txt is given first so that it is the current page and receives the typed X; quiet.txt
  // stays unmodified behind it.
  ASSERT_TRUE(program.Start({L"/configfile=" + config, b, a}));
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"edited.txt - " + copy.name; }));
  program.Type(L"X");  // the current page is now modified
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"Xmine\r\n"; }));
  HWND other = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  // The editor has to lose the foreground before the files change: coming back to the front is
  // what makes it look at them.
  SetForegroundWindow(other);
  Sleep(200);
  WriteBytes(a, "new text\r\n");
  WriteBytes(b, "theirs\r\n");
  // Distinct last-write times, whatever the clock's resolution.
  for (const std::wstring& path : {a, b}) {
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    // File times count in units of 100 nanoseconds, so 20,000,000 puts the last write two seconds
    // ahead of now.
    t.QuadPart += 20000000;
    FILETIME later = {t.LowPart, t.HighPart};
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
  }
  SetForegroundWindow(program.window());
  ASSERT_TRUE(OnDialog(program, L"edited.txt", [](HWND d) { Click(d, 1001); }));  // Don't reload
  EXPECT_EQ(program.ZoneText(), L"Xmine\r\n");
  // Once more in front: no second question for the same change.
  SetForegroundWindow(other);
  Sleep(200);
  SetForegroundWindow(program.window());
  // Here the null result is the success: the wait runs its full 1.5 seconds without the question
  // appearing.
  EXPECT_EQ(program.WaitForDialog(L"edited.txt", 1500), nullptr);
  // The unmodified page took the new text without a question.
  program.Key(VK_TAB, {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"new text\r\n"; })) << WideToUtf8(program.ZoneText());
  DestroyWindow(other);
  // The reloaded page counts as unmodified, so it closes without asking; the second close meets
  // the edited page and does ask.
  program.Command(IDM_CLOSE);
  EXPECT_TRUE(WaitFor([&] { return program.TabCount() == 1; }));
  program.Command(IDM_CLOSE);
  ASSERT_TRUE(OnDialog(program, L"edited.txt", [](HWND d) { Click(d, 1001); }));  // Don't save
  EXPECT_EQ(program.Close(), 0);
  // Refusing both the reload and the save leaves the other program's text on disk.
  EXPECT_EQ(ReadBytes(b), "theirs\r\n");
}

TEST_F(Editor, ClosingAsksForEveryModifiedPageAndTheNextStartReopensTheFiles) {
  Config("reloadLastFilesMode=2\r\n");
  std::wstring a = File(L"one.txt", "1\r\n"), b = File(L"two.txt", "2\r\n");
  {
    // The block ends the first program's lifetime before the second start, which depends on the
    // configuration left behind by the first.
    MorviProgram program(copy);
    ASSERT_TRUE(program.Start({L"/configfile=" + config, a, b}));
    EXPECT_TRUE(WaitFor([&] { return program.Title() == L"one.txt - " + copy.name; }));
    program.Type(L"a");
    program.Key(VK_TAB, {kCtrl});
    EXPECT_TRUE(WaitFor([&] { return program.Title() == L"two.txt - " + copy.name; }));
    program.Type(L"b");
    // Cancel on the first question (the last page is asked first): nothing closes.
    PostMessageW(program.window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(OnDialog(program, L"two.txt", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); }));
    // A fixed pause, since the expected outcome is that nothing happens: the program still runs
    // with both tabs.
    Sleep(300);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(program.TabCount(), 2);
    // Then don't save the second, save the first.
    PostMessageW(program.window(), WM_CLOSE, 0, 0);
    // Button 1001 declines and 1000 saves. The question about one.txt appears only after the one
    // about two.txt is answered.
    ASSERT_TRUE(OnDialog(program, L"two.txt", [](HWND d) { Click(d, 1001); }));
    ASSERT_TRUE(OnDialog(program, L"one.txt", [](HWND d) { Click(d, 1000); }));
    EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  }
  // The caret stood at 0, so the typed letter comes before the old text. two.txt, declined, keeps
  // its old bytes.
  EXPECT_EQ(ReadBytes(a), "a1\r\n");
  EXPECT_EQ(ReadBytes(b), "2\r\n");
  EXPECT_EQ(ConfigValue("lastFile0"), WideToUtf8(a));
  EXPECT_EQ(ConfigValue("lastFile1"), WideToUtf8(b));
  // The caret was left after the typed "a", at offset 1; the second start below must put it back
  // there, as the empty selection 1 to 1.
  EXPECT_EQ(ConfigValue("lastFilePos0"), "1");
  EXPECT_EQ(ConfigValue("lastFile2"), "<none>");

  MorviProgram again(copy);
  // No file on the command line: both tabs must come from the lastFile entries.
  ASSERT_TRUE(again.Start({L"/configfile=" + config}));
  EXPECT_TRUE(WaitFor([&] { return again.TabCount() == 2; }));
  EXPECT_EQ(again.Title(), L"one.txt - " + copy.name);
  EXPECT_EQ(again.ZoneText(), L"a1\r\n");
  EXPECT_EQ(again.Selection(), Sel(1, 1));
  EXPECT_EQ(again.Close(), 0);
}

TEST_F(Editor, IndentationMarksPastedFilesAndTheAboutBox) {
  std::wstring path = File(L"code.txt", "if x:\r\n\tgo()\r\n"), other = File(L"other.txt", "pasted\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, path}));
  // Four spaces, and the existing indentation rewritten.
  program.Command(IDM_INDENTATION_TABS + 4);
  // Button 1000 also rewrites the existing lines, so the tab before go() becomes four spaces;
  // 1001, used further down, changes the mode alone.
  ASSERT_TRUE(OnDialog(program, L"Indentation", [](HWND d) { Click(d, 1000); }));
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"if x:\r\n    go()\r\n"; }))
      << WideToUtf8(program.ZoneText());
  program.Key('Z', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"if x:\r\n\tgo()\r\n"; }));
  // Only the mode: the text stays.
  program.Command(IDM_INDENTATION_TABS + 2);
  ASSERT_TRUE(OnDialog(program, L"Indentation", [](HWND d) { Click(d, 1001); }));
  EXPECT_EQ(program.ZoneText(), L"if x:\r\n\tgo()\r\n");

  // Mark, move, select to the mark, go back to it.
  SendBounded(program.zone(), EM_SETSEL, 2, 2);
  program.Key(VK_F8);
  // Setting the mark shows nothing to wait for. The key travels through the input queue while
  // EM_SETSEL is sent directly, so without the pause the caret could move before the mark is set.
  Sleep(100);
  SendBounded(program.zone(), EM_SETSEL, 9, 9);
  program.Key(VK_F8, {kShift});
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(2, 9); })) << program.Selection().first;
  // The caret moves off to 12 first, so that the return to 2 can only come from the mark.
  SendBounded(program.zone(), EM_SETSEL, 12, 12);
  program.Key(VK_F8, {kAlt});
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == Sel(2, 2); }));

  // Files copied in a file manager open on paste; a second paste opens nothing new.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  ASSERT_TRUE(SetClipboardFiles({other}));
  program.Key('V', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.TabCount() == 2 && program.Title() == L"other.txt - " + copy.name; }));
  program.Key(VK_TAB, {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"code.txt - " + copy.name; }));
  // The file is already open, so this paste only switches to its tab and the count stays at 2.
  program.Key('V', {kCtrl});
  EXPECT_TRUE(WaitFor([&] { return program.Title() == L"other.txt - " + copy.name; }));
  EXPECT_EQ(program.TabCount(), 2);
  EXPECT_EQ(program.ZoneText(), L"pasted\r\n");

  program.Command(IDM_ABOUT);
  HWND about = program.WaitForDialog(L"About");
  ASSERT_NE(about, nullptr);
  PostMessageW(about, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  // No quick-jump handler: only a beep, no box.
  program.Command(IDM_QUICK_JUMP);
  Sleep(200);
  // Only direct children of the main window are searched. The page's own edit control sits inside
  // the tab control and is not mistaken for the box.
  HWND box = FindWindowExW(program.window(), nullptr, L"Edit", nullptr);
  EXPECT_TRUE(box == nullptr || !IsWindowVisible(box));
  // The re-indented page is modified: closing asks about it.
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(OnDialog(program, L"code.txt", [](HWND d) { Click(d, 1001); }));
  EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  EXPECT_EQ(ReadBytes(path), "if x:\r\n\tgo()\r\n");
}
