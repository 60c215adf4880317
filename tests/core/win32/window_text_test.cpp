// Text getters of windows, list boxes, edit controls and menus, and menu item names.
#include "core/win32/menu_text.hpp"
#include "core/win32/window_text.hpp"
#include <gtest/gtest.h>

namespace {
class EditControl : public testing::Test {
 protected:
  void SetUp() override {
    // Without ES_AUTOHSCROLL the control would wrap text at its width, and line numbers would no
    // longer follow the breaks in the text alone.
    edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 0, 0, 200, 200,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    // Zero asks for the control's highest limit, not for a limit of no characters.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  }
  void TearDown() override { DestroyWindow(edit); }
  void SetText(const std::wstring& text) { SetWindowTextW(edit, text.c_str()); }
  HWND edit = nullptr;
};
}  // namespace

// Negative positions count from the end, then both are clamped and put in order. In six
// characters, -3 and -1 become 3 and 5 and give de; 4 and 2 swap and give cd.
TEST_F(EditControl, SubstringClampsAndSwaps) {
  SetText(L"abcdef");
  struct Case {
    int start, end;
    const wchar_t* expected;
  };
  for (Case c : {Case{-3, -1, L"de"}, Case{4, 2, L"cd"}, Case{2, 100, L"cdef"}, Case{0, 6, L"abcdef"},
                 Case{-100, 1, L"a"}, Case{3, 3, L""}, Case{100, 200, L""}}) {
    EXPECT_EQ(EditGetSubstring(edit, c.start, c.end), c.expected) << c.start << "," << c.end;
  }
}

TEST_F(EditControl, LinesThatExistAndLinesThatDoNot) {
  SetText(L"one\r\n\r\nthree");
  struct Case {
    // The character index where the line begins, or -1 to have it looked up. Here three begins at
    // 7: five characters for the first line with its break and two for the empty one.
    int line, lineStart;
    const wchar_t* expected;
  };
  for (Case c : {Case{0, -1, L"one"}, Case{1, -1, L""}, Case{2, -1, L"three"}, Case{2, 7, L"three"}, Case{3, -1, L""},
                 Case{100, -1, L""}, Case{-1, -1, L""}}) {
    EXPECT_EQ(EditGetLine(edit, c.line, c.lineStart), c.expected) << c.line;
  }
}

TEST_F(EditControl, CaretLineAndSelection) {
  SetText(L"one\r\ntwo words\r\nthree");
  // The second line begins at 5, so words covers 9 up to 14. EditGetLine without a line number
  // then takes the line of the caret.
  SendMessageW(edit, EM_SETSEL, 9, 14);  // "words" on the second line
  EXPECT_EQ(EditGetSelectedText(edit), L"words");
  EXPECT_EQ(EditGetLine(edit), L"two words");
  SendMessageW(edit, EM_SETSEL, 2, 2);
  EXPECT_EQ(EditGetSelectedText(edit), L"");
  EXPECT_EQ(EditGetLine(edit), L"one");
}

// EM_GETLINE takes its buffer size from a 16-bit word, so one message cannot ask for more than
// 65535 characters. The different first and last letters would reveal a cut or shifted result.
TEST_F(EditControl, LineLongerThanTheLineMessageCarriesIsReadWhole) {
  std::wstring longLine(70000, L'x');
  longLine[0] = L'a';
  longLine.back() = L'z';
  SetText(L"short\r\n" + longLine + L"\r\nend");
  ASSERT_EQ(GetWindowTextLengthW(edit), static_cast<int>(7 + longLine.size() + 5));
  EXPECT_EQ(EditGetLine(edit, 1), longLine);
  EXPECT_EQ(EditGetLine(edit, 2), L"end");
}

// The list is not sorted, so items keep the order in which they were added. An index that does not
// exist reads the same as an empty item.
TEST(WindowText, WindowsAndListBoxItems) {
  HWND list = CreateWindowExW(0, L"LISTBOX", L"caption", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GetWindowTextW(list), L"caption");
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"first"));
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_EQ(GetListBoxItemText(list, 0), L"first");
  EXPECT_EQ(GetListBoxItemText(list, 1), L"");
  EXPECT_EQ(GetListBoxItemText(list, 2), L"");
  EXPECT_EQ(GetListBoxItemText(list, -1), L"");
  SetWindowTextW(list, L"");
  EXPECT_EQ(GetWindowTextW(list), L"");
  DestroyWindow(list);
}

// The name is kept apart from the visible label and starts out empty. Setting it again replaces
// it, and a null pointer removes it. The loop reaches one item by command and the other by
// position.
TEST(MenuText, LabelsAndNamesByCommandAndPosition) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 3001, L"&First");
  AppendMenuW(menu, MF_STRING, 3002, L"Second\tCtrl+S");
  EXPECT_EQ(GetMenuStringW(menu, 3001, MF_BYCOMMAND), L"&First");
  EXPECT_EQ(GetMenuStringW(menu, 1, MF_BYPOSITION), L"Second\tCtrl+S");
  EXPECT_EQ(GetMenuStringW(menu, 9999, MF_BYCOMMAND), L"");

  struct Case {
    UINT item;
    int byPosition;
  };
  for (Case c : {Case{3001, 0}, Case{1, 1}}) {
    EXPECT_EQ(GetMenuName(menu, c.item, c.byPosition), L"");
    SetMenuName(menu, c.item, c.byPosition, L"script.name");
    EXPECT_EQ(GetMenuName(menu, c.item, c.byPosition), L"script.name");
    SetMenuName(menu, c.item, c.byPosition, L"renamed");
    EXPECT_EQ(GetMenuName(menu, c.item, c.byPosition), L"renamed");
    SetMenuName(menu, c.item, c.byPosition, nullptr);
    EXPECT_EQ(GetMenuName(menu, c.item, c.byPosition), L"");
  }
  SetMenuName(menu, 3001, 0, L"kept");
  EXPECT_EQ(GetMenuName(menu, 0, 1), L"kept") << "the same item by position";
  // Naming an item that does not exist has no effect, and reading it gives an empty string.
  SetMenuName(menu, 9999, 0, L"nowhere");
  EXPECT_EQ(GetMenuName(menu, 9999, 0), L"");
  // Removes the one name still set before the menu is destroyed.
  SetMenuName(menu, 3001, 0, nullptr);
  DestroyMenu(menu);
}
