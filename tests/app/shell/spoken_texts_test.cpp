// What a screen reader reads from the real program: every menu item with a letter of its own and
// its shortcut text, encodings by name, the status line as a status bar, and messages that name
// the file and the reason when a file cannot be opened or is gone.
#include "tests/support/program_driver.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include "resources/app/command_ids.h"
#include "resources/core/dialog_ids.h"
#include "core/text/strings.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <cwctype>
#include <map>
#include <set>

namespace {
const int kMessageBoxText = 0xFFFF;  // the static text of a system message box

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The lower-case letter after the first single '&' before the first tab; 0 when none.
wchar_t Mnemonic(const std::wstring& label) {
  size_t end = label.find(L'\t');
  if (end == std::wstring::npos) end = label.size();
  for (size_t i = 0; i + 1 < end; i++) {
    if (label[i] != L'&') continue;
    if (label[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(label[i + 1]));
    i++;
  }
  return 0;
}

// The popup ("" for the menu bar) that holds the item at this menu path ("2.0.3").
std::wstring Parent(const std::wstring& path) {
  size_t dot = path.find_last_of(L'.');
  return dot == std::wstring::npos ? std::wstring() : path.substr(0, dot);
}

// Waits for the program's "Error" box, gives its text and presses OK.
std::wstring AnswerErrorBox(MorviProgram& program) {
  HWND box = program.WaitForDialog(L"Error");
  if (!box) return L"<no message>";
  std::wstring text = ItemText(box, kMessageBoxText);
  Click(box, IDOK);
  WaitFor([&] { return !IsWindow(box); });
  return text;
}
}  // namespace

TEST(SpokenTexts, EveryMenuItemHasItsOwnLetterAndKeepsItsShortcut) {
  ProgramCopy copy(L"MvLetters");
  // Twelve recent files: the numbers alone give no letter from the tenth on.
  std::string config;
  for (int i = 0; i < 12; i++)
    config += "recentFile" + std::to_string(i) + "=C:\\r\\file" + std::to_string(i) + ".txt\n";
  ASSERT_TRUE(WriteBytes(copy.dir + L"\\conf.ini", config + "maxRecentFiles=12\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + copy.dir + L"\\conf.ini"}));
  std::map<std::wstring, std::wstring> labels = ProgramMenuLabels(program);
  ASSERT_GT(labels.size(), 60u);
  std::map<std::wstring, std::set<wchar_t>> letters;
  for (const auto& item : labels) {
    wchar_t letter = Mnemonic(item.second);
    EXPECT_NE(0, letter) << WideToUtf8(item.first) << " " << WideToUtf8(item.second);
    EXPECT_TRUE(letters[Parent(item.first)].insert(letter).second)
        << WideToUtf8(item.first) << " " << WideToUtf8(item.second);
  }
  EXPECT_EQ(L"&Undo\t\tCtrl+Z", labels[L"1.0"]);
  EXPECT_EQ(L"Cu&t\t\tCtrl+X", labels[L"1.3"]);
  EXPECT_EQ(L"&Mark current position\t\tF8", labels[L"1.6"]);
  EXPECT_EQ(L"Select to mar&k\t\tShift+F8", labels[L"1.7"]);
  EXPECT_EQ(L"Go &back to mark\t\tAlt+F8", labels[L"1.8"]);
  EXPECT_EQ(L"&Font...", labels[L"2.5"]);
  // Encodings by name, from the shipped English file.
  EXPECT_EQ(L"&Western European (Windows 1252)", labels[L"2.0.0"]);
  EXPECT_EQ(L"O&EM United States (DOS 437)", labels[L"2.0.1"]);
  EXPECT_EQ(L"&Unicode (UTF-8)", labels[L"2.0.2"]);
  EXPECT_EQ(L"&Other...", labels[L"2.0.8"]);
  EXPECT_EQ(L"&1 space", labels[L"2.2.1"]);
  EXPECT_EQ(L"&4 spaces", labels[L"2.3.3"]);
  EXPECT_EQ(L"1&0. file9.txt (C:\\r\\file9.txt)", labels[L"0.6.9"]);
  EXPECT_EQ(0, program.Close());
}

TEST(SpokenTexts, TheOtherEncodingsAreNamedAndHoldUtf8) {
  ProgramCopy copy(L"MvOther");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  program.Command(IDM_OTHER_ENCODING);
  HWND dialog = program.WaitForDialog(L"Choose encoding");
  ASSERT_NE(nullptr, dialog);
  HWND list = GetDlgItem(dialog, IDC_DIALOG_FIELD);
  LRESULT count = SendBounded(list, LB_GETCOUNT, 0, 0);
  EXPECT_GT(count, 20);
  std::set<std::wstring> names;
  for (LRESULT i = 0; i < count; i++) {
    wchar_t text[256] = {};
    if (SendBounded(list, LB_GETTEXTLEN, i, 0) < 255) SendBounded(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_FALSE(Contains(text, L"Encoding")) << WideToUtf8(text);
    names.insert(text);
  }
  EXPECT_EQ(1u, names.count(L"Unicode (UTF-8)"));
  EXPECT_EQ(1u, names.count(L"Unicode (UTF-8 with BOM)"));
  EXPECT_EQ(1u, names.count(L"Western European (Windows 1252)"));
  // The current page is in code page 1252: its entry is the one selected.
  wchar_t selected[256] = {};
  SendBounded(list, LB_GETTEXT, SendBounded(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(selected));
  EXPECT_EQ(std::wstring(L"Western European (Windows 1252)"), selected);
  // A chosen encoding joins the submenu by name before "Other...", with a letter no other item has
  // (w and e are taken).
  SendBounded(list, LB_SETCURSEL,
              SendBounded(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(L"Western European (DOS 850)")),
              0);
  Click(dialog, IDOK);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  auto labels = ProgramMenuLabels(program);
  EXPECT_EQ(L"We&stern European (DOS 850)", labels[L"2.0.8"]);
  EXPECT_EQ(L"&Other...", labels[L"2.0.9"]);
  EXPECT_EQ(0, program.Close());
}

TEST(SpokenTexts, TheStatusLineIsAStatusBarWithThePagesText) {
  ProgramCopy copy(L"MvStatus");
  std::wstring file = copy.dir + L"\\s.txt";
  ASSERT_TRUE(WriteBytes(file, "one\r\ntwo\r\nthree\r\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-", file + L":2:3"}));
  HWND status = program.statusLine();
  ASSERT_NE(nullptr, status);
  EXPECT_EQ(std::wstring(STATUSCLASSNAMEW), ClassName(status));
  EXPECT_TRUE(WaitFor([&] {
    return Contains(WindowText(status), L"Li 2, Col 3.\t") && Contains(WindowText(status), L", 4 lines");
  })) << WideToUtf8(WindowText(status));
  // Pages and extensions set and read it as a window text.
  ASSERT_TRUE(SendBounded(status, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Written by an extension")));
  EXPECT_EQ(L"Written by an extension", WindowText(status));
  EXPECT_EQ(0, program.Close());
}

TEST(SpokenTexts, AFileThatCannotBeOpenedIsNamedWithTheReason) {
  struct Case {
    const wchar_t* name;
    std::string bytes;
    const wchar_t* reason;
  };
  const Case cases[] = {
      {L"zero.txt", std::string("text\0more\r\n", 11), L"holds a NUL character"},
      {L"bad32.txt", std::string("\xFF\xFE\0\0A\0\0\0\0\0\x11\0", 12), L"bytes that are not valid in its encoding"},
  };
  for (const Case& c : cases) {
    ProgramCopy copy(L"MvBad");
    std::wstring file = copy.dir + L"\\" + c.name;
    ASSERT_TRUE(WriteBytes(file, c.bytes));
    MorviProgram program(copy);
    ASSERT_TRUE(program.Launch({L"/configfile=-", file}));
    std::wstring text = AnswerErrorBox(program);
    EXPECT_TRUE(Contains(text, file + L" could not be opened.")) << WideToUtf8(text);
    EXPECT_TRUE(Contains(text, c.reason)) << WideToUtf8(text);
    ASSERT_NE(nullptr, program.WaitForWindow());
    EXPECT_EQ(L"Untitled 1 - " + copy.name, program.Title()) << WideToUtf8(program.ZoneText());
    EXPECT_EQ(0, program.Close());
  }
}

TEST(SpokenTexts, GoneFilesAreSaidSoAndANewNameIsANewFile) {
  ProgramCopy copy(L"MvGone");
  std::wstring gone = copy.dir + L"\\gone.txt", old = copy.dir + L"\\old.txt", fresh = copy.dir + L"\\fresh.txt";
  std::wstring ini = copy.dir + L"\\conf.ini";
  ASSERT_TRUE(WriteBytes(
      ini, "reloadLastFilesMode=2\nlastFile0=" + WideToUtf8(gone) + "\nrecentFile0=" + WideToUtf8(old) + "\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Launch({L"/configfile=" + ini, fresh}));
  // The last file is gone: said so, not opened as an empty page.
  std::wstring text = AnswerErrorBox(program);
  EXPECT_EQ(gone + L" no longer exists. It is removed from the list.", text);
  ASSERT_NE(nullptr, program.WaitForWindow());
  // A name on the command line that does not exist is a new file, and the status line says so.
  EXPECT_EQ(1, program.TabCount());
  EXPECT_EQ(L"fresh.txt - " + copy.name, program.Title());
  EXPECT_TRUE(WaitFor([&] {
    return WindowText(program.statusLine()) == L"fresh.txt is a new file: saving creates it.";
  })) << WideToUtf8(WindowText(program.statusLine()));
  // The recent file is gone too: said so and dropped from the submenu.
  auto labels = ProgramMenuLabels(program);
  ASSERT_TRUE(Contains(labels[L"0.6.1"], L"old.txt")) << WideToUtf8(labels[L"0.6.1"]);
  program.Command(IDM_RECENT_FILE_FIRST + 1);
  EXPECT_EQ(old + L" no longer exists. It is removed from the list.", AnswerErrorBox(program));
  labels = ProgramMenuLabels(program);
  EXPECT_EQ(0u, labels.count(L"0.6.1"));
  EXPECT_EQ(1, program.TabCount());
  EXPECT_EQ(0, program.Close());
}

TEST(SpokenTexts, TheOpenDialogOffersFileTypesAndHonoursReadOnly) {
  ProgramCopy copy(L"MvRead");
  std::wstring file = copy.dir + L"\\ro.txt";
  ASSERT_TRUE(WriteBytes(file, "keep me\r\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  program.Command(IDM_OPEN);
  HWND dialog = program.WaitForDialog(L"Open");
  ASSERT_NE(nullptr, dialog);
  HWND types = GetDlgItem(dialog, cmb1);
  ASSERT_EQ(2, SendBounded(types, CB_GETCOUNT, 0, 0));
  wchar_t first[64] = {}, second[64] = {};
  SendBounded(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  SendBounded(types, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(second));
  EXPECT_EQ(std::wstring(L"Text files (*.txt)"), first);
  EXPECT_EQ(std::wstring(L"All files (*.*)"), second);
  SetItemText(dialog, cmb13, file);
  SetCheck(dialog, chx1, true);
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"ro.txt - " + copy.name; })) << WideToUtf8(program.Title());
  EXPECT_TRUE(GetWindowLongW(program.zone(), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(0, program.Close());
}
