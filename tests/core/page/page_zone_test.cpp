/*
 * Drives a page through its zone, the Win32 edit control that holds the text, and checks both the
 * page's answers and the window's own state. Positions are character offsets in which a line end
 * counts as two, CR and LF. Replacing a range also adds a record to the page's undo history, which
 * Undo and Redo walk through by undoPosition. The zone belongs to the page: it can be made anew
 * with the text kept, and it goes when the page is destroyed.
 */
#include "core/page/page_group.hpp"
#include "tests/support/page_fixture.hpp"
#include <vector>

class PageZone : public PageTest {};

TEST_F(PageZone, ANewPageHasItsInitialValues) {
  // Built directly, because a page from NewPage already has a zone and this test is about the
  // state before there is one.
  Page page;
  EXPECT_EQ(page.encoding, -1);
  EXPECT_EQ(page.indentationMode, -1);
  EXPECT_EQ(page.tabWidth, -2);
  EXPECT_EQ(page.lineEnding, -1);
  EXPECT_EQ(page.flags, 0u);
  EXPECT_EQ(page.fileTime, 0u);
  EXPECT_EQ(page.zone, nullptr);
  EXPECT_TRUE(page.IsModified());  // no zone
  page.SetCurrentPosition(3);      // nothing without a zone
}

TEST_F(PageZone, EmptyMeansNoFileAndNoText) {
  PagePtr page = NewPage();
  EXPECT_TRUE(page->IsEmpty());
  page->file = L"C:\\x.txt";
  EXPECT_FALSE(page->IsEmpty());
  // The file name is cleared again so that the text alone makes the page not empty.
  page->file.clear();
  page->SetText(L"a");
  EXPECT_FALSE(page->IsEmpty());
}

TEST_F(PageZone, TheZoneIsAHiddenEditControlWithItsStyles) {
  PagePtr page = NewPage();
  wchar_t cls[32];
  GetClassNameW(page->zone, cls, 32);
  EXPECT_STREQ(cls, L"Edit");
  LONG style = GetWindowLongW(page->zone, GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & WS_HSCROLL);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);
  EXPECT_FALSE(style & WS_VISIBLE);
  EXPECT_EQ(GetParent(page->zone), PageTestContext().tabControl);
  EXPECT_EQ(SendMessageW(page->zone, EM_GETLIMITTEXT, 0, 0), 0x3FFFFFFF);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(page->zone, WM_GETFONT, 0, 0)), PageTestContext().font);
  RECT r = {0, 0, 300, 200};
  page->ShowZone(r);
  EXPECT_TRUE(GetWindowLongW(page->zone, GWL_STYLE) & WS_VISIBLE);
  RECT got;
  GetWindowRect(page->zone, &got);
  // The zone is 6 pixels narrower than the rectangle given: 300 becomes 294.
  EXPECT_EQ(got.right - got.left, 294);
  page->HideZone();
  EXPECT_FALSE(GetWindowLongW(page->zone, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowEnabled(page->zone));
}

TEST_F(PageZone, RecreatingKeepsTextAndSelectionWithANewId) {
  PagePtr page = NewPage();
  page->SetText(L"hello\r\nworld");
  page->SetSelection(2, 8);
  HWND old = page->zone;
  int oldId = GetDlgCtrlID(old);
  // An edit control takes its wrapping from the styles it is created with, so a change of this
  // flag needs a new window. Text and selection have to be carried over from the old one, which is
  // then destroyed.
  page->flags |= PF_AUTO_LINE_BREAK;
  page->CreateZone(PageTestContext().tabControl, true);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_NE(GetDlgCtrlID(page->zone), oldId);
  EXPECT_EQ(page->GetText(), L"hello\r\nworld");
  int s, e;
  page->GetSelection(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 8);
  LONG style = GetWindowLongW(page->zone, GWL_STYLE);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL);
}

TEST_F(PageZone, TextLineAndSelectionQueries) {
  PagePtr page = NewPage();
  page->SetText(L"one\r\n\t  two\r\n        \r\nlast");
  EXPECT_EQ(page->GetLineCount(), 4);
  EXPECT_EQ(page->GetTextLength(), 27);
  EXPECT_EQ(page->GetLine(1), L"\t  two");
  EXPECT_EQ(page->GetLine(9), L"");
  EXPECT_EQ(page->GetLineStartIndex(1), 5);
  EXPECT_EQ(page->GetLineLength(1), 6);
  EXPECT_EQ(page->GetLineLength(9), 0);
  EXPECT_EQ(page->GetLineSafeStartIndex(1), 8);
  EXPECT_EQ(page->GetLineSafeStartIndex(2), 13 + 8);  // a line of blanks gives its length
  EXPECT_EQ(page->GetLineOfPos(14), 2);
  EXPECT_EQ(page->GetTextSubstring(0, 3), L"one");
  // Negative positions count from the end: 27 - 4 = 23 and 27 - 1 = 26, which gives "las". Bounds
  // in the wrong order, as in the next check, are swapped.
  EXPECT_EQ(page->GetTextSubstring(-4, -1), L"las");
  EXPECT_EQ(page->GetTextSubstring(3, 0), L"one");
  page->SetSelection(9, 5);
  int s, e;
  page->GetSelection(s, e);
  EXPECT_EQ(s, 5);
  EXPECT_EQ(e, 9);
  EXPECT_EQ(page->GetSelectedText(), L"\t  t");
  // The position is the end of the selection, 9, even though 9 was passed first.
  EXPECT_EQ(page->GetCurrentPosition(), 9);
  page->SetSelectedText(L"X");
  EXPECT_EQ(page->GetLine(1), L"Xwo");
  EXPECT_EQ(page->GetSelectedText(), L"X");
  page->SetCurrentPositionLC(3, 2);
  EXPECT_EQ(page->GetCurrentPosition(), page->GetLineStartIndex(3) + 2);
  int before = page->GetCurrentPosition();
  // A negative line or column leaves the caret where it is.
  page->SetCurrentPositionLC(-1, 5);
  page->SetCurrentPositionLC(1, -1);
  EXPECT_EQ(page->GetCurrentPosition(), before);
  page->SelectAll();
  EXPECT_EQ(page->GetSelectedText(), page->GetText());
}

TEST_F(PageZone, IndentLevels) {
  PagePtr page = NewPage();
  page->SetText(L"        eight\r\n   three\r\n\t\tx");
  struct {
    int mode, line, level;
  } cases[] = {{4, 0, 2}, {0, 0, 8}, {4, 1, 0}, {0, 2, 2}, {2, 2, 1}, {-1, 1, 3}};
  // A leading space and a leading tab count as one each, and a mode above 0 divides the sum,
  // rounding down. Eight spaces in mode 4 give 2, three give 0, and two tabs in mode 2 give 1.
  // Modes 0 and -1 give the plain count.
  for (auto& c : cases) {
    page->indentationMode = c.mode;
    EXPECT_EQ(page->GetLineIndentLevel(c.line), c.level) << c.mode << "/" << c.line;
  }
}

TEST_F(PageZone, ModifiedReadOnlyAndSetTextKeepsTheSelection) {
  PagePtr page = NewPage();
  page->SetText(L"abcdef");
  EXPECT_FALSE(page->IsModified());
  page->SetModified(true);
  EXPECT_TRUE(page->IsModified());
  page->SetSelection(2, 4);
  // The new text clears the flag set above, while the selection from 2 to 4 stays because the text
  // is long enough for it.
  page->SetText(L"uvwxyz!");
  EXPECT_FALSE(page->IsModified());
  int s, e;
  page->GetSelection(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 4);
  page->SetReadOnly(true);
  EXPECT_TRUE(page->IsReadOnly());
  EXPECT_TRUE(GetWindowLongW(page->zone, GWL_STYLE) & ES_READONLY);
  page->SetReadOnly(false);
  EXPECT_FALSE(GetWindowLongW(page->zone, GWL_STYLE) & ES_READONLY);
}

TEST_F(PageZone, FocusAsksTheHostThroughAttrChange) {
  PagePtr page = NewPage();
  std::vector<int> codes;
  page->attrChange.connect([&](PagePtr p, int code, morvi_any value) {
    EXPECT_EQ(p, page);
    if (code == PA_FOCUS) {
      EXPECT_EQ(value.type(), typeid(std::nullptr_t));
    }
    codes.push_back(code);
  });
  // The page fires PA_FOCUS with a null pointer as value and leaves it to the handler to move the
  // focus.
  page->Focus();
  EXPECT_EQ(codes, std::vector<int>{PA_FOCUS});
}

TEST_F(PageZone, UndoRedoOfReplacedRanges) {
  PagePtr page = NewPage();
  page->SetText(L"hello world");
  page->ReplaceTextRange(6, 11, L"there", false);
  EXPECT_EQ(page->GetText(), L"hello there");
  // The text just put in is left selected.
  EXPECT_EQ(page->GetSelectedText(), L"there");
  page->ReplaceTextRange(0, 5, L"HI", true);
  EXPECT_EQ(page->GetText(), L"HI there");
  EXPECT_EQ(page->undoPosition, 2);
  page->Undo();
  EXPECT_EQ(page->GetText(), L"hello there");
  page->Undo();
  EXPECT_EQ(page->GetText(), L"hello world");
  page->Undo();  // beeps
  EXPECT_EQ(page->undoPosition, 0);
  // Both records are undone by now, so this brings back the first one and leaves the second as the
  // redo tail that the next edit drops.
  page->Redo();
  EXPECT_EQ(page->GetText(), L"hello there");
  page->ReplaceTextRange(0, 0, L">", false);  // drops the redo tail
  EXPECT_EQ(page->undoHistory.size(), 2u);
  page->Redo();
  EXPECT_EQ(page->GetText(), L">hello there");
  // Two records and 60 more would make 62. The oldest are dropped to keep 50, and the position has
  // to move down with them or it would point past the end.
  for (int i = 0; i < 60; ++i) page->ReplaceTextRange(0, 0, L"x", false);
  EXPECT_EQ(page->undoHistory.size(), 50u);
  EXPECT_EQ(page->undoPosition, 50);
}

TEST_F(PageZone, GroupsAreHeldByName) {
  PagePtr page = NewPage();
  auto group = std::make_shared<PageGroup>(L"Page@1");
  page->AddPageGroup(group);
  EXPECT_EQ(page->groups.count(L"Page@1"), 1u);
  page->RemovePageGroup(group);
  EXPECT_TRUE(page->groups.empty());
}

TEST_F(PageZone, ADestroyedPageTakesItsZoneAlong) {
  PagePtr page = NewPage();
  HWND zone = page->zone;
  EXPECT_TRUE(IsWindow(zone));
  // This is the last reference, so the page is destroyed here, and its window with it.
  page.reset();
  EXPECT_FALSE(IsWindow(zone));
}

TEST_F(PageZone, NoScriptObjectWithoutTheScriptLayer) {
  PagePtr page = NewPage();
  EXPECT_EQ(page->GetPyData(), nullptr);
}
